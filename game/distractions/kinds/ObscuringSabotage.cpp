/*
 * Covers the camera's view with a cloud of items and blocks the mini-game's input until the player
 * has swiped enough or the game ends. ObscuringSabotageDistraction hangs an overlay under the main
 * camera, hands it the context and listens for DistractionEnd. ObscuringSabotageVisualizer spawns
 * the items, turns pointer movement into clear progress and pushes, and plays the ending. An
 * ObscuringObject moves itself in the physics step, so a push only changes its velocity. A cleared
 * cloud and an ending mini-game both lead to OnDistractionFinish, where the locks and the input
 * block are lifted.
 */
#include "game/distractions/kinds/ObscuringSabotage.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/animation/tween/ValueTweens.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "framework/core/text/Strings.h"
#include "game/Svc.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/hud/feedback/HandGesture.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/lifecycle/MiniGamePauseController.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/VirtualizedCamera.h"

#include <cmath>

namespace Corvane::Project {
namespace {

/// Viewport units from the finger within which an item is pushed.
constexpr float PushRadius = 0.2f;
// Seconds from the start of the ending to DistractionEnd. It must outlast the items' own shrinking
// of at most 0.44 s, or their bursts would be cut off.
constexpr float EndDuration = 1.5f;

// Null when the camera service or its main camera is missing, so callers check it or rely on a
// check made earlier in the same frame.
Ref<Camera> MainCamera() {
    const auto camera = Svc::Camera() ? Svc::Camera()->MainCamera() : nullptr;
    return camera ? camera->GetCamera() : nullptr;
}

}

void ObscuringSabotageContext::Reflect(TypeBuilder<ObscuringSabotageContext>& type) {
    using Self = ObscuringSabotageContext;
    type.Field("ambienceParticles", &Self::ambienceParticles)
        .Field("ambienceLocation", &Self::ambienceLocation)
        .Field("ambienceRotation", &Self::ambienceRotation)
        .Field("obscuringItems", &Self::obscuringItems)
        .Field("minObscuringItemCount", &Self::minObscuringItemCount)
        .Field("maxObscuringItemCount", &Self::maxObscuringItemCount)
        .Field("minDepth", &Self::minDepth)
        .Field("maxDepth", &Self::maxDepth)
        .Field("dimensions", &Self::dimensions)
        .Field("minItemScale", &Self::minItemScale)
        .Field("maxItemScale", &Self::maxItemScale)
        .Field("destructionDelay", &Self::destructionDelay)
        .Field("requiredDragDistance", &Self::requiredDragDistance)
        .Field("relativePromptPosition", &Self::relativePromptPosition)
        .Field("relativeGesturePosition", &Self::relativeGesturePosition);
}

// Both bounds can come up. With 32 and 48, a value of 0.5 gives 32 + 8 = 40. Rounding leaves each
// end half the share of a count in between.
int ObscuringSabotageContext::GetRandomObscuringItemCount() const {
    const float r = Random::Shared().Value();
    return minObscuringItemCount + int(std::nearbyint(r * float(maxObscuringItemCount - minObscuringItemCount)));
}

// The early return keeps an empty list from being indexed.
Ref<SceneObject> ObscuringSabotageContext::GetRandomObscuringItem() const {
    if (obscuringItems.empty()) return nullptr;
    return obscuringItems[Random::Shared().Range(0, int(obscuringItems.size()))].Get();
}

void ObscuringSabotageConfig::Reflect(TypeBuilder<ObscuringSabotageConfig>& type) {
    type.Base<DistractionConfig>().Record().Field("context", &ObscuringSabotageConfig::context);
}

// One item

void ObscuringObject::Reflect(TypeBuilder<ObscuringObject>& type) {
    using Self = ObscuringObject;
    type.Base<Component>()
        .Field("exitParticleSystem", &Self::exitParticleSystem)
        .Field("progressScaleRange", &Self::progressScaleRange)
        .Field("velocityDeadRange", &Self::velocityDeadRange)
        .Field("velocityDecayMultiplier", &Self::velocityDecayMultiplier)
        .Field("pushBackVelocityMultiplier", &Self::pushBackVelocityMultiplier)
        .Field("minPushBackDistance", &Self::minPushBackDistance);
}

// Call it once the item has been placed: the current local position becomes the home that
// OnFixedUpdate pulls it back to. The item starts at zero size and grows to the given scale, with
// a random duration and roll so that the cloud does not look uniform.
void ObscuringObject::Initialize(float scale) {
    startScale = scale;
    Owner()->SetLocalScale(Vector3(0));
    sequence.Kill();
    sequence = Tweens::Sequence().Append(Tweens::Scale(Owner(), scale, Random::Shared().Range(0.66f, 1.2f)));
    Owner()->SetLocalEuler({0, 0, Random::Shared().Range(0.0f, 360.0f)});
    startPosition = Owner()->LocalPosition();
}

// Works from startScale and not from the current scale, so repeated calls do not compound. With a
// start scale of 0.5, progress 0.5 and the default range 0.44, the result is 0.5 - 0.11 = 0.39. At
// full progress the item still has 56% of its size; End takes away the rest.
void ObscuringObject::SetClearProgress(float progress) {
    Owner()->SetLocalScale(Vector3(startScale - startScale * progress * progressScaleRange));
}

void ObscuringObject::End() {
    // A grow-in that is still running would fight the shrinking over the same scale.
    sequence.Kill();
    sequence = Tweens::Sequence()
                   .Append(Tweens::Scale(Owner(), 0.0f, Random::Shared().Range(0.22f, 0.44f)))
                   .AppendCallback({this,
                                    [this] {
                                        if (!exitParticleSystem) return;
                                        // The burst leaves the shrunken puff for the cloud, so that it has room.
                                        const Ref<SceneObject> burst = exitParticleSystem->Owner();
                                        burst->SetParent(Owner()->Parent(), Keep::LocalPose);
                                        burst->SetLocalPosition(Owner()->LocalPosition());
                                        // The puff has shrunk to zero by now, so the burst needs a
                                        // full scale of its own to be visible.
                                        burst->SetLocalScale(Vector3(1));
                                        exitParticleSystem->Play();
                                    }})
                   .SetEase(Ease::InBack);
}

// Velocity is a distance per step, so it is added to the position without a time factor; only the
// decay uses the step's length. With the default multiplier of 2 and a step of 0.02 s, an item
// loses 4% of its speed each step.
void ObscuringObject::OnFixedUpdate() {
    const Vector3 offset = startPosition - Owner()->LocalPosition();
    // The pull grows with the distance from home and stops adding once the speed reaches that
    // distance. Within minPushBackDistance there is none, so items settle near home and not
    // exactly on it.
    if (Length(offset) > minPushBackDistance && Length(velocity) < Length(offset))
        velocity += offset * pushBackVelocityMultiplier;
    // Too slow to move, but the velocity is kept and can build up. With the defaults, an item at
    // rest 0.4 from home gains 0.0004 and stays put, then reaches 0.0008 on the next step and
    // moves.
    if (Length(velocity) < velocityDeadRange) return;
    velocity -= velocity * Time::FixedDelta() * velocityDecayMultiplier;
    Owner()->SetLocalPosition(Owner()->LocalPosition() + velocity);
}

// The cloud

void ObscuringSabotageVisualizer::Reflect(TypeBuilder<ObscuringSabotageVisualizer>& type) {
    type.Base<Component>();
}

void ObscuringSabotageVisualizer::CreateDistraction() {
    if (!context) return;
    if (const Ref<SceneObject> ambience = context->ambienceParticles ? context->ambienceParticles.Get() : nullptr)
        ambienceParticles = Instantiate(ambience, context->ambienceLocation, FromEuler(context->ambienceRotation));

    const int count = context->GetRandomObscuringItemCount();
    const float depthCenter = context->GetDepthOffsetCenter(), depthDelta = context->GetDepthOffsetDelta();
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> original = context->GetRandomObscuringItem();
        if (!original) continue;
        const Ref<SceneObject> item = Instantiate(original, Owner());
        const float r1 = Random::Shared().Value(), r2 = Random::Shared().Value(), r3 = Random::Shared().Value();
        // Subtracting 0.5 centres the spread on the overlay: with a width of 2, a value of 0.75
        // lands at x = 0.5. A negative depthDelta only mirrors the range, so 0.4 and 0.25 still
        // give depths between the two.
        item->SetLocalPosition({(r1 - 0.5f) * context->dimensions.x, (r2 - 0.5f) * context->dimensions.y,
                                depthCenter + (r3 - 0.5f) * depthDelta});
        const float scale = Random::Shared().Range(context->minItemScale, context->maxItemScale);
        const Ref<ObscuringObject> obscuring = item->GetComponent<ObscuringObject>();
        if (!obscuring) {
            Log::Error("{} has no ObscuringObject", original->Name());
            Destroy(item);
            continue;
        }
        // Comes after SetLocalPosition, because Initialize records the position as the item's
        // home.
        obscuring->Initialize(scale);
        obscuringItems.push_back(obscuring);
    }
}

