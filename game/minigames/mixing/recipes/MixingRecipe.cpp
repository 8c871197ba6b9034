/*
 * Totals what a layer's recipe asks for, and registers the fields that a config fills in. Both
 * totals walk the required items afresh on each call and reach them through the virtual
 * `RequiredItems`, so a recipe class that overrides it changes the totals as well.
 */
#include "game/minigames/mixing/recipes/MixingRecipe.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

namespace Corvane::Project {

void MixingRecipeBase::Reflect(TypeBuilder<MixingRecipeBase>& type) {
    type.Field("requiredItems", &MixingRecipeBase::requiredItems);
}

float MixingRecipeBase::GetRecipeVolume() const {
    float volume = 0;
    for (const IngredientAmount& item : RequiredItems()) {
        const Ref<MixingIngredientBase> ingredient = item.RecipeIngredient();
        // `LiquidAmount` is the volume of one unit, so 3 units of 0.5 add 1.5. Solids add nothing,
        // and a recipe without liquids has a volume of 0, which callers must not divide by.
        if (ingredient->IsLiquid()) volume += ingredient->LiquidAmount() * float(item.requiredAmount);
    }
    return volume;
}

int MixingRecipeBase::GetRequiredUnits(IngredientType kind) const {
    int units = 0;
    for (const IngredientAmount& item : RequiredItems()) {
        if (item.RecipeIngredient()->IngredientType() == kind) units += item.requiredAmount;
    }
    return units;
}

void MixingRecipe::Reflect(TypeBuilder<MixingRecipe>& type) {
    using Self = MixingRecipe;
    type.Base<MixingRecipeBase>().Field("tinPrefab", &Self::tinPrefab).Field("shelf", &Self::shelf);
    type.Field("spawnInterval", &Self::spawnInterval).Field("useColorMixingClipboard", &Self::useColorMixingClipboard);
    type.Field("targetColor", &Self::targetColor).Field("targetSprite", &Self::targetSprite);
    type.Field("colorMixingCorrectMaxDistance", &Self::colorMixingCorrectMaxDistance);
    type.Field("forceColorMixingSlider", &Self::forceColorMixingSlider);
    type.Field("useTextReference", &Self::useTextReference).Field("textReferenceTerm", &Self::textReferenceTerm);
}

}
