/*
 * Polls the touches in each frame and turns one finger's press into a grab, moves and a release.
 * `OnUpdate` either ends the press, passes on a drag or tries a new pick, and `isHoldingCursor`
 * tells a press that goes on from one that begins. A selection is held twice: the object whose
 * collider was hit, which decides whether anything is selected, and the `InteractiveObject` found
 * from it, which receives the calls.
 */
#include "game/minigames/core/interaction/InteractionController.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Input.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "game/minigames/core/lifecycle/MiniGamePauseController.h"

namespace Corvane::Project {

void InteractiveObject::Reflect(TypeBuilder<InteractiveObject>& type) {
    type.Base<IdentifiableObject>();
}

void InteractionController::Reflect(TypeBuilder<InteractionController>& type) {
    using Self = InteractionController;
    type.Base<Component>()
        .Field("blockingLayers", &Self::blockingLayers)
        .Field("selectionBehavior", &Self::selectionBehavior);
    type.Field("isBlockedByUI", &Self::isBlockedByUI).Field("interactionBlockers", &Self::interactionBlockers);
}

std::optional<Vector2> InteractionController::UpdateScreenInput() {
    for (const Touch& touch : Input::Touches()) {
        // During a press only the finger that began it counts. If finger 0 lifts while finger 1
        // stays down, this frame finds nothing and the press ends; in the next frame finger 1
        // begins a new one.
        if (!touch.IsDown() || (isHoldingCursor && touch.fingerId != currentTouchIndex)) continue;
        currentTouchIndex = touch.fingerId;
        return touch.position;
    }
    return std::nullopt;
}

void InteractionController::OnUpdate() {
    const std::optional<Vector2> position = UpdateScreenInput();
    // Empty entries in the list are skipped.
    const bool blocked = std::ranges::any_of(interactionBlockers, [](const Ref<InteractionBlocker>& blocker) {
        return blocker && blocker->BlockInteractions();
    });
    // A finger that is still down when the block or the pause ends counts as a new press, and
    // picks again.
    if (!position || blocked || MiniGamePauseController::IsPaused()) {
        isHoldingCursor = false;
        if (selectionBehavior == SelectionBehavior::DragOnly) ForceDeselectCurrentObject();
        return;
    }

    // The drag comes before the pick, so a grabbed object gets its first move in the frame after
    // its grab.
    if (isHoldingCursor && currentlySelectedObject) OnSelectedObjectDrag(*position, currentlySelectedObject);
    if (!isHoldingCursor) TrySelectObject(*position);
    isHoldingCursor = true;
    // Stored last, because the pick above releases the former selection at the position where the
    // previous press ended.
    previousTouchPosition = *position;
}

void InteractionController::TrySelectObject(Vector2 touchPosition) {
    ForceDeselectCurrentObject();
    const LayerMask hiding = isBlockedByUI ? blockingLayers | LayerMask::Of(Layers::UI) : blockingLayers;
    // The hiding layers are in the mask too, so that something in front is hit and then refused
    // below. Without them the ray would pass through it to the object behind.
    const auto hit =
        RaycastHelper::GetGameObjectUnderCursor(hiding | LayerMask::Of(InteractiveLayer), touchPosition, true);
    if (!hit || hiding.Contains(hit->Layer()) || !CanSelectGameObject(hit)) return;
    currentlySelectedObject = hit;
    OnSelectObject(touchPosition, hit);
}

// The selection is cleared after the callback, which can still read it.
void InteractionController::DeselectCurrentObject(Vector2 touchPosition) {
    if (!currentlySelectedObject) return;
    OnDeselectObject(touchPosition, currentlySelectedObject);
    currentlySelectedObject = nullptr;
}

bool InteractionController::CanSelectGameObject(Ref<SceneObject> object) {
    return bool(object->GetComponentInParent<InteractiveObject>());
}

void InteractionController::OnSelectObject(Vector2 position, Ref<SceneObject> object) {
    // Relies on `CanSelectGameObject` having found the component, which is used unchecked. An
    // override that accepts other objects needs its own `OnSelectObject`.
    currentlySelectedInteractive = object->GetComponentInParent<InteractiveObject>();
    currentlySelectedInteractive->OnObjectGrabbed(this, position);
    OnObjectSelectedEvent.Dispatch(currentlySelectedInteractive);
}

void InteractionController::OnSelectedObjectDrag(Vector2 position, Ref<SceneObject>) {
    if (currentlySelectedInteractive) currentlySelectedInteractive->OnObjectMoved(this, position);
}

void InteractionController::OnDeselectObject(Vector2 position, Ref<SceneObject>) {
    // An object destroyed while it was held gets no release, but the event still goes out.
    if (currentlySelectedInteractive) OnObjectReleased(currentlySelectedInteractive, position);
    OnObjectDeselectedEvent.Dispatch(currentlySelectedInteractive);
    currentlySelectedInteractive = nullptr;
}

void InteractionController::OnObjectReleased(Ref<InteractiveObject> interactiveObject, Vector2 position) {
    interactiveObject->OnObjectReleased(this, position);
}

}