void ObscuringSabotageVisualizer::OnUpdate() {
    // Progress has to pass 1, not just reach it. From then on the pointer is ignored, and the
    // handle check keeps later frames from starting a second ending.
    if (clearProgress > 1) {
        if (!distractionEndEnumerator) distractionEndEnumerator = Routine::Start(DistractionEndEnumerator(), this);
        return;
    }
    const Ref<Camera> camera = MainCamera();
    // Taps on the pause window wipe nothing.
    if (!camera || MiniGamePauseController::IsPaused()) return previousMouseViewPos.reset();
    const Vector2 current = camera->ScreenToViewportPoint(Input::PointerPosition());
    // The second case is a finger still held when a pause ends. The pause has cleared the old
    // position, so the stroke begins anew and the distance moved meanwhile does not count.
    if (Input::PointerPressed() || (Input::PointerHeld() && !previousMouseViewPos)) {
        // The first frame of a touch only marks where it began.
        previousMouseViewPos = current;
    } else if (Input::PointerHeld()) {
        OnDrag(current);
    } else {
        previousMouseViewPos.reset();
    }
}

// Needs previousMouseViewPos to be set and a main camera to exist; OnUpdate ensures both before it
// calls.
void ObscuringSabotageVisualizer::OnDrag(Vector2 current) {
    const Vector2 delta = current - *previousMouseViewPos;
    const float length = Length(delta);
    const Vector2 direction = length > 0 ? delta / length : Vector2(0);
    if (obscuringItems.empty()) return;

    // The whole stroke counts, whether or not it touches an item. With a required distance of 10,
    // a swipe across the full width of the screen adds 0.1.
    clearProgress += length / context->requiredDragDistance;
    const Ref<Camera> camera = MainCamera();
    for (const Ref<ObscuringObject>& item : obscuringItems) {
        if (!item) continue;
        const Vector2 position = Vector2(camera->WorldToViewportPoint(item->Owner()->Position()));
        item->SetClearProgress(clearProgress);
        if (Length(current - position) > PushRadius) continue;
        const Vector2 away = Normalized(position - current);
        // The stroke's direction weighs twice as much as the direction away from the finger. For a
        // stroke of 0.1 in a frame of 0.02 s, an item straight ahead gets 0.1 * 3 * 0.02 = 0.006,
        // and one straight behind is still dragged along with 0.002.
        const Vector2 push = length * (2.0f * direction + away) * Time::Delta();
        item->Push({push.x, push.y, 0});
    }
    previousMouseViewPos = current;
}

