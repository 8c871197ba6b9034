/*
 * While the pointer is held, casts a ray near it in each frame and lays splats on the Paintable it
 * meets. OnUpdate moves the current paintable and position into the previous ones before
 * PaintUnderCursor finds new ones, so TryPaint can fill the gap between two frames. isPainting
 * picks the event to send, started, continued or stopped, and lets the sound loops run down once
 * it is false. Apart from the stroke, the current config and channel decide the working brush and
 * the look of the pots, so both are refreshed after either changes.
 */
#include "game/minigames/painting/brushes/ModelPainter.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/Svc.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "game/minigames/painting/brushes/ModelPainterBrushSelector.h"
#include "presentation/audio/data/AudioPlayableModifier.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/VirtualizedCamera.h"

namespace Corvane::Project {
namespace {

/// The brush passes through what lies on it.
constexpr int UnpaintedLayer = 10;
/// A longer jump is not filled in.
constexpr float LongestStep = 2;

}

void ModelPainter::Reflect(TypeBuilder<ModelPainter>& type) {
    type.Base<Component>()
        .Field("minPaintDistance", &ModelPainter::minPaintDistance)
        .Field("baseStepDistance", &ModelPainter::baseStepDistance)
        .Field("brushScaleDistanceModifier", &ModelPainter::brushScaleDistanceModifier)
        .Field("currentConfig", &ModelPainter::currentConfig)
        .Required()
        .Field("currentBrushChannel", &ModelPainter::currentBrushChannel)
        .Field("brushSelectors", &ModelPainter::brushSelectors)
        .Field("paintLoopSound", &ModelPainter::paintLoopSound)
        .Field("paintParticlesLoopSound", &ModelPainter::paintParticlesLoopSound)
        .Field("paintLoopStopTimeTreshold", &ModelPainter::paintLoopStopTimeTreshold)
        .Field("brushOffset", &ModelPainter::brushOffset);
}

// Copies the brush by value, so changes to the working brush don't reach the config, and later
// edits to the config don't reach the brush until this runs again. The colour comes from the
// BrushConfig and replaces the copied directColor.
void ModelPainter::LoadBrush() {
    brush.CopyBrush(CurrentBrushConfig().brush);
    brush.directColor = CurrentBrushConfig().color;
}

void ModelPainter::InitializeSelectors() {
    for (const auto& selector : brushSelectors) {
        if (selector) selector->Initialize(this);
    }
}

// The config must not be null, as LoadBrush reads through it. It is stored first because the
// selectors and LoadBrush fetch it from this painter.
void ModelPainter::ApplyPaintingConfiguration(std::shared_ptr<PaintingConfig> config, bool triggerCallback) {
    currentConfig = std::move(config);
    InitializeSelectors();
    LoadBrush();
    // Listeners already see the new config and brush here, but the pots are shown and recoloured
    // only afterwards.
    if (triggerCallback) OnPaintingConfigChangedEvent.Dispatch();
    for (const auto& selector : brushSelectors) {
        if (selector) SetBrushEnabled(selector->BrushChannel(), true);
    }
    // Initialize does nothing for a selector that has been set up before, so this call is what
    // brings the new colours to it.
    UpdateBrushSelectors();
}

// Selecting the current channel again still reloads the brush and sends the event. The event goes
// last, so listeners find the new channel and the refreshed pots.
void ModelPainter::SwitchBrush(BrushChannel channel, bool fireEvents) {
    currentBrushChannel = channel;
    LoadBrush();
    UpdateBrushSelectors();
    if (fireEvents) BrushChangedEvent.Dispatch(channel);
}

void ModelPainter::SetBrushEnabled(BrushChannel channel, bool enabled) {
    // The places must be taken before CenterShownSelectors first moves a pot, or the moved
    // positions would count as the original ones. An empty selector still gets an entry, which
    // keeps the indices of both lists in step.
    if (selectorPlaces.empty()) {
        for (const auto& selector : brushSelectors)
            selectorPlaces.push_back(selector ? selector->Owner()->LocalPosition() : Vector3());
    }
    for (const auto& selector : brushSelectors) {
        if (selector && selector->BrushChannel() == channel) selector->Owner()->SetActive(enabled);
    }
    CenterShownSelectors();
}

// Needs selectorPlaces to have an entry for each selector: the count of shown ones is subtracted
// from its size, and an unsigned result below zero would wrap.
void ModelPainter::CenterShownSelectors() {
    std::vector<size_t> shown;
    for (size_t i = 0; i < brushSelectors.size(); ++i) {
        if (brushSelectors[i] && brushSelectors[i]->Owner()->ActiveSelf()) shown.push_back(i);
    }
    if (shown.empty()) return;
    // Three shown of four places stand halfway between the first and second place, the second and third, and so on.
    const float first = float(selectorPlaces.size() - shown.size()) / 2;
    for (size_t i = 0; i < shown.size(); ++i) {
        const float at = first + float(i);
        const size_t below = std::min(size_t(at), selectorPlaces.size() - 1);
        // With all of four shown, the last pot has at = 3, and the clamp keeps above at 3 instead
        // of reading past the end. With two shown, first is 1 and the pots stand exactly on the
        // second and third places.
        const size_t above = std::min(below + 1, selectorPlaces.size() - 1);
        brushSelectors[shown[i]]->Owner()->SetLocalPosition(
            glm::mix(selectorPlaces[below], selectorPlaces[above], at - float(below)));
    }
}

void ModelPainter::UpdateBrushSelectors() {
    for (const auto& selector : brushSelectors) {
        if (selector) selector->UpdateState();
    }
}

void ModelPainter::OnUpdate() {
    if (Input::PointerHeld()) {
        // Must come before PaintUnderCursor, which clears currentPaintable and may replace
        // currentPaintPosition.
        previousPaintable = currentPaintable;
        previousPaintPosition = currentPaintPosition;
        if (!isBlocked) PaintUnderCursor();
    } else {
        ForgetStroke();
    }
    if (isPainting) return;
    SetSoundVelocity(0);
    // A pause shorter than paintLoopStopTimeTreshold keeps the loops running at velocity 0, since
    // PlayPaintingSound winds the timer up again with each splat.
    if ((paintLoopStopTimer -= Time::Delta()) <= 0) StopPaintingSound();
}

// Ends an open stroke for its listeners and cuts the loops at once, without waiting for the timer.
void ModelPainter::OnDisable() {
    ForgetStroke();
    StopPaintingSound();
}

// Runs in each frame without a held pointer, so the test of isPainting keeps the stop event to one
// per stroke. The event goes out before the fields are cleared, so listeners can still read
// CurrentPaintable.
void ModelPainter::ForgetStroke() {
    if (isPainting) DispatchPaintEnded();
    previousPaintable = currentPaintable = nullptr;
    previousPaintPosition = currentPaintPosition = previousPaintNormal = std::nullopt;
    isBlocked = false;
}

void ModelPainter::PaintUnderCursor() {
    const Vector2 finger = Input::PointerPosition();
    // The offset grows with the finger's place on the screen. With an offset of (0, 100) on a 1080
    // by 1920 screen, a finger at (540, 960) paints at (540, 1010), and one at height 0 paints
    // right under itself.
    const Vector2 point = finger + Vector2(brushOffset) * finger / Vector2(Screen::Size());
    currentPaintable = nullptr;
    // The interface is tested only while no stroke is running, so a stroke may pass beneath it. A
    // press that begins there stays blocked until ForgetStroke; a finger that merely slides over
    // it can paint again once it is past.
    if (!isPainting && RaycastHelper::RaycastIsBlockedByUI(LayerMask::Of(Layers::UI), point, false)) {
        if (Input::PointerPressed()) isBlocked = true;
        previousPaintable = nullptr;
    } else if (!TryPaint(point) && isPainting) {
        DispatchPaintEnded();
    }
}

bool ModelPainter::TryPaint(Vector2 screenPoint) {
    const auto hit = RaycastHelper::PhysicsRaycastUnderCursor(~LayerMask::Of(UnpaintedLayer), screenPoint, false);
    if (hit) currentPaintable = hit->collider->GetComponentInParent<Paintable>();
    // PaintUnderCursor has cleared currentPaintable, so a value here can only come from this ray,
    // and hit is valid below.
    if (!currentPaintable) return false;
    const Vector3 point = hit->point;
    const Vector3 direction = Normalized(point - Svc::Camera()->MainCamera()->Owner()->Position());

    float distance = 0;
    // A new object gets one splat at the hit point and no line from the old one. If the finger
    // slides straight from one object to another, isPainting is still true, so the stroke
    // continues with a distance of 0.
    if (currentPaintable != previousPaintable || !previousPaintPosition || !previousPaintNormal ||
        !currentPaintPosition) {
        PaintAtPosition(currentPaintable, point, direction);
        previousPaintNormal = direction;
        previousPaintPosition = point;
        previousPaintable = nullptr;
    } else {
        const Vector3 from = *previousPaintPosition;
        distance = Distance(from, point);
        if (isPainting && Time::Delta() > 0) SetSoundVelocity(distance / Time::Delta());
        // Returning here leaves currentPaintPosition at the last painted point, so slow movements
        // add up over frames until they reach minPaintDistance.
        if (distance > LongestStep || distance < minPaintDistance) return false;
        const float spacing = baseStepDistance * (brush.splatScale * brushScaleDistanceModifier);
        // Rounding up keeps the gaps no wider than spacing. With the default distances and a splat
        // scale of 1, spacing is 0.075, so a move of 0.2 gives 3 steps and 4 splats, both ends
        // included. A spacing of 0 falls back to the two ends.
        const int steps = spacing > 0 ? std::max(CeilToInt(distance / spacing), 1) : 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            PaintAtPosition(currentPaintable, Lerp(from, point, t),
                            Normalized(Slerp(*previousPaintNormal, direction, t)));
        }
    }
    currentPaintPosition = point;
    currentPaintNormal = direction;
    isPainting ? DispatchPaintContinued(point, direction) : DispatchPaintStarted(point, direction);
    OnPaintedEvent.Dispatch(distance);
    return true;
}

