/*
 * Judges what lands in a tin and plays the matching feedback on it. Games call either the direct
 * feedback method for each ingredient, or the per-frame check, which asks the liquid volume what
 * has risen and compares that with the recipe. The per-frame path relies on the liquid dictionary
 * to tell a whole new unit from a trickle, so the dictionary has to be filled from the inventory
 * before play.
 */
#include "game/minigames/mixing/MixingBaseMiniGame.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/tins/LiquidVolumeFeedback.h"
#include "game/minigames/mixing/tins/MixingTin.h"

namespace Corvane::Project {
namespace {

using Size = LiquidVolumeFeedbackSize;

constexpr float BowlSmoothTime = 0.2f;

LiquidVolumeFeedbackSentiment SentimentOf(bool isGood) {
    return isGood ? LiquidVolumeFeedbackSentiment::Good : LiquidVolumeFeedbackSentiment::Bad;
}

// Looks for a required item that matches and isn't completed yet. The index into the required
// items is also the index of the completion status, so both must keep the same order. If an
// ingredient is listed twice, one unfinished line is enough for true.
bool IsStillLacking(const Ref<MixingResult>& result, const Ref<const MixingRecipeBase>& recipe,
                    FunctionRef<bool(const Ref<MixingIngredientBase>&)> matches) {
    if (!result || !recipe) return false;
    for (int i = 0; i < std::ssize(recipe->RequiredItems()); ++i) {
        if (matches(recipe->RequiredItems()[i].RecipeIngredient()) && !result->GetIngredientCompletionStatus(i))
            return true;
    }
    return false;
}

}

bool MixingMiniGameCore::IsIngredientNecessary(const Ref<MixingIngredientBase>& ingredient,
                                               const Ref<MixingResult>& mixingResult,
                                               const Ref<const MixingRecipeBase>& recipe) {
    return IsStillLacking(mixingResult, recipe, [&](const auto& wanted) { return wanted == ingredient; });
}

bool MixingMiniGameCore::IsIngredientNecessary(const Ref<LiquidType>& liquidType, const Ref<MixingResult>& mixingResult,
                                               const Ref<const MixingRecipeBase>& recipe) {
    // Asks whether the item is a liquid before comparing types, so a solid can't match, even when
    // the type sought is null.
    return IsStillLacking(mixingResult, recipe,
                          [&](const auto& wanted) { return wanted->IsLiquid() && wanted->LiquidType() == liquidType; });
}

void MixingMiniGameCore::CacheLiquidTypeToIngredient(const MixingRecipeBase& inventoryRecipe) {
    std::vector<Ref<MixingIngredientBase>> inventory;
    for (const IngredientAmount& item : inventoryRecipe.RequiredItems()) inventory.push_back(item.ingredient);
    CacheLiquidTypeToIngredient(inventory);
}

void MixingMiniGameCore::CacheLiquidTypeToIngredient(const std::vector<Ref<MixingIngredientBase>>& inventory) {
    // Starting from empty keeps liquids of an earlier inventory from lingering. If two items hold
    // the same liquid, the later one wins.
    liquidToIngredientDictionary.clear();
    for (const Ref<MixingIngredientBase>& item : inventory) {
        const Ref<MixingIngredientBase> content = item->RecipeIngredient();
        if (content->IsLiquid()) liquidToIngredientDictionary[content->LiquidType()] = content;
    }
}

void MixingMiniGameCore::ShowIngredientFeedback(const Ref<MixingTin>& tin, bool isCorrectIngredient) {
    if (!isCorrectIngredient) DispatchOnShowPromptEvent(PromptId::PromptIds_MixingDunk::Oops());
    if (const auto& feedback = tin->RecipeFeedbackController())
        feedback->PlayFeedback(Size::Major, SentimentOf(isCorrectIngredient));
}

// Solids go first: when a solid and a liquid rise in the same frame, only the solid is judged.
// When neither rises, the minor feedback is stopped, which ends the effect of a pour once the
// pouring ends. A volume without a feedback controller is left alone.
void MixingMiniGameCore::CheckForEffectsTriggers(const MixingRecipeBase& recipe,
                                                 const DynamicLiquidVolume& liquidVolume) {
    if (!liquidVolume.FeedbackController() || TryTriggerEffectForSolidCountChanges(recipe, liquidVolume) ||
        TryTriggerEffectsForLiquidCountChanges(recipe, liquidVolume))
        return;
    liquidVolume.FeedbackController()->StopFeedback(Size::Minor);
}

bool MixingMiniGameCore::TryTriggerEffectForSolidCountChanges(const MixingRecipeBase& recipe,
                                                              const DynamicLiquidVolume& volume) {
    const Ref<MixingIngredientBase> added = volume.Solids().FirstRaised();
    if (!added) return false;
    const auto item = std::ranges::find(recipe.RequiredItems(), added, &IngredientAmount::RecipeIngredient);
    // The check against the end of the list has to come first, since the amount below is read
    // through this iterator only when it holds.
    const bool isCorrect = item != recipe.RequiredItems().end() && !added->IsLiquid();
    volume.FeedbackController()->PlayFeedback(
        Size::Major, SentimentOf(isCorrect && volume.Solids().Current(added) <= item->requiredAmount));
    return true;
}

// Returns true whenever a liquid rose, good or bad, so that the caller doesn't stop the feedback
// just played.
bool MixingMiniGameCore::TryTriggerEffectsForLiquidCountChanges(const MixingRecipeBase& recipe,
                                                                const DynamicLiquidVolume& volume) {
    const Ref<LiquidType> added = volume.Liquids().FirstRaised();
    if (!added) return false;
    const auto item = std::ranges::find(recipe.RequiredItems(), added, [](const IngredientAmount& line) {
        return line.RecipeIngredient()->LiquidType();
    });
    bool isGood = item != recipe.RequiredItems().end();
    if (isGood) {
        const float unit = item->RecipeIngredient()->LiquidAmount();
        // The grace is a share of one unit, not of the whole amount. With a unit of 0.5, 2 units
        // required and a fraction of 0.1, the limit is 1.0 + 0.05 = 1.05.
        isGood = volume.GetVolumeSize(added) <=
                 unit * float(item->requiredAmount) + unit * FeedbackConfig()->LiquidOverfillGraceFraction();
    }
    // Completing a unit gets the major effect, and the flow in between the minor one.
    volume.FeedbackController()->PlayFeedback(HasLiquidUnitCountChanged(added, volume) ? Size::Major : Size::Minor,
                                              SentimentOf(isGood));
    return true;
}

// Compares the unit count of this frame with that of the previous one, both rounded with the same
// grace, so that only the poured amount can make them differ. A liquid that isn't in the
// dictionary has no known unit and counts as unchanged, which leaves it with minor feedback.
bool MixingMiniGameCore::HasLiquidUnitCountChanged(const Ref<LiquidType>& liquid,
                                                   const DynamicLiquidVolume& volume) const {
    const auto known = liquidToIngredientDictionary.find(liquid);
    if (known == liquidToIngredientDictionary.end()) return false;
    const float grace = FeedbackConfig()->RecipeLiquidGraceFraction();
    return volume.GetIngredientAmount(known->second, grace) !=
           volume.GetPreviousFrameIngredientAmount(known->second, grace);
}

// `velocity` is both input and output: the smoothing reads it and writes it back, so the caller
// must keep the same variable from step to step. Tin and volume get the new value, after the
// smoothing has updated it.
void MixingMiniGameCore::GlideBowl(DynamicLiquidVolume& volume, MixingTin& tin, Vector3 target, Vector3& velocity,
                                   float forceScale) {
    Rigidbody& body = *volume.Rigidbody();
    body.MovePosition(SmoothDamp(body.Position(), target, velocity, BowlSmoothTime, Infinity, Time::Delta()));
    if (volume.Surface()) volume.Surface()->AddForce(-velocity * forceScale);
    tin.SetVelocity(velocity);
    volume.SetVelocity(velocity);
}

}
