/*
 * Puts a sequence's finished cake on show by moving the real result, not a copy, under a new
 * BuiltCake. ReparentResult notes the old parent and applies the visibility toggles, and
 * ReturnToOriginalParents hands the result back hidden, either when called or from OnDestroy.
 */
#include "game/minigames/core/cakes/CakeBuilder.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/storage/SerializedTransform.h"

namespace Corvane::Project {
namespace {

void PutAtOrigin(SceneObject& object, Ref<SceneObject> parent) {
    object.SetParent(parent, Keep::LocalPose);
    SerializedTransform().ApplyToLocalTransform(&object);
}

}

void BuiltCake::ReparentResult(Ref<SceneObject> newResult) {
    if (!newResult) return Log::Warning("Tried to reparent null to Built Cake.");
    if (isReparented) return Log::Error("The cake is already reparented!");
    result = newResult;
    // Noted before PutAtOrigin replaces it.
    originalParent = result->Parent();
    PutAtOrigin(*result, Owner());
    result->SetActive(true);
    // Inactive parts are included, since one that was hidden until now may be meant to show.
    for (const auto& toggle : result->GetComponentsInChildren<VisibleAsResultToggle>(Inactive::Include))
        toggle->TrySetVisible();
    isReparented = true;
}

void BuiltCake::ReturnToOriginalParents() {
    // Clearing the flag while reading it makes a second return do nothing, as when OnDestroy
    // follows an explicit call.
    if (!std::exchange(isReparented, false) || !result) return;
    // The session was cleaned up while its cake was on show, so there is nobody to give it back to.
    if (originalParent.WasSet() && !originalParent) return Destroy(result);
    // A result that never had a parent also gets here, and goes back to having none.
    result->SetActive(false);
    PutAtOrigin(*result, originalParent);
}

void VisibleAsResultToggle::Reflect(TypeBuilder<VisibleAsResultToggle>& type) {
    type.Base<Component>().Field("visible", &VisibleAsResultToggle::visible).Shorthand();
}

void VisibleAsResultToggle::SetVisible(bool value) {
    visible = value;
    TrySetVisible();
}

Ref<BuiltCake> CakeBuilder::Build(Ref<MiniGameSequence> sequence, Ref<SceneObject> parent) {
    const Ref<BuiltCake> cake = SceneObject::Create("Cake", parent)->AddComponent<BuiltCake>();
    cake->ReparentResult(sequence->GenerationResults()->ReparentableTransform());
    return cake;
}

}
