/*
 * Stands an ingredient at a random spot on its slot and plays a particle effect at an object's
 * position. PlaceObject turns the item, measures it through PlacementBox and then picks a position
 * where that box fits the slot's bounds. InitializeSpawnParticles has to run before
 * TriggerSpawnParticles has anything to play.
 */
#include "game/minigames/mixing/shelves/ShelfSlot.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "framework/core/scenes/SceneObjectExtensions.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"

namespace Corvane::Project {

void ShelfSlot::Reflect(TypeBuilder<ShelfSlot>& type) {
    type.Base<Component>().Field("bounds", &ShelfSlot::bounds).Field("minPlacementSize", &ShelfSlot::minPlacementSize);
    type.Field("randomAngle", &ShelfSlot::randomAngle).Field("inAnimationVector", &ShelfSlot::inAnimationVector);
    type.Field("outAnimationVector", &ShelfSlot::outAnimationVector)
        .Field("replenishDistance", &ShelfSlot::replenishDistance);
    type.Field("allowReplenish", &ShelfSlot::allowReplenish);
}

// Joins the world boxes of the solid colliders, and is empty if none has a usable size.
// minPlacementSize widens the first box about its centre, so that a thin item still claims some
// room.
std::optional<Bounds> ShelfSlot::PlacementBox(const MixingIngredientObject& shelfItem) const {
    std::optional<Bounds> box;
    for (const Ref<Collider>& collider : shelfItem.GetComponentsInChildren<Collider>()) {
        const Bounds part = collider->WorldBounds();
        if (collider->isTrigger || LengthSquared(part.size) < 0.00001f) continue;
        if (box)
            box->Encapsulate(part);
        else
            box = Bounds{part.center, glm::max(part.size, minPlacementSize)};
    }
    return box;
}

void ShelfSlot::PlaceObject(const Ref<MixingIngredientObject>& shelfItem) const {
    Random& random = Random::Shared();
    SceneObject& object = *shelfItem->Owner();
    shelfItem->SetAnimationVectors(inAnimationVector, outAnimationVector);
    object.SetRotation(object.Rotation() * AngleAxis(random.Range(-randomAngle, randomAngle), Axis::Up));

    // Measured after the turn, because world boxes change with the rotation. An item without a box
    // stays where it was, but already turned.
    std::optional<Bounds> box = PlacementBox(*shelfItem);
    if (!box) return Log::Error("Bounds could not be created make sure the collider setup is correct");
    // From here the box is relative to the item's own position. With the slot at x = 2, bounds
    // from -0.5 to 0.5 and a box from -0.1 to 0.1, the item's x falls between 1.6 and 2.4.
    box->center -= object.Position();
    const Vector3 min = Owner()->Position() + bounds.Min() - box->Min(),
                  max = Owner()->Position() + bounds.Max() - box->Max();
    object.SetPosition(Vector3{random.Range(min.x, max.x), min.y, random.Range(min.z, max.z)});
}

void ShelfSlot::InitializeSpawnParticles(const AssetReferenceGameObject& particlePrefab) {
    if (!particlePrefab) return;
    // The old effect goes first, so a slot holds one at most. An empty prefab leaves the old one
    // in place.
    if (spawnParticles) Destroy(spawnParticles->Owner());
    spawnParticles = Instantiate(particlePrefab.Get<ParticleSystem>(), Owner());
    ResetLocal(spawnParticles->Owner());
}

void ShelfSlot::TriggerSpawnParticles(const Ref<SceneObject>& transform) {
    if (!spawnParticles) return;
    spawnParticles->Owner()->SetPosition(transform->Position());
    spawnParticles->Play();
}

}
