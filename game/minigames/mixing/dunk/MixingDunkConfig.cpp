/*
 * Registers the dunk game's settings, checks them, and prepares the recipes once they are loaded.
 * The base config and a challenge's override share two helpers: one sets each recipe's text flag
 * from the clipboard behaviour, the other checks a recipe list. The override applies them to its
 * own recipes only when these are switched on, since its getter otherwise returns the base
 * config's list. The game reads either config through IMixingDunkConfig.
 */
#include "game/minigames/mixing/dunk/MixingDunkConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

namespace Corvane::Project {
namespace {

// Writes the flag both ways, so a useTextReference value loaded with a recipe does not survive:
// TextOverride gives true, any other behaviour false. The list is taken by reference because the
// flag must stay in the stored recipes.
void ChooseTextReferences(std::vector<MixingDunkRecipe>& recipes, ClipboardBehaviour behaviour) {
    for (MixingDunkRecipe& recipe : recipes) recipe.SetUseTextReference(behaviour == ClipboardBehaviour::TextOverride);
}

// The game's StartNextRecipe relies on both rules: it instantiates the tin without a check of its
// own, and with an empty list it would find no recipe and finish at once.
void ValidateRecipes(const std::vector<MixingDunkRecipe>& recipes, Validation& validation) {
    validation.Expect(!recipes.empty(), "it needs a recipe");
    for (const MixingDunkRecipe& recipe : recipes)
        validation.Expect(recipe.TinPrefab().IsValid(), "each recipe needs a tin");
}

}

void SpawnWaveConfig::Reflect(TypeBuilder<SpawnWaveConfig>& type) {
    type.Field("intervalMin", &SpawnWaveConfig::intervalMin).Field("intervalMax", &SpawnWaveConfig::intervalMax);
    type.Field("amountMin", &SpawnWaveConfig::amountMin).Field("amountMax", &SpawnWaveConfig::amountMax);
}

void MixingDunkRecipe::Reflect(TypeBuilder<MixingDunkRecipe>& type) {
    using Self = MixingDunkRecipe;
    type.Base<MixingRecipeBase>().Field("useColorMixingClipboard", &Self::useColorMixingClipboard);
    type.Field("targetColor", &Self::targetColor).Field("targetSprite", &Self::targetSprite);
    type.Field("forceColorMixingSlider", &Self::forceColorMixingSlider)
        .Field("useTextReference", &Self::useTextReference);
    type.Field("textReferenceTerm", &Self::textReferenceTerm).Field("tinPrefab", &Self::tinPrefab);
}

void MixingDunkMiniGameConfig::Reflect(TypeBuilder<MixingDunkMiniGameConfig>& type) {
    using Self = MixingDunkMiniGameConfig;
    type.Base<MiniGameConfig>().Field("launcherConfiguration", &Self::launcherConfiguration);
    type.Field("recipeLiquidGraceFraction", &Self::recipeLiquidGraceFraction)
        .Field("liquidOverfillGraceFraction", &Self::liquidOverfillGraceFraction);
    type.Field("showMixFillFeedback", &Self::showMixFillFeedback)
        .Field("spawnCurrentlyNeededIngredientPercentage", &Self::spawnCurrentlyNeededIngredientPercentage);
    type.Field("ingredientCommonPool", &Self::ingredientCommonPool).Field("spawnWaveConfig", &Self::spawnWaveConfig);
    type.Field("fallAcceleration", &Self::fallAcceleration)
        .Field("mixingResultGenerators", &Self::mixingResultGenerators);
    type.Field("recipes", &Self::recipes).Field("swipedIngredientTrail", &Self::swipedIngredientTrail);
    type.Field("dunkedIngredientParticles", &Self::dunkedIngredientParticles);
}

// Makes a new record on each call. The record reads its generators through IMixingDunkConfig, so
// it works with the base config and with an override.
std::shared_ptr<MiniGameStorageBase> MixingDunkMiniGameConfig::CreateStorage() const {
    return std::make_shared<MixingDunkStorage>();
}

void MixingDunkMiniGameConfig::OnAfterLoad() {
    MiniGameConfig::OnAfterLoad();
    ChooseTextReferences(recipes, GetClipboardBehaviour());
}

void MixingDunkMiniGameConfig::OnValidate(Validation& validation) {
    MiniGameConfig::OnValidate(validation);
    ValidateRecipes(recipes, validation);
    validation.Expect(!ingredientCommonPool.empty(), "its ingredientCommonPool must not be empty");
    // Equal bounds are allowed: 1 to 4 and 2 to 2 pass, while 4 to 1 and -1 to 4 fail. The amounts
    // are not checked here, as an empty range gives its lower end.
    validation.Expect(spawnWaveConfig.intervalMin >= 0 && spawnWaveConfig.intervalMin <= spawnWaveConfig.intervalMax,
                      "the wave interval must run from 0 or more up");
}

void MixingDunkConfigOverride::Reflect(TypeBuilder<MixingDunkConfigOverride>& type) {
    using Self = MixingDunkConfigOverride;
    type.Base<MiniGameConfigOverrideBase>().Field("overrideRecipes", &Self::overrideRecipes);
    type.Field("recipeList", &Self::recipeList).Field("overrideGenerators", &Self::overrideGenerators);
    type.Field("generatorList", &Self::generatorList)
        .Field("overrideIngredientCommonPool", &Self::overrideIngredientCommonPool);
    type.Field("ingredientCommonPool", &Self::ingredientCommonPool)
        .Field("showMixFillFeedback", &Self::showMixFillFeedback);
}

void MixingDunkConfigOverride::OnLoad() {
    // With overrideRecipes off, Recipes() returns the base config's list, whose flags are set by
    // that config's own OnAfterLoad, so recipeList can stay as it was loaded.
    if (overrideRecipes && BaseConfig()) ChooseTextReferences(recipeList, GetClipboardBehaviour());
}

void MixingDunkConfigOverride::OnValidate(Validation& validation) {
    MiniGameConfigOverrideBase::OnValidate(validation);
    if (overrideRecipes) ValidateRecipes(recipeList, validation);
    // With the switch off an empty pool is fine, because IngredientCommonPool() then returns the
    // base config's.
    if (overrideIngredientCommonPool)
        validation.Expect(!ingredientCommonPool.empty(), "its ingredientCommonPool must not be empty");
}

}
