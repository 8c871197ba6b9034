#pragma once

#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/mixing/recipes/MixingConfigs.h"
#include "game/minigames/mixing/results/MixingIngredientsStorage.h"

namespace Corvane::Project {

/// Which set of launchers sends the ingredients: children of the spawner's launcher container, in this order.
enum class IngredientLauncherConfiguration { LeftAndRight, LeftOnly, Falling };

/// How often ingredients come, and how many at a time. The game changes only its own copy.
class SpawnWaveConfig : public Object {
public:
    static void Reflect(TypeBuilder<SpawnWaveConfig>& type);

    /// Seconds between waves, both included.
    float intervalMin = 1, intervalMax = 4;
    /// Ingredients in a wave, the upper one excluded. An empty range gives its lower end.
    int amountMin = 1, amountMax = 3;
};

/// One layer of the dunk game.
class MixingDunkRecipe : public MixingRecipeBase, public IMixingRecipe {
public:
    static void Reflect(TypeBuilder<MixingDunkRecipe>& type);

    const std::vector<IngredientAmount>& RequiredItems() const override { return MixingRecipeBase::RequiredItems(); }
    const AssetReferenceGameObject& TinPrefab() const { return tinPrefab; }
    bool UseColorMixingClipboard() const override { return useColorMixingClipboard; }
    Color TargetColor() const override { return targetColor; }
    Ref<Sprite> TargetSprite() const override { return targetSprite; }
    bool ForceColorMixingSlider() const override { return forceColorMixingSlider; }
    /// The clipboard shows a text in place of the list. The config decides this.
    bool UseTextReference() const { return useTextReference; }
    void SetUseTextReference(bool value) { useTextReference = value; }
    const Term& TextReferenceTerm() const { return textReferenceTerm; }

private:
    bool useColorMixingClipboard = false;
    Color targetColor = Color::Clear;
    Ref<Sprite> targetSprite;
    bool forceColorMixingSlider = false;
    bool useTextReference = false;
    Term textReferenceTerm;
    AssetReferenceGameObject tinPrefab;
};

/// The dunk game's settings.
class IMixingDunkConfig : public IMixingIngredientsMiniGameConfig {
public:
    virtual IngredientLauncherConfiguration LauncherConfiguration() const = 0;
    /// The chance, in percent, that an ingredient that need not be a wanted one is one all the same.
    virtual float SpawnCurrentlyNeededIngredientPercentage() const = 0;
    /// What else may fly by. Never empty.
    virtual const std::vector<Ref<MixingIngredientBase>>& IngredientCommonPool() const = 0;
    virtual const SpawnWaveConfig& SpawnConfig() const = 0;
    /// Units a second squared.
    virtual float FallAcceleration() const = 0;
    virtual const std::vector<MixingDunkRecipe>& Recipes() const = 0;
    virtual const AssetReferenceGameObject& SwipedIngredientTrail() const = 0;
    virtual const AssetReferenceGameObject& DunkedIngredientParticles() const = 0;

    std::vector<Ref<const IMixingRecipe>> LayerRecipes() const final { return AsLayerRecipes(Recipes()); }
};

class MixingDunkMiniGameConfig : public MiniGameConfig, public IMixingDunkConfig {
public:
    static void Reflect(TypeBuilder<MixingDunkMiniGameConfig>& type);

    IngredientLauncherConfiguration LauncherConfiguration() const override { return launcherConfiguration; }
    float RecipeLiquidGraceFraction() const override { return recipeLiquidGraceFraction; }
    float LiquidOverfillGraceFraction() const override { return liquidOverfillGraceFraction; }
    bool ShowMixFillFeedback() const override { return showMixFillFeedback; }
    float SpawnCurrentlyNeededIngredientPercentage() const override { return spawnCurrentlyNeededIngredientPercentage; }
    const std::vector<Ref<MixingIngredientBase>>& IngredientCommonPool() const override { return ingredientCommonPool; }
    const SpawnWaveConfig& SpawnConfig() const override { return spawnWaveConfig; }
    float FallAcceleration() const override { return fallAcceleration; }
    const std::vector<Ref<MixingResultGenerator>>& GetMixingResultGenerators() const override {
        return mixingResultGenerators;
    }
    const std::vector<MixingDunkRecipe>& Recipes() const override { return recipes; }
    const AssetReferenceGameObject& SwipedIngredientTrail() const override { return swipedIngredientTrail; }
    const AssetReferenceGameObject& DunkedIngredientParticles() const override { return dunkedIngredientParticles; }
    std::optional<float> MaximumGameTime() const override { return {}; }
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;

private:
    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;

