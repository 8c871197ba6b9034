#pragma once

#include "engine/physics/Contacts.h"
#include "engine/scene/Component.h"

namespace Corvane::Project {

class DynamicLiquidVolume;
class IngredientUnpackBehaviour;
class MixingIngredientObject;

/// Breaks an ingredient that lands hard or falls into a tin: a packed one comes open, and a liquid one runs into the
/// mix.
class MixingDissolveOnImpact : public Component, public IContactListener {
public:
    static void Reflect(TypeBuilder<MixingDissolveOnImpact>& type);

    /// `volume` is empty outside a tin.
    void Break(const Ref<DynamicLiquidVolume>& volume, Vector3 particlePosition);

private:
    void OnCollisionEnter(const Collision& collision) override;

    Ref<MixingIngredientObject> mixingIngredientObject;
    Ref<IngredientUnpackBehaviour> unpackBehaviour;
    float breakImpulse = 1;
    /// Also uses up a solid, and pays no heed to the tags of what it hits.
    bool destroyOnAnyImpact = false;
    Ref<SceneObject> impactParticle, impactParticleInVolume;

    bool isUsed = false;
};

}
