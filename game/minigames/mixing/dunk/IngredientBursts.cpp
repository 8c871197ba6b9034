/*
 * Handles an ingredient that breaks open: its liquid passes into a nearby volume, or the object
 * bursts into an effect. Each of the two behaviours keeps a flag so that it goes off once. When a
 * liquid ingredient hits the tin, the falling behaviour calls Splash and afterwards Explode. The
 * particles are kept apart from the ingredient, so they can play on when it is gone.
 */
#include "game/minigames/mixing/dunk/IngredientBursts.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "game/Svc.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/mixing/dunk/IngredientFallingBehaviour.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"
#include "game/minigames/mixing/ingredients/IngredientEffects.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/use/IngredientUnpackBehaviour.h"

namespace Corvane::Project {
namespace {

// Limits how many colliders one splash looks through; a volume that comes later in the overlap
// list is not found.
constexpr size_t MaxSplashOverlaps = 64;

}

void IngredientSplashBehaviour::Reflect(TypeBuilder<IngredientSplashBehaviour>& type) {
    using Self = IngredientSplashBehaviour;
    type.Base<Component>().Field("splashRadius", &Self::splashRadius);
    type.Field("ingredientObject", &Self::ingredientObject)
        .Required()
        .Field("liquidVolume", &Self::liquidVolume)
        .Required();
    type.Field("splashParticleSystem", &Self::splashParticleSystem);
}

// Null when the ingredient object has no config.
Ref<LiquidType> IngredientSplashBehaviour::LiquidType() const {
    const Ref<MixingIngredientBase>& item = ingredientObject->IngredientConfig();
    return item ? item->LiquidType() : nullptr;
}

// Only a pourable ingredient fills its container from the config; for others the volume is left as
// it is.
void IngredientSplashBehaviour::OnStart() {
    if (const auto pourable = ingredientObject->IngredientConfig().As<PourableMixingIngredient>())
        liquidVolume->InitializeWithLiquid(pourable->LiquidAmount(), pourable->LiquidType(), 1);
}

// Both refusals are tested before anything changes, so a refused call has no effect. The flag is
// set ahead of the transfer, which makes any further call return false.
bool IngredientSplashBehaviour::Splash() {
    if (liquidVolume->IsEmpty() || hasSplashed) return false;
    hasSplashed = true;
    TransferLiquidToContiguousVolumesInstantly();
    ingredientObject->Animation()->SetIsEmptyAnimatorParameter(true);
    ingredientObject->Animation()->SetIsCrumbledAnimatorParameter(true);
    if (!splashParticleSystem) {
        const Ref<MixingIngredientBase>& item = ingredientObject->IngredientConfig();
        Log::Error(
            "Tried to do a splash for ingredient '{}' but it's missing. The effect may need to be assigned to the "
            "ingredient.",
            item ? item->RecipeIngredient()->Name() : std::string());
        return true;
    }
    // Detached so that the particles are not destroyed along with the ingredient, and told to
    // remove themselves, since they no longer have a parent to go with.
    splashParticleSystem->destroyWhenDone = true;
    splashParticleSystem->Owner()->SetParent(nullptr);
    splashParticleSystem->Play();
    SplashedEvent.Dispatch();
    return true;
}

// The first overlapping collider that sits under a DynamicLiquidVolume decides the target, and the
// rest are not looked at. The container is emptied whether or not there was a target, so a splash
// away from any volume loses its liquid.
void IngredientSplashBehaviour::TransferLiquidToContiguousVolumesInstantly() {
    Ref<DynamicLiquidVolume> target;
    const std::vector<Ref<Collider>> overlaps = Physics::OverlapSphere(Center(), splashRadius);
    for (const Ref<Collider>& collider : overlaps | std::views::take(MaxSplashOverlaps)) {
        if ((target = collider->GetComponentInParent<DynamicLiquidVolume>())) break;
    }
    if (target) {
        // Qualified because inside this class the plain name LiquidType means the method.
        const Ref<Project::LiquidType> type = LiquidType();
        float amount = 0;
        for (const LiquidAmount& held : liquidVolume->VolumeAmounts()) {
            if (held.liquidType == type) amount = held.currentVolume;
        }
        const auto dunk = Svc::GameController()->CurrentMiniGameInstance().As<MixingDunkMiniGame>();
        if (dunk) {
            // Passes on a fraction of what was held, plus a little so that the result lies just
            // above the product: 200 held at a fraction of 0.9 gives 180.001.
            amount = amount * dunk->Config()->RecipeLiquidGraceFraction() + 0.001f;
        } else {
            Log::Warning(
                "You are trying to use Mixing Dunk's splash effect in a different minigame. Keep in mind that it "
                "will not respect the liquid grace fraction. If you want liquids to be counted the same way you "
                "will have to refactor the splash liquid transfer code.");
        }
        target->AddVolume(type, amount, SPLASH_FORCE, Center(), liquidVolume);
    }
    liquidVolume->EmptyVolumes();
}

void IngredientExplodeBehaviour::Reflect(TypeBuilder<IngredientExplodeBehaviour>& type) {
    using Self = IngredientExplodeBehaviour;
    type.Base<Component>().Field("ingredientObject", &Self::ingredientObject).Required();
    type.Field("explosionParticleEffectPrefab", &Self::explosionParticleEffectPrefab)
        .Field("destroyOnExplode", &Self::destroyOnExplode);
    type.Field("muteIngredientAudioAfterExplode", &Self::muteIngredientAudioAfterExplode)
        .Field("explodeOnImpactWithTable", &Self::explodeOnImpactWithTable);
    type.Field("explodeSound", &Self::explodeSound);
}

void IngredientExplodeBehaviour::OnCreate() {
    if (!muteIngredientAudioAfterExplode) return;
    if (const auto unpack = GetComponent<IngredientUnpackBehaviour>()) unpack->SetMuteUnpackedIngredientAudio(true);
}

// The exchange sets the flag and returns its old value, so a second call, say from another
// contact, ends at once.
void IngredientExplodeBehaviour::Explode() {
    if (std::exchange(didExplode, true)) return;
    if (!explosionParticleEffectPrefab) {
        Log::Error("Tried to explode ingredient '{}' but it did not have an explosion effect assigned.",
                   Owner()->Name());
    } else {
        // The effect is made without the ingredient as its parent, and the sound is played on the
        // effect, because the ingredient may be destroyed a few lines further on.
        const Ref<SceneObject> effect = Instantiate(explosionParticleEffectPrefab, Owner()->Position(), Quaternion());
        const Ref<MixingIngredientBase>& item = ingredientObject->IngredientConfig();
        if (item && item->LiquidType()) {
            for (const auto& colorizable : effect->GetComponentsInChildren<SpawnedColorizableParticles>())
                colorizable->Colorize(item->LiquidType()->DisplayColor());
        }
        for (const auto& particles : effect->GetComponentsInChildren<ParticleSystem>()) {
            particles->destroyWhenDone = true;
            particles->Play();
        }
        explodeSound.Play(effect);
    }
    if (destroyOnExplode) {
        // It is gone at the end of the frame; until then a tin must not count it as lying inside.
        ingredientObject->PhysicsBody()->EnableColliders(false);
        return Destroy(ingredientObject->Owner());
    }
    // An ingredient that stays becomes an ordinary body again. The dunk effect has to be let go
    // first, as the falling behaviour's OnDestroy does not do it; removing the behaviour then
    // brings back gravity and drag.
    if (const auto falling = GetComponent<IngredientFallingBehaviour>()) {
        falling->StopDunkEffect();
        Destroy(falling);
    }
    if (muteIngredientAudioAfterExplode) ingredientObject->SetAudioMuted(true);
}

}
