#pragma once

#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/mixing/recipes/MixingConfigs.h"
#include "game/minigames/mixing/results/MixingIngredientsStorage.h"

namespace Corvane::Project {

/// The conveyor game's settings. Each recipe is a tin, and the inventory is what the shelf offers throughout.
class IConveyorBeltMixingConfig : public IMixingIngredientsMiniGameConfig {
public:
    /// Of the belt, in units a second.
    virtual float ConveyorSpeed() const = 0;
    /// Turns belt and oven round, so that the tins run to the left.
    virtual bool FlipDirection() const = 0;
    /// Its required items are the ingredients on offer, and its shelf where they stand.
    virtual const MixingRecipe& InventoryRecipe() const = 0;
    virtual const std::vector<MixingRecipe>& Recipes() const = 0;
    /// The "perfect" and "oops" prompts and the overspill mark. Off unless the config turns them on.
    virtual bool EnableUIFeedback() const = 0;

    std::vector<Ref<const IMixingRecipe>> LayerRecipes() const final { return AsLayerRecipes(Recipes()); }
};

class ConveyorBeltMixingMiniGameConfig : public MiniGameConfig, public IConveyorBeltMixingConfig {
public:
    static void Reflect(TypeBuilder<ConveyorBeltMixingMiniGameConfig>& type);

    float ConveyorSpeed() const override { return conveyorSpeed; }
    bool FlipDirection() const override { return flipDirection; }
    const MixingRecipe& InventoryRecipe() const override { return inventoryRecipe; }
    const std::vector<MixingRecipe>& Recipes() const override { return recipes; }
    bool EnableUIFeedback() const override { return enableUIFeedback; }
    float RecipeLiquidGraceFraction() const override { return recipeLiquidGraceFraction; }
    float LiquidOverfillGraceFraction() const override { return liquidOverfillGraceFraction; }
    bool ShowMixFillFeedback() const override { return showMixFillFeedback; }
    const std::vector<Ref<MixingResultGenerator>>& GetMixingResultGenerators() const override {
        return mixingResultGenerators;
    }
    std::optional<float> MaximumGameTime() const override { return {}; }
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;

private:
    void OnValidate(Validation& validation) override;

    float conveyorSpeed = 0.2f;
    bool flipDirection = false;
    MixingRecipe inventoryRecipe;
    std::vector<MixingRecipe> recipes;
    float recipeLiquidGraceFraction = 0.8f, liquidOverfillGraceFraction = 0.1f;
    std::vector<Ref<MixingResultGenerator>> mixingResultGenerators;
    bool enableUIFeedback = false, showMixFillFeedback = true;
};

/// One challenge's tins and generators on the conveyor.
class ConveyorBeltMixingConfigOverride : public MiniGameConfigOverride<ConveyorBeltMixingMiniGameConfig>,
                                         public IConveyorBeltMixingConfig {
public:
    static void Reflect(TypeBuilder<ConveyorBeltMixingConfigOverride>& type);

    float ConveyorSpeed() const override { return BaseConfig()->ConveyorSpeed(); }
    bool FlipDirection() const override { return BaseConfig()->FlipDirection(); }
    const MixingRecipe& InventoryRecipe() const override {
        return overrideRecipes ? inventoryRecipe : BaseConfig()->InventoryRecipe();
    }
    const std::vector<MixingRecipe>& Recipes() const override {
        return overrideRecipes ? recipes : BaseConfig()->Recipes();
    }
    bool EnableUIFeedback() const override { return BaseConfig()->EnableUIFeedback(); }
    float RecipeLiquidGraceFraction() const override { return BaseConfig()->RecipeLiquidGraceFraction(); }
    float LiquidOverfillGraceFraction() const override { return BaseConfig()->LiquidOverfillGraceFraction(); }
    /// Always its own.
    bool ShowMixFillFeedback() const override { return showMixFillFeedback; }
    const std::vector<Ref<MixingResultGenerator>>& GetMixingResultGenerators() const override {
        return overrideMixingResultGenerators ? mixingResultGenerators : BaseConfig()->GetMixingResultGenerators();
    }

private:
    void OnValidate(Validation& validation) override;

    bool overrideRecipes = false;
    MixingRecipe inventoryRecipe;
    std::vector<MixingRecipe> recipes;
    bool overrideMixingResultGenerators = false;
    std::vector<Ref<MixingResultGenerator>> mixingResultGenerators;
    bool showMixFillFeedback = true;
};

/// The generators are those of the config that the step names.
class ConveyorBeltMixingStorage : public MixingIngredientsStorage {};

}
