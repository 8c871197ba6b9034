/*
 * Describes the fields of the conveyor game's config and of its per-challenge override, and
 * validates both. The two share one recipe check, which the override runs only when it brings
 * recipes of its own.
 */
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingConfig.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {
namespace {

// An empty list fails only the first check, as the loop then has nothing to visit. The tin matters
// because the game instantiates it for each recipe it spawns.
void ValidateRecipes(const MixingRecipe& inventory, const std::vector<MixingRecipe>& recipes, Validation& validation) {
    validation.Expect(!recipes.empty(), "it needs a recipe");
    for (const MixingRecipe& recipe : recipes) validation.Expect(bool(recipe.TinPrefab()), "each recipe needs a tin");
    validation.Expect(bool(inventory.Shelf().shelfType), "the inventory needs a shelf");
}

}

void ConveyorBeltMixingMiniGameConfig::Reflect(TypeBuilder<ConveyorBeltMixingMiniGameConfig>& type) {
    using Self = ConveyorBeltMixingMiniGameConfig;
    type.Base<MiniGameConfig>()
        .Field("conveyorSpeed", &Self::conveyorSpeed)
        .Field("flipDirection", &Self::flipDirection);
    type.Field("inventoryRecipe", &Self::inventoryRecipe).Field("recipes", &Self::recipes);
    type.Field("recipeLiquidGraceFraction", &Self::recipeLiquidGraceFraction)
        .Field("liquidOverfillGraceFraction", &Self::liquidOverfillGraceFraction);
    type.Field("mixingResultGenerators", &Self::mixingResultGenerators)
        .Field("enableUIFeedback", &Self::enableUIFeedback);
    type.Field("showMixFillFeedback", &Self::showMixFillFeedback);
}

// Each call makes a new storage, so results of separate runs don't share one.
std::shared_ptr<MiniGameStorageBase> ConveyorBeltMixingMiniGameConfig::CreateStorage() const {
    return std::make_shared<ConveyorBeltMixingStorage>();
}

void ConveyorBeltMixingMiniGameConfig::OnValidate(Validation& validation) {
    MiniGameConfig::OnValidate(validation);
    ValidateRecipes(inventoryRecipe, recipes, validation);
    // Both ends are allowed: the defaults 0.8 and 0.1 pass, as do 0 and 1, while 1.2 fails.
    for (const float fraction : {recipeLiquidGraceFraction, liquidOverfillGraceFraction})
        validation.Expect(fraction >= 0 && fraction <= 1, "a grace fraction lies within 0..1");
}

void ConveyorBeltMixingConfigOverride::Reflect(TypeBuilder<ConveyorBeltMixingConfigOverride>& type) {
    using Self = ConveyorBeltMixingConfigOverride;
    type.Base<MiniGameConfigOverrideBase>().Field("overrideRecipes", &Self::overrideRecipes);
    type.Field("inventoryRecipe", &Self::inventoryRecipe).Field("recipes", &Self::recipes);
    type.Field("overrideMixingResultGenerators", &Self::overrideMixingResultGenerators)
        .Field("mixingResultGenerators", &Self::mixingResultGenerators);
    type.Field("showMixFillFeedback", &Self::showMixFillFeedback);
}

void ConveyorBeltMixingConfigOverride::OnValidate(Validation& validation) {
    MiniGameConfigOverrideBase::OnValidate(validation);
    // Without the switch, the getters return the base config's inventory and recipes, so the
    // override's own may stay empty. With it, inventory and recipes are replaced together, and
    // both are checked.
    if (overrideRecipes) ValidateRecipes(inventoryRecipe, recipes, validation);
}

}
