#pragma once

#include "engine/scene/Component.h"
#include "framework/assets/AssetReference.h"

namespace Corvane::Engine {
class ParticleSystem;
}

namespace Corvane::Project {

class MixingIngredientObject;

/// The place of one ingredient on a shelf.
class ShelfSlot : public Component {
public:
    static void Reflect(TypeBuilder<ShelfSlot>& type);

    /// Stands it on the slot's floor, at a random spot and a little turned.
    void PlaceObject(const Ref<MixingIngredientObject>& shelfItem) const;
    bool AllowReplenish() const { return allowReplenish; }
    bool CanReplenishAtDistance(float distance) const { return allowReplenish && distance > replenishDistance; }

    void InitializeSpawnParticles(const AssetReferenceGameObject& particlePrefab);
    void TriggerSpawnParticles(const Ref<SceneObject>& transform);

private:
    std::optional<Bounds> PlacementBox(const MixingIngredientObject& shelfItem) const;

    /// From the slot's position, along the world's axes.
    Bounds bounds;
    Vector3 minPlacementSize;
    float randomAngle = 5;
    Vector3 inAnimationVector{-3, 0, 0}, outAnimationVector{3, 0, 0};
    float replenishDistance = 0;
    bool allowReplenish = false;

    Ref<ParticleSystem> spawnParticles;
};

}
