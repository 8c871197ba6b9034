/*
 * Places a cake layer above the stack, scales it in, swings it each frame and lets it go at a tap.
 * StartDropMiniGame takes the state from PreAiming to Aiming, the state in which TryDropTrigger
 * accepts a tap and starts the drop coroutine. That coroutine judges the drop against the
 * mini-game's last successful layer, runs the layer's own landing or tumble, then reports through
 * the good or bad event. The mini-game, the stack anchor and the base rigidbody have to be set
 * before the first drop.
 */
#include "game/minigames/building/stacking/StackingDropController.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "game/minigames/building/stacking/StackingCakesMiniGame.h"
#include "game/minigames/core/interaction/RaycastHelper.h"

namespace Corvane::Project {
namespace {

constexpr float TargetRayLength = 20;

}

void StackingDropController::Reflect(TypeBuilder<StackingDropController>& type) {
    type.Base<Component>()
        .Field("dropSpawnPoint", &StackingDropController::dropSpawnPoint)
        .Required()
        .Field("hitArea", &StackingDropController::hitArea)
        .Field("startingDelay", &StackingDropController::startingDelay)
        .Field("dropSound", &StackingDropController::dropSound);
}

void StackingDropController::Initialize(Ref<StackingCakesMiniGame> owner) {
    miniGame = std::move(owner);
    if (hitArea) hitArea->SetActive(false);
}

void StackingDropController::OnDestroy() {
    Routine::StopAndClear(startMinigameRoutine);
    Routine::StopAndClear(dropCakeRoutine);
    scaleInTween.Kill();
}

Ref<StackingLayer> StackingDropController::CurrentLayer() const {
    return miniGame ? miniGame->CurrentLayer() : nullptr;
}

void StackingDropController::AddLayerToSpawnPoint(const IStackableObject& layer) {
    layer.GetSceneObject()->SetParent(dropSpawnPoint);
    SerializedTransform().ApplyToLocalTransform(layer.GetSceneObject());
}

void StackingDropController::OnUpdate() {
    const Ref<StackingLayer> layer = CurrentLayer();
    if (!layer) return;
    // The pose is written before the tap is read, so a drop is judged from where the layer stands
    // in this frame.
    if (dropState == DropState::PreAiming || dropState == DropState::Aiming) SetDropPosition(layer, 0);
    // miniGame needs no check of its own here, as CurrentLayer gives nothing without it.
    if (Input::PointerPressed() && !miniGame->IsPaused() &&
        !RaycastHelper::RaycastIsBlockedByUI(LayerMask::All(), Input::PointerPosition(), false))
        TryDropTrigger(layer, false);
}

void StackingDropController::StartDropMiniGame(Layer layer) {
    Routine::StopAndStart(startMinigameRoutine, StartDropMiniGameAfterDelay(layer), this);
}

// Takes the layer by value, as the coroutine lives on after the reference given to
// StartDropMiniGame may be gone.
Steps StackingDropController::StartDropMiniGameAfterDelay(Ref<StackingLayer> layer) {
    AdjustSpawnLocation(layer);
    ApplyLayerTransformConfig(layer);
    layer->Owner()->SetLocalScale({});
    if (layer->ButterCreamLayer()) layer->ButterCreamLayer()->DisableCollider();
    // PreAiming is set only after this wait. If a handler of a drop event starts the next layer,
    // the Disabled that closes the old drop therefore comes first and can't overwrite it.
    co_yield EndOfFrame;
    dropState = DropState::PreAiming;
    co_yield ScaleIn(layer, startingDelay);
    dropState = DropState::Aiming;
}

Tween StackingDropController::ScaleIn(Layer layer, float seconds) {
    layer->Owner()->SetLocalScale({});
    return scaleInTween = Tweens::Scale(layer->Owner(), 1, seconds).SetEase(Ease::OutBounce);
}

// The spawn point takes x and z from the last good layer and its height from the stack. With that
// layer at (0.1, 0.5, 0), a stack height of 1.2, a drop height of 2 and no offset, it goes to
// (0.1, 3.2, 0).
void StackingDropController::AdjustSpawnLocation(Layer layer) {
    const StackingLayerConfig& setting = layer->LayerConfig();
    const Ref<StackingLayer> last = miniGame->GetLastSuccessfulLayer();
    Vector3 top = last ? last->Owner()->Position() : Vector3();
    top.y = miniGame->GetStackHeight(false);
    dropSpawnPoint->SetPosition(top + Axis::Up * setting.dropConfig->dropHeight + setting.stackDropOffset);
}

void StackingDropController::ApplyLayerTransformConfig(Layer layer) {
    layer->LayerConfig().transformOverride.ApplyToLocalTransform(layer->Owner());
}

// Replaces only what the config animates: a layer that neither rotates nor moves keeps the pose
// from ApplyLayerTransformConfig.
void StackingDropController::SetDropPosition(Layer layer, float timeOffset) const {
    const StackingLayerConfig& setting = layer->LayerConfig();
    if (setting.dropConfig->rotates) {
        layer->Owner()->SetRotation(FromEuler(setting.transformOverride.eulerAngles) *
                                    DropUtilities::GetDropRotation(*setting.dropConfig, previousDropTime, timeOffset));
    }
    if (setting.dropConfig->moves)
        layer->Owner()->SetLocalPosition(setting.transformOverride.position +
                                         DropUtilities::GetDropPosition(setting, timeOffset));
}

void StackingDropController::TryDropTrigger(Layer layer, bool bypassChecks) {
    if (!bypassChecks && (dropState != DropState::Aiming || inputLocked)) return;
    // A copy, because a handler of the event may change the variable that the reference points to.
    const Ref<StackingLayer> dropped = layer;
    DropTriggerEvent.Dispatch(dropped);
    Routine::StopAndStart(dropCakeRoutine, DropCakeEnumerator(dropped), this);
}

Steps StackingDropController::DropCakeEnumerator(Ref<StackingLayer> layer) {
    dropSound.Play(layer->Owner());
    dropState = DropState::Dropping;
    if (hitArea) hitArea->SetActive(false);
    const Ref<StackingLayer> last = miniGame->GetLastSuccessfulLayer();
    // Measured before the layer is reparented or moved by its landing, since the verdict and the
    // events both need the position at release.
    const Vector3 difference = GetLayerPositionDifference(layer, last);
    layer->Owner()->SetParent(stackAnchorRoot->Owner());
    previousDropTime = Time::Now();
    if (IsDropGood(layer, difference, last)) {
        co_yield layer->GoodDropEnumerator(GetAttachingRigidbody(), difference);
        GoodCakeDropEvent.Dispatch(layer, difference);
    } else {
        co_yield layer->BadDropEnumerator(difference);
        BadCakeDropEvent.Dispatch(layer, difference);
    }
    dropState = DropState::Disabled;
}

// A layer at (0.3, 2, 0.4) whose colliders reach down to 1.8, over a last layer at (0, 1, 0),
// gives (0.3, 0.8, 0.4). Without a last layer the difference is taken from the world origin.
Vector3 StackingDropController::GetLayerPositionDifference(Layer layer, Layer lastSuccessfulLayer) {
    Vector3 bottom = layer->Owner()->Position();
    if (const auto bounds = layer->GetLayerBounds()) bottom.y = bounds->Min().y;
    return bottom - (lastSuccessfulLayer ? lastSuccessfulLayer->Owner()->Position() : Vector3());
}

Ref<Rigidbody> StackingDropController::GetAttachingRigidbody() const {
    const Ref<StackingLayer> last = miniGame->GetLastSuccessfulLayer();
    return last ? last->Rigidbody() : baseRigidbody;
}

float StackingDropController::GetLayerTargetRadius() const {
    const Ref<StackingLayer> last = miniGame->GetLastSuccessfulLayer();
    return last ? last->TargetAreaRadius() : Infinity;
}

// The radius test ignores height: (0.3, 0.8, 0.4) counts as 0.5, and a distance equal to the
// radius is a miss. The radius is that of the mini-game's last successful layer, so targetLayer
// has to be the same one. A raycast-targeted layer is instead hit or missed by a ray straight down
// from the dropped layer's position.
bool StackingDropController::IsDropGood(Layer layer, Vector3 layerPositionDifference, Layer targetLayer) const {
    if (!targetLayer || !targetLayer->RaycastDropTargeted())
        return Length(Vector2(layerPositionDifference.x, layerPositionDifference.z)) < GetLayerTargetRadius();
    return targetLayer->GetRaycastDropTargetingCollider()
        ->Raycast({layer->Owner()->Position(), Axis::Down}, TargetRayLength)
        .has_value();
}

Steps StackingDropController::DropRemainingLayers(std::vector<Ref<StackingLayer>> remainingLayers) {
    // Neither this state nor the Disabled that follows each drop lets OnUpdate swing a layer or
    // accept a tap.
    dropState = DropState::Dropping;
    for (const auto& layer : remainingLayers) {
        layer->Owner()->SetLocalScale({});
        layer->Owner()->SetActive(false);
        layer->SetFastStacking(true);
        if (!layer->ButterCreamLayer()) continue;
        layer->ButterCreamLayer()->DisableCollider();
        layer->ButterCreamLayer()->SetEnabled(false);
    }
    for (const auto& layer : remainingLayers) {
        // Done anew for each layer, as the previous drop may have changed the stack height and the
        // last good layer.
        AdjustSpawnLocation(layer);
        ApplyLayerTransformConfig(layer);
        SetDropPosition(layer, Random::Shared().Range(0.0f, 10.0f));
        layer->Owner()->SetActive(true);
        co_yield ScaleIn(layer, startingDelay / 2);
        // The checks are bypassed because the state is never Aiming here. The wait below matters
        // too: triggering the next drop would stop a coroutine that is still running.
        TryDropTrigger(layer, true);
        while (IsDropping()) co_yield NextFrame;
    }
}

}
