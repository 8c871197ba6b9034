/*
 * Gives the shelf game one view of its settings, whether they come from a full config or from an
 * override laid over one. The game reads through the interface; the override answers from its own
 * fields where a switch is on and passes the question to its base config where it is off.
 */
#pragma once

#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/mixing/recipes/MixingConfigs.h"

namespace Corvane::Project {

/// The shelf game's settings.
class IMixingIngredientsConfig : public IMixingIngredientsMiniGameConfig {
public:
    virtual const std::vector<MixingRecipe>& Recipes() const = 0;
    // Derived from `Recipes()` and final, so an override that swaps the recipes changes the layers
    // with them and the two can't disagree.
    std::vector<Ref<const IMixingRecipe>> LayerRecipes() const final { return AsLayerRecipes(Recipes()); }
};

class MixingIngredientsMiniGameConfig : public MiniGameConfig, public IMixingIngredientsConfig {
public:
    static void Reflect(TypeBuilder<MixingIngredientsMiniGameConfig>& type);

    float RecipeLiquidGraceFraction() const override { return recipeLiquidGraceFraction; }
    float LiquidOverfillGraceFraction() const override { return liquidOverfillGraceFraction; }
    bool ShowMixFillFeedback() const override { return showMixFillFeedback; }
    const std::vector<Ref<MixingResultGenerator>>& GetMixingResultGenerators() const override {
        return mixingResultGenerators;
    }
    const std::vector<MixingRecipe>& Recipes() const override { return recipes; }
    // Empty means that this config names no maximum.
    std::optional<float> MaximumGameTime() const override { return {}; }
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;

private:
    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;

    float recipeLiquidGraceFraction = 0.8f, liquidOverfillGraceFraction = 0.1f;
    bool showMixFillFeedback = true;
    std::vector<Ref<MixingResultGenerator>> mixingResultGenerators;
    std::vector<MixingRecipe> recipes;
};

class MixingConfigOverride : public MiniGameConfigOverride<MixingIngredientsMiniGameConfig>,
                             public IMixingIngredientsConfig {
public:
    static void Reflect(TypeBuilder<MixingConfigOverride>& type);

    // Has no field here, so the base config must be set before this is read.
    float RecipeLiquidGraceFraction() const override { return BaseConfig()->RecipeLiquidGraceFraction(); }
    float LiquidOverfillGraceFraction() const override { return BaseConfig()->LiquidOverfillGraceFraction(); }
    /// Always its own.
    bool ShowMixFillFeedback() const override { return showMixFillFeedback; }
    // The reference points into this object or into the base config, depending on the switch, so
    // it must not outlive either.
    const std::vector<Ref<MixingResultGenerator>>& GetMixingResultGenerators() const override {
        return overrideMixingResultGenerators ? mixingResultGenerators : BaseConfig()->GetMixingResultGenerators();
    }
    const std::vector<MixingRecipe>& Recipes() const override {
        return overrideRecipes ? recipes : BaseConfig()->Recipes();
    }

private:
    void OnLoad() override;
    void OnValidate(Validation& validation) override;

    // The switch decides, not the list's content: when it is on and the list is empty, the result
    // is an empty list and not the base config's.
    bool overrideMixingResultGenerators = false;
    std::vector<Ref<MixingResultGenerator>> mixingResultGenerators;
    bool overrideRecipes = false;
    std::vector<MixingRecipe> recipes;
    // No switch goes with this field. Left at its default, it turns the feedback on even where the
    // base config has it off.
    bool showMixFillFeedback = true;
};

}
