#pragma once

#include "game/minigames/core/configs/MiniGameConfig.h"
#include "game/minigames/mixing/generators/MixingResultGenerator.h"
#include "game/minigames/mixing/recipes/MixingRecipe.h"

namespace Corvane::Project {

/// How strictly a tin judges what is put in. The fractions are of one unit of a liquid.
class IRecipeFeedbackConfig {
public:
    virtual ~IRecipeFeedbackConfig() = default;
    /// This much passes for a whole unit.
    virtual float RecipeLiquidGraceFraction() const = 0;
    /// This much more than the recipe asks for is not yet too much.
    virtual float LiquidOverfillGraceFraction() const = 0;
    virtual bool ShowMixFillFeedback() const = 0;
};

/// What the storage needs of the config of any game that mixes in tins.
class IMixingIngredientsMiniGameConfig : public virtual IMiniGameConfig, public virtual IRecipeFeedbackConfig {
public:
    /// One for each layer; at least one.
    virtual std::vector<Ref<const IMixingRecipe>> LayerRecipes() const = 0;
    virtual const std::vector<Ref<MixingResultGenerator>>& GetMixingResultGenerators() const = 0;
};

/// Handles to recipes that are held by value.
template <class Recipe> std::vector<Ref<const IMixingRecipe>> AsLayerRecipes(const std::vector<Recipe>& recipes) {
    std::vector<Ref<const IMixingRecipe>> handles;
    for (const Recipe& recipe : recipes) handles.emplace_back(&recipe);
    return handles;
}

}