Steps ObscuringSabotageVisualizer::DistractionEndEnumerator() {
    for (const Ref<ObscuringObject>& item : obscuringItems) {
        if (item) item->End();
    }
    if (ambienceParticles) ambientParticleOutTween = Tweens::Scale(ambienceParticles, 0.0f, EndDuration);
    co_yield WaitForSeconds(EndDuration);
    Destroy(ambienceParticles);
    Destroy(Owner(), context ? context->destructionDelay : 0);
    // Comes last because the distraction answers by destroying the overlay, and this routine
    // belongs to it.
    DistractionEnd.Dispatch();
}

// The overlay can go before the ending is over, when the mini-game finishes or stops. Neither the
// tween nor the waiting routine may outlive it.
void ObscuringSabotageVisualizer::OnDestroy() {
    ambientParticleOutTween.Kill();
    Routine::StopAndClear(distractionEndEnumerator);
}

// The distraction

void ObscuringSabotageDistraction::OnInitialize(Ref<ObscuringSabotageConfig>, Ref<IMiniGameWithInputBlock> game) {
    game->SetInputBlock(true);
}

// Parented before it is placed, so the offset is relative to the camera and the cloud follows the
// view.
void ObscuringSabotageDistraction::CreateVisualizer() {
    const Ref<Camera> camera = MainCamera();
    const auto overlay = SceneObject::Create("ObscuringSabotageVisualizer");
    if (camera) overlay->SetParent(camera->Owner());
    overlay->SetLocalPosition(Axis::Forward * Config()->Context().GetDepthOffsetCenter());
    overlay->SetLocalRotation({});
    visualizer = overlay->AddComponent<ObscuringSabotageVisualizer>();
}

