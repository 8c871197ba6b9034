/*
 * Keeps the record of each layer's tin and answers how well it matches the recipe. `Initialize`
 * copies the recipe's items into the record, so the queries need no config, even after loading.
 * Amounts and ratios are overwritten while a layer is played, but the solids and liquids are
 * appended when it is finished, and the queries about contents read only those two lists.
 * `MixingResults` holds one such record for each recipe, in the recipes' order.
 */
#include "game/minigames/mixing/results/MixingResult.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/data/Guid.h"
#include "game/minigames/mixing/recipes/MixingRecipe.h"

namespace Corvane::Project {
namespace {

/// Stored counts come from outside, so their sums must not overflow.
int Saturated(int64_t sum) {
    return ToInt(double(sum));
}

}

void MixingResult::Reflect(TypeBuilder<MixingResult>& type) {
    using Self = MixingResult;
    type.Record().FullName("Corvane.Project.Gameplay.MiniGames.MixingIngredients.MixingResult");
    type.Field("solidsInVolume", &Self::solidsInVolume).Field("liquidsInVolume", &Self::liquidsInVolume);
    type.Field("hasBakedLayer", &Self::hasBakedLayer).Field("hasTriggeredOverspill", &Self::hasTriggeredOverspill);
    type.Field("ingredientCompletionRatio", &Self::ingredientCompletionRatio);
    type.Field("liquidsCompletionRatio", &Self::liquidsCompletionRatio);
    type.Field("solidsCompletionRatio", &Self::solidsCompletionRatio).Field("solidFillRatio", &Self::solidFillRatio);
    type.Field("solidCount", &Self::solidCount).Field("liquidFillRatio", &Self::liquidFillRatio);
    type.Field("resultGuid", &Self::resultGuid).Field("liquidColor", &Self::liquidColor);
    type.Field("randomSeed", &Self::randomSeed).Field("recipeRequiredItems", &Self::recipeRequiredItems);
    type.Field("graceFraction", &Self::graceFraction);
}

// Meant for a fresh record: the recipe's items are appended to the list, while the two live lists
// are reset to one entry for each item.
void MixingResult::Initialize(float grace, const IMixingRecipe& recipe) {
    graceFraction = grace;
    std::ranges::copy(recipe.RequiredItems(), std::back_inserter(recipeRequiredItems));
    ingredientCompletionStates.assign(recipe.RequiredItems().size(), false);
    ingredientAmounts.assign(recipe.RequiredItems().size(), 0);
    resultGuid = Guid::New().ToString();
    randomSeed = Random::Shared().Range(0, 900'000'000);
}

bool MixingResult::SetIngredientCompletionState(int index, bool state) {
    // `at` throws for an index out of range, so the plain access that follows needs no check of
    // its own.
    const bool changed = ingredientCompletionStates.at(index) != state;
    ingredientCompletionStates[index] = state;
    return changed;
}

bool MixingResult::SetIngredientAmount(int index, int amount) {
    // `exchange` stores the new amount and hands back the old one, which is then compared.
    return std::exchange(ingredientAmounts.at(index), amount) != amount;
}

bool MixingResult::GetIngredientCompletionStatus(int index) const {
    // The live lists are empty in a loaded record, so there each index gives false. A negative
    // index turns into a huge `size_t` and fails the same test.
    return size_t(index) < ingredientCompletionStates.size() && ingredientCompletionStates[index];
}

int MixingResult::GetIngredientAmount(int index) const {
    return size_t(index) < ingredientAmounts.size() ? ingredientAmounts[index] : 0;
}

void MixingResult::SetCompletionRatios(int requiredLiquids, int requiredSolids, int completedLiquids,
                                       int completedSolids) {
    // A kind that the recipe doesn't ask for counts as complete, but the overall ratio stays 0
    // until something is completed. With 1 of 3 liquid units and 1 of 1 solids, the ratios are
    // 0.33 for liquids, 1 for solids and 2 / 4 = 0.5 overall. The completed counts must already be
    // capped at the required ones, or a ratio would pass 1 and `FindFault` would reject the
    // record.
    solidsCompletionRatio = requiredSolids == 0 ? 1 : float(completedSolids) / float(requiredSolids);
    liquidsCompletionRatio = requiredLiquids == 0 ? 1 : float(completedLiquids) / float(requiredLiquids);
    const int completed = completedLiquids + completedSolids, required = requiredLiquids + requiredSolids;
    ingredientCompletionRatio = completed == 0 || required == 0 ? 0 : float(completed) / float(required);
}

void MixingResult::AddSolid(const Ref<MixingIngredientBase>& ingredient) {
    // Each ingredient has a single entry whose amount grows, so the queries can stop at the first
    // match.
    const auto entry = std::ranges::find(solidsInVolume, ingredient, &SolidMixingIngredientAmount::mixingIngredient);
    if (entry == solidsInVolume.end())
        solidsInVolume.push_back({ingredient});
    else
        ++entry->amount;
}

float MixingResult::GetVolumeSize(const Ref<LiquidType>& liquidType) const {
    const auto entry = std::ranges::find(liquidsInVolume, liquidType, &LiquidAmount::liquidType);
    // The type is tested as well as the entry, because a null type could match an entry whose own
    // liquid is null.
    return liquidType && entry != liquidsInVolume.end() ? entry->currentVolume : 0;
}

int MixingResult::IngredientCount(const Ref<MixingIngredientBase>& ingredient) const {
    if (!ingredient) return 0;
    // With units of 0.25, a volume of 0.6 is 2.4 units and counts as 2.
    if (ingredient->IsLiquid()) return RoundToInt(GetVolumeSize(ingredient->LiquidType()) / ingredient->LiquidAmount());
    const auto entry = std::ranges::find(solidsInVolume, ingredient, &SolidMixingIngredientAmount::mixingIngredient);
    return entry == solidsInVolume.end() ? 0 : entry->amount;
}

bool MixingResult::HasSolidIngredient(const Ref<MixingIngredientBase>& ingredient, int amount) const {
    const auto entry = std::ranges::find(solidsInVolume, ingredient, &SolidMixingIngredientAmount::mixingIngredient);
    return ingredient && entry != solidsInVolume.end() && entry->amount >= amount;
}

bool MixingResult::HasIngredient(const Ref<MixingIngredientBase>& ingredient, int amount) const {
    if (!ingredient || !ingredient->IsLiquid()) return HasSolidIngredient(ingredient, amount);
    // The grace applies to the whole amount: for 2 units of 0.25 and a fraction of 0.9, a volume
    // of 0.45 is enough. A null ingredient has already gone to the solid query, which answers
    // false.
    return GetVolumeSize(ingredient->LiquidType()) >= ingredient->LiquidAmount() * float(amount) * graceFraction;
}

std::optional<IngredientAmount>
MixingResult::GetRecipeIngredientForLiquidType(const Ref<LiquidType>& liquidType) const {
    // If two items ask for the same liquid, the first one is taken.
    for (const IngredientAmount& item : recipeRequiredItems) {
        const Ref<MixingIngredientBase> wanted = item.RecipeIngredient();
        if (wanted && wanted->IsLiquid() && wanted->LiquidType() == liquidType) return item;
    }
    return std::nullopt;
}

bool MixingResult::IsIngredientRequired(const Ref<LiquidType>& liquidType) const {
    return GetRecipeIngredientForLiquidType(liquidType).has_value();
}

bool MixingResult::IsIngredientRequired(const Ref<MixingIngredientBase>& solidIngredient) const {
    // Liquids are matched by their `LiquidType` in the other overload, so a liquid ingredient is
    // turned away here.
    if (!solidIngredient || solidIngredient->IsLiquid()) return false;
    return std::ranges::count(recipeRequiredItems, solidIngredient, &IngredientAmount::RecipeIngredient) > 0;
}

bool MixingResult::HasIncorrectIngredient() const {
    // The type of the item picks the overload of `IsIngredientRequired`: one for liquid types, one
    // for solids. Null items are not wrong.
    const auto isWrong = [this](const auto& item) { return item && !IsIngredientRequired(item); };
    return std::ranges::any_of(liquidsInVolume, isWrong, &LiquidAmount::liquidType) ||
           std::ranges::any_of(solidsInVolume, isWrong, &SolidMixingIngredientAmount::mixingIngredient);
}

int MixingResult::GetTotalRequiredItems() const {
    int64_t total = 0;
    for (const IngredientAmount& item : recipeRequiredItems) {
        if (item.ingredient) total += item.requiredAmount;
    }
    return Saturated(total);
}

int MixingResult::GetIncorrectIngredientCount(bool countOverfilledAsIncorrect) const {
    // With 5 pieces where 3 are asked for, the excess is 2, or 0 if overfilling is allowed. Too
    // few pieces give 0 and so can't offset wrong ones elsewhere.
    const auto excess = [&](int64_t amount, const IngredientAmount& item) {
        return countOverfilledAsIncorrect ? std::max<int64_t>(0, amount - item.requiredAmount) : 0;
    };
    int64_t count = 0;
    for (const LiquidAmount& liquid : liquidsInVolume) {
        if (!liquid.liquidType) continue;
        const auto item = MatchLiquidToRequiredAmount(liquid);
        // The count is in rounded units: where 3 are asked for, 3.4 units are no excess, but 3.6
        // round to 4 and make an excess of 1.
        count += item ? excess(IngredientCount(item->RecipeIngredient()), *item) : 1;
    }
    for (const auto& [solid, amount] : solidsInVolume) {
        if (!solid) continue;
        const auto item =
            std::ranges::find(recipeRequiredItems, solid->RecipeIngredient(), &IngredientAmount::RecipeIngredient);
        count += item != recipeRequiredItems.end() ? excess(amount, *item) : amount;
    }
    return Saturated(count);
}

float MixingResult::GetWrongIngredientRatio() const {
    const int required = GetTotalRequiredItems();
    // Overfilling counts as wrong here, and the ratio can pass 1: 6 wrong pieces against 4
    // required items give 1.5.
    return required == 0 ? 0 : float(GetIncorrectIngredientCount(true)) / float(required);
}

float MixingResult::GetLiquidPackageFillRatio() const {
    int64_t poured = 0, required = 0;
    for (const LiquidAmount& liquid : liquidsInVolume) {
        // A required liquid that is missing from the tin adds nothing to either sum. If the recipe
        // asks for 2 units each of two liquids and the tin holds 3 units of just one, the ratio is
        // 3 / 2 = 1.5.
        if (const auto item = MatchLiquidToRequiredAmount(liquid)) {
            poured += IngredientCount(item->RecipeIngredient());
            required += item->requiredAmount;
        }
    }
    return required == 0 ? 1 : float(poured) / float(required);
}

void MixingResults::Reflect(TypeBuilder<MixingResults>& type) {
    type.Base<StepRecord>().Record().FullName("Corvane.Project.Gameplay.MiniGames.MixingIngredients.MixingResults");
    type.Field("results", &MixingResults::results);
}

MixingResults::MixingResults(float graceFraction, const std::vector<Ref<const IMixingRecipe>>& recipes) {
    for (const Ref<const IMixingRecipe>& recipe : recipes) results.emplace_back().Initialize(graceFraction, *recipe);
}

std::string MixingResults::FindFault() const {
    for (const MixingResult& result : results) {
        const float completion = result.IngredientCompletionRatio();
        // Written as a negated range test so that NaN, which fails both comparisons, is caught
        // too.
        if (!(completion >= 0 && completion <= 1)) return "a completion ratio lies outside 0..1";
        // The fill ratios may rightly pass 1, so they are tested only for being finite, both at
        // once through a vector.
        if (!IsFinite(Vector2(result.SolidFillRatio(), result.LiquidFillRatio()))) return "a fill ratio is not finite";
        if (!IsFinite(result.LiquidColor().ToVector())) return "a colour is not finite";
    }
    return {};
}

Ref<MixingResult> MixingResults::GetResult(int layer) {
    // The handle points into the list, so writing through it changes the stored record.
    // `SetResult` copies into the same slot, and handles taken earlier then see the new values.
    if (HasLayer(layer)) return &results[layer];
    Log::Error("Tried to receive mixing result for layer {}, but this layer is out of range", layer);
    return nullptr;
}

void MixingResults::SetResult(int layer, const MixingResult& result) {
    if (HasLayer(layer))
        results[layer] = result;
    else
        Log::Error("Tried to set a mixing result for layer {}, but this layer is out of range", layer);
}

}
