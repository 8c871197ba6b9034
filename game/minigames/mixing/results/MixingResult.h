#pragma once

#include "game/minigames/core/storage/MiniGameStorage.h"
#include "game/minigames/mixing/ingredients/MixingIngredient.h"

namespace Corvane::Project {

class IMixingRecipe;

/// What went into one layer's tin, and how well that matches its recipe. It is saved and sent to other players, so any
/// item in it may be one that this build lacks; the queries pass over those.
class MixingResult : public Object {
public:
    static void Reflect(TypeBuilder<MixingResult>& type);

    /// Copies the recipe's items and draws the layer's identity and seed.
    void Initialize(float graceFraction, const IMixingRecipe& recipe);

    // While the layer is played. An index is that of a required item; these are not saved.

    /// Both setters tell whether the value changed.
    bool SetIngredientCompletionState(int index, bool state);
    bool SetIngredientAmount(int index, int amount);
    bool GetIngredientCompletionStatus(int index) const;
    int GetIngredientAmount(int index) const;

    void SetCompletionRatios(int requiredLiquids, int requiredSolids, int completedLiquids, int completedSolids);
    void SetHasBakedLayer(bool value) { hasBakedLayer = value; }
    void SetHasTriggeredOverspill(bool value) { hasTriggeredOverspill = value; }
    void SetFillRatio(float value) { liquidFillRatio = value; }
    void SetSolidsFillRatio(float value) { solidFillRatio = value; }
    void SetIngredientCompletionRatio(float value) { ingredientCompletionRatio = value; }
    void SetSolidIngredientCompletionRatio(float value) { solidsCompletionRatio = value; }
    void SetLiquidIngredientCompletionRatio(float value) { liquidsCompletionRatio = value; }
    void SetSolidCount(int value) { solidCount = value; }
    void SetColor(Color value) { liquidColor = value; }
    /// Counts one more piece.
    void AddSolid(const Ref<MixingIngredientBase>& ingredient);
    /// A copy, so that what happens to the tin later leaves the layer alone.
    void AddLiquid(LiquidAmount liquid) { liquidsInVolume.push_back(std::move(liquid)); }

    // The record

    bool HasBakedLayer() const { return hasBakedLayer; }
    bool HasTriggeredOverspill() const { return hasTriggeredOverspill; }
    /// The completion ratios stop at 1; the fill ratios count everything in the tin and go on.
    float IngredientCompletionRatio() const { return ingredientCompletionRatio; }
    float LiquidsCompletionRatio() const { return liquidsCompletionRatio; }
    float SolidsCompletionRatio() const { return solidsCompletionRatio; }
    float SolidFillRatio() const { return solidFillRatio; }
    float LiquidFillRatio() const { return liquidFillRatio; }
    float SolidCount() const { return float(solidCount); }
    bool CompletedAllIngredients() const { return ingredientCompletionRatio >= 1; }
    const std::string& ResultGuid() const { return resultGuid; }
    int RandomSeed() const { return randomSeed; }
    Color LiquidColor() const { return liquidColor; }
    const std::vector<SolidMixingIngredientAmount>& SolidsInVolume() const { return solidsInVolume; }
    const std::vector<LiquidAmount>& LiquidsInVolume() const { return liquidsInVolume; }
    const std::vector<IngredientAmount>& RecipeRequiredItems() const { return recipeRequiredItems; }
    /// The share of a unit of liquid that passes for a whole one.
    float GraceFraction() const { return graceFraction; }

    // Queries

    float GetVolumeSize(const Ref<LiquidType>& liquidType) const;
    /// Pieces of a solid, or the nearest whole units of a liquid. A packed ingredient counts its wrappers.
    int IngredientCount(const Ref<MixingIngredientBase>& ingredient) const;
    bool HasSolidIngredient(const Ref<MixingIngredientBase>& ingredient, int amount) const;
    bool HasIngredient(const Ref<MixingIngredientBase>& ingredient, int amount) const;
    bool IsIngredientRequired(const Ref<LiquidType>& liquidType) const;
    bool IsIngredientRequired(const Ref<MixingIngredientBase>& solidIngredient) const;
    bool HasIncorrectIngredient() const;
    std::optional<IngredientAmount> GetRecipeIngredientForLiquidType(const Ref<LiquidType>& liquidType) const;
    std::optional<IngredientAmount> MatchLiquidToRequiredAmount(const LiquidAmount& liquidAmount) const {
        return GetRecipeIngredientForLiquidType(liquidAmount.liquidType);
    }
    int GetTotalRequiredItems() const;
    /// Each wrong piece counts, and each wrong liquid once whatever its volume.
    int GetIncorrectIngredientCount(bool countOverfilledAsIncorrect) const;
    /// 0 for a recipe that asks for nothing.
    float GetWrongIngredientRatio() const;
    /// Units poured over units asked for, of the right liquids that are there; 1 when there are none.
    float GetLiquidPackageFillRatio() const;
    bool IsPerfectMix() const { return hasBakedLayer && CompletedAllIngredients() && !HasIncorrectIngredient(); }

private:
    std::vector<SolidMixingIngredientAmount> solidsInVolume;
    std::vector<LiquidAmount> liquidsInVolume;
    bool hasBakedLayer = false, hasTriggeredOverspill = false;
    float ingredientCompletionRatio = 0, liquidsCompletionRatio = 0, solidsCompletionRatio = 0;
    float solidFillRatio = 0;
    int solidCount = 0;
    float liquidFillRatio = 0;
    std::string resultGuid;
    Color liquidColor = Color::White;
    int randomSeed = 0;
    std::vector<IngredientAmount> recipeRequiredItems;
    float graceFraction = 0;

    std::vector<bool> ingredientCompletionStates;
    std::vector<int> ingredientAmounts;
};

/// What a tin-mixing step stores: a record for each of its recipes.
class MixingResults : public StepRecord {
public:
    static void Reflect(TypeBuilder<MixingResults>& type);

    explicit MixingResults(int count = 0) : results(size_t(count)) {}
    /// An initialised record for each recipe.
    MixingResults(float graceFraction, const std::vector<Ref<const IMixingRecipe>>& recipes);
    std::string FindFault() const override;

    const std::vector<MixingResult>& Results() const { return results; }
    bool HasLayer(int layer) const { return layer >= 0 && layer < std::ssize(results); }
    /// Both log an error for a layer out of range.
    Ref<MixingResult> GetResult(int layer);
    void SetResult(int layer, const MixingResult& result);

private:
    std::vector<MixingResult> results;
};

}
