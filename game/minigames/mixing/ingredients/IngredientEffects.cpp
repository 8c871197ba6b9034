/*
 * Ties particle effects to liquids. Two of the components copy a colour into the start colour of
 * their particle systems: one takes it from the ingredient's liquid when it starts, the other
 * waits for a caller to hand it over. The third listens for poured liquid, keeps a running amount
 * that drains over time, and turns that amount into an emission rate each frame.
 */
#include "game/minigames/mixing/ingredients/IngredientEffects.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/pouring/MixingEvents.h"

namespace Corvane::Project {

void IngredientColorizable::Reflect(TypeBuilder<IngredientColorizable>& type) {
    using Self = IngredientColorizable;
    type.Base<Component>().Field("ingredientObject", &Self::ingredientObject).Required();
    type.Field("particleSystems", &Self::particleSystems).Field("bottleRenderer", &Self::bottleRenderer);
}

void IngredientColorizable::OnStart() {
    // The config arrives through Initialize, which GetIngredientInstance calls once Instantiate
    // has returned, so this has to run later than that. Solids and objects without a config keep
    // the colours they have.
    const Ref<MixingIngredientBase>& ingredient = ingredientObject->IngredientConfig();
    if (!ingredient || !ingredient->IsLiquid()) return;
    const Color color = ingredient->LiquidType()->DisplayColor();
    if (bottleRenderer) bottleRenderer->properties.SetColor("_BaseColor", color);
    for (const Ref<ParticleSystem>& particles : particleSystems) particles->startColor = color;
}

void SpawnedColorizableParticles::Reflect(TypeBuilder<SpawnedColorizableParticles>& type) {
    type.Base<Component>().Field("particleSystems", &SpawnedColorizableParticles::particleSystems).Shorthand();
}

void SpawnedColorizableParticles::Colorize(Color color) {
    for (const Ref<ParticleSystem>& particles : particleSystems) particles->startColor = color;
}

void MixingEmissionFeedback::Reflect(TypeBuilder<MixingEmissionFeedback>& type) {
    using Self = MixingEmissionFeedback;
    type.Base<Component>().Field("liquidType", &Self::liquidType).Required();
    type.Field("fullStrengthLiquidAmount", &Self::fullStrengthLiquidAmount);
    type.Field("trackedLiquidReductionPerSecond", &Self::trackedLiquidReductionPerSecond);
    type.Field("particleSystem", &Self::particleSystem).Required();
}

void MixingEmissionFeedback::OnCreate() {
    liquidPoured = MixingEvents::OnLiquidPouredEvent() += {this, &MixingEmissionFeedback::OnLiquidPoured};
}

void MixingEmissionFeedback::OnDestroy() {
    liquidPoured.Reset();
}

void MixingEmissionFeedback::OnLiquidPoured(Ref<LiquidType> type, float amount) {
    if (type == liquidType) liquidAmount += amount;
}

void MixingEmissionFeedback::OnUpdate() {
    // The amount isn't capped at full strength, only the rate is. With the defaults, 250 left
    // gives a rate of 0.5, while 1000 poured at once holds the rate at 1 for ten seconds before it
    // thins.
    liquidAmount = std::max(0.0f, liquidAmount - Time::Delta() * trackedLiquidReductionPerSecond);
    particleSystem->rateMultiplier = Clamp01(liquidAmount / fullStrengthLiquidAmount);
}

}