// ApplyPaintingConfig has to come first: it also initialises the paintable, whose paint target the
// next call uses unchecked.
void ModelPainter::PaintAtPosition(Ref<Paintable> paintable, Vector3 position, Vector3 normal) {
    PlayPaintingSound();
    paintable->ApplyPaintingConfig(currentConfig);
    paintable->PaintAtPosition(brush, position, normal);
}

void ModelPainter::DispatchPaintStarted(Vector3 position, Vector3 normal) {
    isPainting = true;
    PaintStartedEvent.Dispatch(position, normal, CurrentBrushConfig().color);
}

// The flag falls before the event, so a listener that disables the painter doesn't cause a second
// stop event.
void ModelPainter::DispatchPaintEnded() {
    isPainting = false;
    PaintStoppedEvent.Dispatch();
}

// Called for each splat, so a loop is started only if it has no player yet.
void ModelPainter::PlayPaintingSound() {
    if (!paintLoopSoundPlayer) paintLoopSoundPlayer = paintLoopSound.Play(Owner());
    if (!paintParticlesLoopSoundPlayer) paintParticlesLoopSoundPlayer = paintParticlesLoopSound.Play(Owner());
    paintLoopStopTimer = paintLoopStopTimeTreshold;
}

// Emptying the handles lets the next splat start new players. Once the timer has run out, this is
// called in each idle frame, then with null handles.
void ModelPainter::StopPaintingSound() {
    AudioPlayerExtensions::Stop(std::exchange(paintLoopSoundPlayer, nullptr));
    AudioPlayerExtensions::Stop(std::exchange(paintParticlesLoopSoundPlayer, nullptr));
}

void ModelPainter::SetSoundVelocity(float velocity) {
    for (const auto& player : {paintLoopSoundPlayer, paintParticlesLoopSoundPlayer}) {
        if (player) player->SetModifier(AudioPlayableModifier::Velocity(), velocity);
    }
}

}
