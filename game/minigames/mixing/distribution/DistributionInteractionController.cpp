/*
 * Turns the pointer into drags and drops on the distribution table. While a mixable piece is
 * dragged, it keeps track of the mixer under the pointer and tells mixers about the piece's coming
 * and going. On release the piece goes to that mixer, or the base class handles the drop. Drag and
 * release both store the pointer position first, because the raycasts for mixers and for the
 * table's plane read that shared field.
 */
#include "game/minigames/mixing/distribution/DistributionInteractionController.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/Svc.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "game/minigames/mixing/distribution/IngredientPart.h"
#include "game/minigames/mixing/distribution/Mixer.h"
#include "presentation/cameras/CremioCameraService.h"

namespace Corvane::Project {

void IngredientDistributionInteractionController::Reflect(
    TypeBuilder<IngredientDistributionInteractionController>& type) {
    type.Base<InteractionController>().Field(
        "ingredientPartsParentTransform", &IngredientDistributionInteractionController::ingredientPartsParentTransform);
}

void IngredientDistributionInteractionController::OnStart() {
    const Vector3 anchor = ingredientPartsParentTransform ? ingredientPartsParentTransform->Position() : Vector3();
    interactionPlane = Plane::Through(anchor, Axis::Forward);
    // Gives the raycasts a real position before the first drag arrives.
    pointerPosition = Input::PointerPosition();
}

// The out-parameter is overwritten even on failure, when it becomes null.
bool IngredientDistributionInteractionController::IsSelectedObjectIngredientPart(Ref<IngredientPart>& part) const {
    part = currentlySelectedObject ? currentlySelectedObject->GetComponentInParent<IngredientPart>() : nullptr;
    return bool(part);
}

bool IngredientDistributionInteractionController::IsMixerUnderMouse(Ref<Mixer>& mixer) const {
    const auto hit = RaycastHelper::RaycastUnderCursor(LayerMask{MIXER_LAYER_MASK}, pointerPosition, false);
    // A hit on the UI counts as no mixer, so a piece let go over a button is not fed to a mixer
    // behind it. The search goes up through the parents, since the object hit may be a child of
    // the mixer.
    mixer = hit && !hit->isUi ? hit->object->GetComponentInParent<Mixer>() : nullptr;
    return bool(mixer);
}

Vector3 IngredientDistributionInteractionController::GetInteractionPlanePosition() const {
    const Ray ray = Svc::Camera()->MainCamera()->GetCamera()->ScreenPointToRay(pointerPosition);
    // On a miss the caller gets a default position after the logged error, with nothing in the
    // return value to tell it apart.
    if (const auto distance = interactionPlane.Raycast(ray)) return ray.PointAt(*distance);
    Log::Error("Trying to raycast to the intersection plane, but it wasn't hit. This should never happen.");
    return {};
}

bool IngredientDistributionInteractionController::CanSelectGameObject(Ref<SceneObject> object) {
    const Ref<InteractiveObject> interactive = object->GetComponentInParent<InteractiveObject>();
    return interactive && interactive->IsInteractable();
}

void IngredientDistributionInteractionController::OnSelectedObjectDrag(Vector2 position, Ref<SceneObject> object) {
    pointerPosition = position;
    InteractionController::OnSelectedObjectDrag(position, object);
    Ref<IngredientPart> part;
    if (!IsSelectedObjectIngredientPart(part) || !part->IsMixable()) return;
    Ref<Mixer> mixer;
    // The returned flag is not needed: mixer is null when nothing was found, and the comparison
    // below relies on that.
    IsMixerUnderMouse(mixer);
    // Drags arrive again and again over the same mixer, so it is told only when the mixer found
    // has changed.
    if (mixer == foundMixer) return;
    if (mixer)
        mixer->EnterDropOffArea();
    else if (foundMixer)
        foundMixer->ExitDropOffArea();
    foundMixer = mixer;
}

void IngredientDistributionInteractionController::OnDeselectObject(Vector2 position, Ref<SceneObject> object) {
    pointerPosition = position;
    if (TryConsumeInteractiveObjectByMixer()) {
        // The piece is on its way into the mixer, so nothing throws it.
        currentlySelectedObject = nullptr;
        currentlySelectedInteractive = nullptr;
        foundMixer = nullptr;
        return;
    }
    InteractionController::OnDeselectObject(position, object);
}

bool IngredientDistributionInteractionController::TryConsumeInteractiveObjectByMixer() {
    Ref<IngredientPart> part;
    Ref<Mixer> mixer;
    // The order matters: the first test fills in part before IsMixable is called on it. A bar that
    // is not mixable fails here and is dropped in the ordinary way, even right over a mixer.
    if (!IsSelectedObjectIngredientPart(part) || !part->IsMixable() || !IsMixerUnderMouse(mixer)) return false;
    mixer->ConsumeIngredientPart(part);
    return true;
}

}