    IngredientLauncherConfiguration launcherConfiguration = IngredientLauncherConfiguration::LeftOnly;
    float recipeLiquidGraceFraction = 0.8f, liquidOverfillGraceFraction = 0.1f;
    bool showMixFillFeedback = true;
    float spawnCurrentlyNeededIngredientPercentage = 50;
    std::vector<Ref<MixingIngredientBase>> ingredientCommonPool;
    SpawnWaveConfig spawnWaveConfig;
    float fallAcceleration = 0.5f;
    std::vector<Ref<MixingResultGenerator>> mixingResultGenerators;
    std::vector<MixingDunkRecipe> recipes;
    AssetReferenceGameObject swipedIngredientTrail, dunkedIngredientParticles;
};

/// A challenge's own recipes, generators and common pool. It also answers for steps whose results are made without
/// play.
class MixingDunkConfigOverride : public MiniGameConfigOverride<MixingDunkMiniGameConfig>, public IMixingDunkConfig {
public:
    static void Reflect(TypeBuilder<MixingDunkConfigOverride>& type);

    IngredientLauncherConfiguration LauncherConfiguration() const override {
        return BaseConfig()->LauncherConfiguration();
    }
    float RecipeLiquidGraceFraction() const override { return BaseConfig()->RecipeLiquidGraceFraction(); }
    float LiquidOverfillGraceFraction() const override { return BaseConfig()->LiquidOverfillGraceFraction(); }
    /// Always its own.
    bool ShowMixFillFeedback() const override { return showMixFillFeedback; }
    float SpawnCurrentlyNeededIngredientPercentage() const override {
        return BaseConfig()->SpawnCurrentlyNeededIngredientPercentage();
    }
    const std::vector<Ref<MixingIngredientBase>>& IngredientCommonPool() const override {
        return overrideIngredientCommonPool ? ingredientCommonPool : BaseConfig()->IngredientCommonPool();
    }
    const SpawnWaveConfig& SpawnConfig() const override { return BaseConfig()->SpawnConfig(); }
    float FallAcceleration() const override { return BaseConfig()->FallAcceleration(); }
    const std::vector<Ref<MixingResultGenerator>>& GetMixingResultGenerators() const override {
        return overrideGenerators ? generatorList : BaseConfig()->GetMixingResultGenerators();
    }
    const std::vector<MixingDunkRecipe>& Recipes() const override {
        return overrideRecipes ? recipeList : BaseConfig()->Recipes();
    }
    const AssetReferenceGameObject& SwipedIngredientTrail() const override {
        return BaseConfig()->SwipedIngredientTrail();
    }
    const AssetReferenceGameObject& DunkedIngredientParticles() const override {
        return BaseConfig()->DunkedIngredientParticles();
    }

private:
    void OnLoad() override;
    void OnValidate(Validation& validation) override;

    bool overrideRecipes = false;
    std::vector<MixingDunkRecipe> recipeList;
    bool overrideGenerators = false;
    std::vector<Ref<MixingResultGenerator>> generatorList;
    bool overrideIngredientCommonPool = false;
    std::vector<Ref<MixingIngredientBase>> ingredientCommonPool;
    bool showMixFillFeedback = true;
};

/// The dunk game's record is that of every game that mixes in tins.
class MixingDunkStorage : public MixingIngredientsStorage {
public:
    const std::vector<Ref<MixingResultGenerator>>& GetMixingResultGenerators() const {
        return GetAttachedConfig<IMixingDunkConfig>()->GetMixingResultGenerators();
    }
};

}