// The prompt and the gesture are created before OnMiniGameStarted runs, so whichever needs an
// anchor first creates the overlay. As the overlay's children, the anchors move and disappear with
// it.
Ref<SceneObject> ObscuringSabotageDistraction::CreateAnchor(const std::string& name, Vector3 offset) {
    if (!visualizer) CreateVisualizer();
    const auto anchor = SceneObject::Create(name);
    anchor->SetParent(visualizer->Owner());
    anchor->SetLocalPosition(Vector3(0));
    anchor->SetLocalRotation({});
    anchor->SetLocalScale(Vector3(1));
    anchor->SetLocalPosition(offset);
    return anchor;
}

void ObscuringSabotageDistraction::CreatePrompt(Ref<MiniGameBase> game) {
    const Ref<SceneObject> anchor =
        CreateAnchor("ObscuringSabotagePromptAnchor", Config()->Context().relativePromptPosition);
    auto prompt = std::make_shared<GamePrompt>(GamePromptConfig::Green(), Config()->UIPromptText(), anchor, true);
    prompt->SetUnlimitedDuration();
    game->DispatchOnShowPromptEvent(prompt);
    // Locked only after its own prompt has been sent; OnDistractionFinish goes the opposite way,
    // unlocking before it hides. The gesture follows the same order.
    game->DispatchSetPromptsLockedEvent(true);
}

void ObscuringSabotageDistraction::CreateGesture(Ref<MiniGameBase> game) {
    const Ref<SceneObject> anchor =
        CreateAnchor("ObscuringSabotageGestureAnchor", Config()->Context().relativeGesturePosition);
    auto gesture = std::make_shared<HandGesture>(Config()->GestureConfig(), anchor);
    gesture->SetUnlimitedDuration();
    game->DispatchOnShowGestureEvent(gesture);
    game->DispatchSetGesturesLockedEvent(true);
}

void ObscuringSabotageDistraction::OnMiniGameStarted() {
    if (!visualizer) CreateVisualizer();
    distractionEnd = visualizer->DistractionEnd += {this, &ObscuringSabotageDistraction::OnDistractionFinish};
    // CreateDistraction does nothing without a context, so this has to come before it.
    visualizer->SetContext(Config()->Context());
    visualizer->CreateDistraction();
}

void ObscuringSabotageDistraction::OnMiniGameFinished(bool) {
    EndWithMiniGame();
}

void ObscuringSabotageDistraction::OnMiniGameStopped() {
    EndWithMiniGame();
}

void ObscuringSabotageDistraction::EndWithMiniGame() {
    // Dropped first, so that the overlay's event cannot run OnDistractionFinish again during the
    // teardown.
    distractionEnd.Reset();
    OnDistractionFinish();
    if (visualizer) Destroy(visualizer->Owner());
}

// The capability type has no prompt or gesture events, hence the cast to MiniGameBase. Prompts and
// gestures are released only if the config has its own, and a text of nothing but blanks counts as
// none.
void ObscuringSabotageDistraction::OnDistractionFinish() {
    const Ref<MiniGameBase> game = MiniGame().As<MiniGameBase>();
    if (!game) return Log::Error("MiniGame is not of type MiniGameBase");
    if (!Trim(Config()->UIPromptText()).empty()) {
        game->DispatchSetPromptsLockedEvent(false);
        game->DispatchOnHidePromptEvent();
    }
    if (Config()->GestureConfig()) {
        game->DispatchSetGesturesLockedEvent(false);
        game->DispatchOnHideGestureEvent();
    }
    MiniGame()->SetInputBlock(false);
    if (visualizer) Destroy(visualizer->Owner());
}

}
