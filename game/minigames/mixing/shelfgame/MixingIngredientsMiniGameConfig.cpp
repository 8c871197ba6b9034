/*
 * Loads and checks the shelf game's settings, both the full config and the override that can
 * replace parts of it. On loading, each recipe in the list is told whether to use its text
 * reference, which follows from the clipboard behaviour. Validation asks for at least one recipe,
 * and for a tin and a shelf in each. The override does both only for a recipe list of its own,
 * since otherwise the base config's list is used.
 */
#include "game/minigames/mixing/shelfgame/MixingIngredientsMiniGameConfig.h"

#include "engine/core/Reflection.h"
#include "game/minigames/mixing/results/MixingIngredientsStorage.h"

namespace Corvane::Project {
namespace {

// Writes the flag for both outcomes, so a recipe that was saved with the other setting is
// corrected too.
void ChooseTextReferences(std::vector<MixingRecipe>& recipes, ClipboardBehaviour behaviour) {
    for (MixingRecipe& recipe : recipes) recipe.SetUseTextReference(behaviour == ClipboardBehaviour::TextOverride);
}

// An empty list fails only the first check, as the loop then has nothing to look at.
void ValidateRecipes(const std::vector<MixingRecipe>& recipes, Validation& validation) {
    validation.Expect(!recipes.empty(), "it needs a recipe");
    for (const MixingRecipe& recipe : recipes) {
        validation.Expect(recipe.TinPrefab() && recipe.Shelf().shelfType, "each recipe needs a tin and a shelf");
    }
}

}

void MixingIngredientsMiniGameConfig::Reflect(TypeBuilder<MixingIngredientsMiniGameConfig>& type) {
    using Self = MixingIngredientsMiniGameConfig;
    type.Base<MiniGameConfig>().Field("recipeLiquidGraceFraction", &Self::recipeLiquidGraceFraction);
    type.Field("liquidOverfillGraceFraction", &Self::liquidOverfillGraceFraction)
        .Field("showMixFillFeedback", &Self::showMixFillFeedback);
    type.Field("mixingResultGenerators", &Self::mixingResultGenerators).Field("recipes", &Self::recipes);
}

std::shared_ptr<MiniGameStorageBase> MixingIngredientsMiniGameConfig::CreateStorage() const {
    return std::make_shared<MixingIngredientsStorage>();
}

void MixingIngredientsMiniGameConfig::OnAfterLoad() {
    MiniGameConfig::OnAfterLoad();
    ChooseTextReferences(recipes, GetClipboardBehaviour());
}

void MixingIngredientsMiniGameConfig::OnValidate(Validation& validation) {
    MiniGameConfig::OnValidate(validation);
    ValidateRecipes(recipes, validation);
}

void MixingConfigOverride::Reflect(TypeBuilder<MixingConfigOverride>& type) {
    using Self = MixingConfigOverride;
    type.Base<MiniGameConfigOverrideBase>().Field("overrideMixingResultGenerators",
                                                  &Self::overrideMixingResultGenerators);
    type.Field("mixingResultGenerators", &Self::mixingResultGenerators)
        .Field("overrideRecipes", &Self::overrideRecipes);
    type.Field("recipes", &Self::recipes).Field("showMixFillFeedback", &Self::showMixFillFeedback);
}

void MixingConfigOverride::OnLoad() {
    // With the switch off, `Recipes()` hands out the base config's list, which was marked when
    // that config loaded. Without a base config nothing is marked.
    if (overrideRecipes && BaseConfig()) ChooseTextReferences(recipes, GetClipboardBehaviour());
}

void MixingConfigOverride::OnValidate(Validation& validation) {
    MiniGameConfigOverrideBase::OnValidate(validation);
    // While the switch is off the override's own list is not used, so it may stay empty or half
    // filled.
    if (overrideRecipes) ValidateRecipes(recipes, validation);
}

}
