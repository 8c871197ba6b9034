/*
 * Carries the state of a tin into its layer's record. Measuring overwrites amounts, ratios and
 * colour, so it can be repeated while the layer is open. Recording the contents appends to the
 * record, so a second call for the same layer would count everything twice.
 */
#include "game/minigames/mixing/results/TinMeasurement.h"

#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/recipes/MixingRecipe.h"
#include "game/minigames/mixing/results/MixingResult.h"

namespace Corvane::Project {

bool MeasureTin(MixingResult& result, const MixingRecipeBase& recipe, const DynamicLiquidVolume& volume) {
    bool changed = false;
    int completedLiquids = 0, completedSolids = 0;
    for (int i = 0; i < std::ssize(recipe.RequiredItems()); ++i) {
        const IngredientAmount& item = recipe.RequiredItems()[i];
        const Ref<MixingIngredientBase> ingredient = item.RecipeIngredient();
        const int amount = volume.GetIngredientAmount(ingredient, result.GraceFraction());
        changed |= result.SetIngredientAmount(i, amount);
        // The record keeps the full amount, but the completion totals take no more than was asked
        // for. With 5 pieces of a required 3, only 3 count, so a surplus of one ingredient can't
        // hide the lack of another.
        changed |= result.SetIngredientCompletionState(i, amount >= item.requiredAmount);
        (ingredient->IsLiquid() ? completedLiquids : completedSolids) += std::min(amount, item.requiredAmount);
    }

    const int solids = int(volume.SolidIngredientsInVolume().size());
    const int requiredSolids = recipe.GetRequiredUnits(IngredientType::Solid);
    const float recipeVolume = recipe.GetRecipeVolume();
    result.SetSolidCount(solids);
    result.SetCompletionRatios(recipe.GetRequiredUnits(IngredientType::Liquid), requiredSolids, completedLiquids,
                               completedSolids);
    // A recipe without solids gives 1 whatever lies in the tin, which also avoids dividing by
    // zero.
    result.SetSolidsFillRatio(requiredSolids == 0 ? 1 : float(solids) / float(requiredSolids));
    result.SetFillRatio(Approximately(recipeVolume, 0) ? 1 : volume.CurrentVolume() / recipeVolume);
    // Without a surface the record keeps the colour it had.
    if (volume.Surface()) result.SetColor(volume.Surface()->CurrentColor());
    return changed;
}

void RecordTinContents(MixingResult& result, const DynamicLiquidVolume& volume) {
    for (const Ref<MixingIngredientObject>& solid : volume.SolidIngredientsInVolume()) {
        if (solid) result.AddSolid(solid->IngredientConfig());
    }
    for (const LiquidAmount& liquid : volume.VolumeAmounts()) result.AddLiquid(liquid);
}

}
