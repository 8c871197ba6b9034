#pragma once

#include "game/minigames/core/lifecycle/MiniGame.h"
#include "game/minigames/mixing/recipes/MixingConfigs.h"
#include "game/minigames/mixing/results/MixingIngredientsStorage.h"

namespace Corvane::Project {

class DynamicLiquidVolume;
class MixingTin;

/// What the games that mix in tins share: telling the player, through the tin, what they make of each addition.
class MixingMiniGameCore : public MiniGameCore {
public:
    /// Whether the recipe still lacks it. False without a result or a recipe.
    static bool IsIngredientNecessary(const Ref<MixingIngredientBase>& ingredient,
                                      const Ref<MixingResult>& mixingResult, const Ref<const MixingRecipeBase>& recipe);
    static bool IsIngredientNecessary(const Ref<LiquidType>& liquidType, const Ref<MixingResult>& mixingResult,
                                      const Ref<const MixingRecipeBase>& recipe);

protected:
    /// Learns how large a unit of each liquid on offer is, forgetting what it knew.
    void CacheLiquidTypeToIngredient(const MixingRecipeBase& inventoryRecipe);
    void CacheLiquidTypeToIngredient(const std::vector<Ref<MixingIngredientBase>>& inventory);

    /// For games that judge each ingredient as it lands. A wrong one also raises the dunk game's prompt.
    void ShowIngredientFeedback(const Ref<MixingTin>& tin, bool isCorrectIngredient);
    /// For games that watch the tin instead: call it in every frame.
    void CheckForEffectsTriggers(const MixingRecipeBase& recipe, const DynamicLiquidVolume& liquidVolume);
    /// For a physics step: glides the bowl, with the tin and the liquid in it, towards `target`, and lets the liquid
    /// slosh against the way it goes, by `forceScale`.
    static void GlideBowl(DynamicLiquidVolume& volume, MixingTin& tin, Vector3 target, Vector3& velocity,
                          float forceScale);

private:
    bool TryTriggerEffectForSolidCountChanges(const MixingRecipeBase& recipe, const DynamicLiquidVolume& volume);
    bool TryTriggerEffectsForLiquidCountChanges(const MixingRecipeBase& recipe, const DynamicLiquidVolume& volume);
    bool HasLiquidUnitCountChanged(const Ref<LiquidType>& liquid, const DynamicLiquidVolume& volume) const;
    Ref<IRecipeFeedbackConfig> FeedbackConfig() const { return GetConfig().As<IRecipeFeedbackConfig>(); }

    std::unordered_map<Ref<LiquidType>, Ref<MixingIngredientBase>> liquidToIngredientDictionary;
};

template <std::derived_from<IRecipeFeedbackConfig> TConfig, class TStorage>
using MixingBaseMiniGame = MiniGame<TConfig, TStorage, MixingMiniGameCore>;

}
