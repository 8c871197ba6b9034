/*
 * Runs the life of the ingredients on one shelf, from spawning to sliding out. `Populate` has the
 * derived shelf spawn its objects and then slides them in; `Clear` slides out what is not in the
 * tin and lets go of all of them. `currentInstances` holds what the shelf answers for, and its
 * entries turn empty when an object is destroyed elsewhere. While an object slides, its colliders
 * and physics are off, and on the way in it becomes grabbable only on arrival.
 */
#include "game/minigames/mixing/shelves/ShelfBase.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/shelves/ShelfController.h"
#include "game/minigames/mixing/shelves/ShelfSlot.h"

namespace Corvane::Project {
namespace {

/// Without its body a sliding ingredient is immovable, and its colliders would sweep the others off the shelf.
void SetSolid(const MixingIngredientObject& object, bool isSolid) {
    object.PhysicsBody()->EnableColliders(isSolid);
    if (isSolid)
        object.PhysicsBody()->EnablePhysics();
    else
        object.PhysicsBody()->DisablePhysics();
}

}

void ShelfBase::Reflect(TypeBuilder<ShelfBase>& type) {
    type.Base<Component>().Field("type", &ShelfBase::type).Required();
    type.Field("slideInSound", &ShelfBase::slideInSound).Field("slideOutSound", &ShelfBase::slideOutSound);
    type.Field("slideInColorSound", &ShelfBase::slideInColorSound)
        .Field("slideOutColorSound", &ShelfBase::slideOutColorSound);
    type.Field("replenishSound", &ShelfBase::replenishSound)
        .Field("spawnParticlePrefab", &ShelfBase::spawnParticlePrefab);
}

void ShelfBase::OnDestroy() {
    // The callback of a slide-in uses this shelf, so none may fire after it is gone. The list is
    // swapped out first, so the loop walks a copy that nothing else can change.
    for (const Tween& tween : std::exchange(activeTweens, {})) tween.Kill();
    for (const Ref<MixingIngredientObject>& object : currentInstances) {
        // An object in the tin can outlast its shelf and must not keep referring to it.
        if (object) object->DetachFromShelf();
    }
}

void ShelfBase::InitializeSlots(const std::vector<Ref<ShelfSlot>>& slots) const {
    for (const Ref<ShelfSlot>& slot : slots) slot->InitializeSpawnParticles(spawnParticlePrefab);
}

void ShelfBase::Populate(Ref<const MixingRecipe> newRecipe) {
    // Has to be set before `OnPopulate`, because `Settings()` reads the shelf's items from it.
    recipe = std::move(newRecipe);
    OnPopulate();
    AnimateIngredients(true);
    (recipe->UseColorMixingClipboard() ? slideInColorSound : slideInSound).Play(Owner());
}

void ShelfBase::Clear() {
    // Comes first because it still needs the list, and because it drops the empty entries that the
    // next loop would dereference. What lies in the tin doesn't slide out but is detached like the
    // rest.
    AnimateIngredients(false);
    for (const Ref<MixingIngredientObject>& object : std::exchange(currentInstances, {})) object->DetachFromShelf();
    (recipe->UseColorMixingClipboard() ? slideOutColorSound : slideOutSound).Play(Owner());
}

// Only places and registers the object. The slide is left to `Populate`, which moves the whole
// batch, or to a separate call of `SlideIn` for a single replacement.
Ref<MixingIngredientObject> ShelfBase::Spawn(const Ref<MixingIngredientBase>& ingredient, const Ref<ShelfSlot>& slot,
                                             bool replenishes) {
    const Ref<MixingIngredientObject> object = ingredient->GetIngredientInstance();
    slot->PlaceObject(object);
    // Every object knows its shelf, or what is unwrapped and misses the tin would outlast the layer.
    object->SetReplenishReferences(this, replenishes ? slot : nullptr);
    // Comes last, so that listeners receive an object that already stands in its slot and knows
    // its shelf.
    RegisterIngredient(object);
    return object;
}

void ShelfBase::RegisterIngredient(const Ref<MixingIngredientObject>& newIngredient) {
    // Added before the event goes out, so a listener that asks for the spawned ingredients finds
    // the new one among them.
    currentInstances.push_back(newIngredient);
    IngredientObjectRegisteredEvent.Dispatch(newIngredient);
}

std::vector<Ref<MixingIngredientBase>> ShelfBase::GetSpawnedIngredients() const {
    std::vector<Ref<MixingIngredientBase>> ingredients;
    for (const Ref<MixingIngredientObject>& object : currentInstances) {
        // Destroyed objects are left out, and two objects of one ingredient list it twice.
        if (object) ingredients.push_back(object->IngredientConfig());
    }
    return ingredients;
}

// Staggers the slides by position. With objects from x = -2 to x = 2 and a spread of 0.2, the one
// at 2 comes in at once, the one at 0 after 0.1 and the one at -2 after 0.2. On the way out the
// order is reversed and the one at -2 leaves first.
void ShelfBase::AnimateIngredients(bool isInAnimation) {
    std::erase(currentInstances, nullptr);
    // Both ends start at 0, so the range always includes the middle: objects at 1 and 3 are
    // measured against 0 to 3, and the one at 1 comes in after two thirds of the spread. The ends
    // are found in a loop of their own because `SlideIn` moves the objects.
    float left = 0, right = 0;
    for (const Ref<MixingIngredientObject>& object : currentInstances) {
        left = std::min(left, object->Owner()->Position().x);
        right = std::max(right, object->Owner()->Position().x);
    }

    for (const Ref<MixingIngredientObject>& object : currentInstances) {
        // Neither what is in the mix nor what is on its way out can be picked up again.
        if (!isInAnimation) object->DisableGrabbable();
        // It stays in the tin, neither moved nor destroyed here.
        if (!isInAnimation && object->IntersectingVolume()) continue;
        // The layer can end while an object is still sliding in, and two tweens would then pull it
        // in opposite directions.
        Tweens::Kill(object->Owner());
        const float x = object->Owner()->Position().x, spread = shelfController->ItemsTimeBetweenFirstLast();
        if (isInAnimation)
            SlideIn(object, InverseLerp(right, left, x) * spread);
        else
            SlideOut(object, InverseLerp(left, right, x) * spread);
    }
}

void ShelfBase::SlideIn(const Ref<MixingIngredientObject>& object, float delay, Action<> onArrived) {
    // The object must already stand at its final place, since this reads its destination from
    // there before moving it to the start of the slide.
    const Vector3 place = object->Owner()->Position();
    SetSolid(*object, false);
    object->Owner()->SetPosition(place + object->InAnimationVector());
    const auto arrive = [this, object, onArrived] {
        // Body first, then grabbing, so that nobody holds an object without physics. The replenish
        // check waits for the arrival too, as until then the object is away from its slot.
        SetSolid(*object, true);
        object->EnableGrabbable(shelfController->ObjectGrabber());
        object->TryStartReplenishCheckRoutine();
        onArrived();
    };
    const Tween slide = Tweens::Move(object->Owner(), place, shelfController->ItemsAnimationDuration());
    // Tracked so that `OnDestroy` can stop it.
    Track(slide.SetDelay(delay).SetEase(Ease::OutSine).OnComplete({this, arrive}));
}

void ShelfBase::SlideOut(const Ref<MixingIngredientObject>& object, float delay) {
    const Ref<SceneObject> root = object->Owner();
    SetSolid(*object, false);
    const Tween slide =
        Tweens::Move(root, root->Position() + object->OutAnimationVector(), shelfController->ItemsAnimationDuration());
    // The callback holds the object's root and not the shelf, as the shelf has already dropped the
    // object from its list by the time the slide ends.
    Track(slide.SetDelay(delay).SetEase(Ease::InSine).OnComplete({root, [root] { Destroy(root); }}));
}

void ShelfBase::Track(Tween tween) {
    // Finished tweens are cleared out on each addition, so the list doesn't grow with the number
    // of replenished objects.
    std::erase_if(activeTweens, [](const Tween& other) { return !other.IsActive(); });
    activeTweens.push_back(std::move(tween));
}

}
