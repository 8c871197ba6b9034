/*
 * Decides what a hard landing does to an ingredient. OnCollisionEnter filters the contacts and
 * finds the liquid volume that was hit, if there is one; Break then either opens the wrapper or
 * plays an effect and uses the ingredient up. Break can also be called directly, which skips the
 * filters but not the isUsed check.
 */
#include "game/minigames/mixing/use/MixingDissolveOnImpact.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/use/IngredientUnpackBehaviour.h"

namespace Corvane::Project {

void MixingDissolveOnImpact::Reflect(TypeBuilder<MixingDissolveOnImpact>& type) {
    using Self = MixingDissolveOnImpact;
    type.Base<Component>().Field("mixingIngredientObject", &Self::mixingIngredientObject).Required();
    type.Field("unpackBehaviour", &Self::unpackBehaviour).Field("breakImpulse", &Self::breakImpulse);
    type.Field("destroyOnAnyImpact", &Self::destroyOnAnyImpact).Field("impactParticle", &Self::impactParticle);
    type.Field("impactParticleInVolume", &Self::impactParticleInVolume);
}

void MixingDissolveOnImpact::OnCollisionEnter(const Collision& collision) {
    if (isUsed) return;
    // Ingredients do not break on one another. Ignoring the pair also stops these two colliders
    // from colliding again.
    if (collision.object->GetComponentInParent<MixingIngredientObject>())
        return Physics::IgnoreCollision(collision.ownCollider, collision.collider);
    if (Length(collision.impulse) < breakImpulse) return;

    Ref<DynamicLiquidVolume> volume = collision.object->GetComponentInParent<DynamicLiquidVolume>();
    if (!destroyOnAnyImpact) {
        const std::string& tag = collision.collider->Owner()->Tag();
        if (tag == "NeverBreakBreakable") return;
        // The ingredient still breaks, but as if outside a tin: it plays the other effect and adds
        // no liquid.
        if (tag == "IgnoreBreakableVolume") volume = nullptr;
    }
    Break(volume, collision.contacts.front().point);
}

void MixingDissolveOnImpact::Break(const Ref<DynamicLiquidVolume>& volume, Vector3 particlePosition) {
    if (isUsed) return;
    if (unpackBehaviour) {
        if (!unpackBehaviour->CanUse()) return;
        // Start and stop follow at once so that both hooks run and the behaviour is not left in
        // use. The isUsed flag stays false here, and CanUse blocks a second opening.
        unpackBehaviour->StartUsing(nullptr);
        unpackBehaviour->StopUsing();
        return;
    }

    if (const Ref<SceneObject>& effect = volume ? impactParticleInVolume : impactParticle)
        Instantiate(effect, particlePosition, {});
    const Ref<MixingIngredientBase> ingredient = mixingIngredientObject->IngredientConfig();
    if (ingredient->IsLiquid() && volume) {
        volume->PlaySplashSound();
        volume->AddVolume(ingredient->LiquidType(), ingredient->LiquidAmount(), 0);
    }
    // A liquid is used up even where there is no volume to receive it. A solid survives unless
    // destroyOnAnyImpact is set, and can play its effect again on the next hard hit.
    isUsed = ingredient->IsLiquid() || destroyOnAnyImpact;
    if (isUsed) Destroy(Owner());
}

}
