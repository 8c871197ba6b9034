/*
 * Hides some of the items on the fork in bags and opens a bag once its item is flicked. The
 * controller's events drive it: the start of a batch refills hideOrder, each assigned item takes
 * one flag from its front, and a flick finds the item in decoratorToHideGameObject and hands its
 * bag to openingBags. The flags come from weighted draws, whose weights depend on the current step
 * and set. When the mini game finishes or stops, the bags go and the subscriptions end.
 */
#include "game/minigames/building/flicking/MysteryFlick.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/minigames/building/flicking/FlickingAssemblyMiniGame.h"
#include "game/minigames/building/flicking/ItemFlickController.h"
#include "game/minigames/decorating/objects/DecorationObject.h"

#include <numeric>

namespace Corvane::Project {

void MysteryFlickHideProbabilityConfig::Reflect(TypeBuilder<MysteryFlickHideProbabilityConfig>& type) {
    type.Field("hideProbabilityWeights", &MysteryFlickHideProbabilityConfig::hideProbabilityWeights).Shorthand();
}

// Checks only the number of weights, not their sign or sum. A failed check logs a warning at each
// call, so an invalid config warns again whenever it is asked.
bool MysteryFlickHideProbabilityConfig::HasValidConfiguration() const {
    if (std::ssize(hideProbabilityWeights) == WEIGHT_COUNT) return true;
    Log::Warning(
        "Mystery Flick Probability Config has more or less than 4 weights configured and is flagged as invalid.");
    return false;
}

// Walks the running total of the weights until it passes a random share of their sum, so the
// weights needn't add up to 1. With weights 1, 1, 2, 0 and a random value of 0.6, the mark is 2.4;
// the totals run 1, 2, 4, and the result is 2.
int MysteryFlickHideProbabilityConfig::GetRandomNumberToHide() const {
    if (!HasValidConfiguration()) return 0;
    const float sum = std::accumulate(hideProbabilityWeights.begin(), hideProbabilityWeights.end(), 0.0f);
    const float value = Random::Shared().Value();
    float total = 0;
    for (int i = 0; i < WEIGHT_COUNT; ++i) {
        total += hideProbabilityWeights[i];
        if (sum * value < total) return i;
    }
    // Reached when no total exceeds the mark, as when all weights are zero.
    return 0;
}

void MysteryFlickHideProbabilityStepConfig::Reflect(TypeBuilder<MysteryFlickHideProbabilityStepConfig>& type) {
    type.Field("baseHideProbabilityConfig", &MysteryFlickHideProbabilityStepConfig::baseHideProbabilityConfig)
        .Field("setConfigs", &MysteryFlickHideProbabilityStepConfig::setConfigs);
}

const MysteryFlickHideProbabilityConfig&
MysteryFlickHideProbabilityStepConfig::GetProbabilityConfigForSet(int set) const {
    // With two set configs, sets 0 and 1 get their own and set 2 or -1 gets the base. The
    // reference points into this object, so it lasts only as long as the config does.
    return set >= 0 && set < std::ssize(setConfigs) ? setConfigs[set] : baseHideProbabilityConfig;
}

void FlickingAssemblyMysteryFlickConfig::Reflect(TypeBuilder<FlickingAssemblyMysteryFlickConfig>& type) {
    using Self = FlickingAssemblyMysteryFlickConfig;
    type.Base<DistractionConfig>()
        .Record()
        .Field("baseHideProbabilityConfig", &Self::baseHideProbabilityConfig)
        .Field("hideProbabilityStepConfigs", &Self::hideProbabilityStepConfigs)
        .Field("hideBagAssetReference", &Self::hideBagAssetReference)
        .Required();
}

int FlickingAssemblyMysteryFlickConfig::GetHiddenObjectAmountForSetInStep(int step, int set) const {
    if (step >= 0 && step < std::ssize(hideProbabilityStepConfigs)) {
        const auto& forSet = hideProbabilityStepConfigs[step].GetProbabilityConfigForSet(set);
        // An invalid config for the set skips the step's own base and falls through to the
        // distraction's base. If that is invalid too, the amount is 0.
        if (forSet.HasValidConfiguration()) return forSet.GetRandomNumberToHide();
    }
    return baseHideProbabilityConfig.GetRandomNumberToHide();
}

int FlickingAssemblyMysteryFlick::OpeningCount() const {
    return int(std::ranges::count_if(openingBags, [](const OpeningBag& one) { return bool(one.bag); }));
}

void FlickingAssemblyMysteryFlick::OnInitialize(Ref<FlickingAssemblyMysteryFlickConfig>,
                                                Ref<FlickingAssemblyMiniGame> game) {
    const Ref<ItemFlickController> controller = game->ItemFlickController();
    // Without a controller nothing is subscribed, and the distraction stays idle for the whole
    // game.
    if (!controller) return;
    beginPrepareItemsForLaunch = controller->OnBeginPrepareItemsForLaunchEvent +=
        {this, &FlickingAssemblyMysteryFlick::OnBeginPrepareItems};
    decorationObjectAssignedToItemSlot = controller->OnDecorationObjectAssignedToItemSlotEvent +=
        {this, &FlickingAssemblyMysteryFlick::OnItemAssigned};
    flickedObject = controller->FlickedObjectEvent += {this, &FlickingAssemblyMysteryFlick::OnFlicked};
}

void FlickingAssemblyMysteryFlick::OnBeginPrepareItems() {
    // A batch that assigned fewer items than there were flags leaves some behind, which must not
    // carry over to this one.
    hideOrder.clear();
    for (int i = 0; i < ITEMS_NUMBER; ++i) {
        const int amount =
            Config()->GetHiddenObjectAmountForSetInStep(MiniGame()->CurrentStepIndex(), MiniGame()->CurrentSetIndex());
        hideOrder.push_back(i < amount);
    }
    // Low indices pass the comparison above most easily, so without the shuffle the items assigned
    // first would be hidden more often.
    Random::Shared().Shuffle(hideOrder);
    DestroySpawnedItems();
}

void FlickingAssemblyMysteryFlick::OnItemAssigned(Ref<ItemFlickSlot>, Ref<DecorationObject> decoration) {
    // Items beyond the first ITEMS_NUMBER of a batch find no flag left and stay visible.
    if (hideOrder.empty()) return;
    const bool hide = hideOrder.front();
    // The flag is used up even when the decoration is null, so the later items keep their places
    // in the order.
    hideOrder.pop_front();
    if (!hide || !decoration) return;
    const Ref<SceneObject> bagTemplate = Config()->HideBagAssetReference().Get();
    // Checked before the renderers go off: without a bag to show, the item has to stay visible.
    if (!bagTemplate) return;
    decoration->SetRenderersEnabled(false);
    decoratorToHideGameObject[decoration] = Instantiate(bagTemplate, decoration->Owner());
}

void FlickingAssemblyMysteryFlick::OnFlicked(Ref<DecorationObject> decoration) {
    const auto hidden = decoratorToHideGameObject.find(decoration);
    if (hidden == decoratorToHideGameObject.end()) return;
    const Ref<SceneObject> bag = hidden->second;
    // Once out of the map, the bag is beyond the reach of DestroySpawnedItems, so the next batch
    // can't cut its opening short.
    decoratorToHideGameObject.erase(hidden);
    decoration->SetRenderersEnabled(true);
    if (bag && bag->GetComponentInChildren<Animator>()) {
        // Each bag has its routine, so that a second flick leaves the first bag to go on its own.
        std::erase_if(openingBags, [](const OpeningBag& one) { return !one.bag; });
        OpeningBag& opening = openingBags.emplace_back(OpeningBag{bag, {}});
        opening.animateAndDestroy = Routine::Start(AnimateAndDestroy(bag), this);
    } else {
        Destroy(bag);
    }
}

// Takes the bag by value, so that the coroutine keeps its own reference across the wait. OnFlicked
// starts it only for a bag that has an Animator, which the trigger call relies on.
Steps FlickingAssemblyMysteryFlick::AnimateAndDestroy(Ref<SceneObject> bag) {
    if (!bag) co_return;
    bag->GetComponentInChildren<Animator>()->SetTrigger("Activate");
    co_yield WaitForSeconds(DESTROY_DELAY);
    Destroy(bag);
}

// Covers bags whose items were not flicked. The renderers go back on because the decoration can
// outlive its bag and would otherwise stay invisible.
void FlickingAssemblyMysteryFlick::DestroySpawnedItems() {
    for (const auto& [decoration, bag] : decoratorToHideGameObject) {
        if (decoration) decoration->SetRenderersEnabled(true);
        Destroy(bag);
    }
    decoratorToHideGameObject.clear();
}

void FlickingAssemblyMysteryFlick::OnMiniGameFinished(bool) {
    CleanUp();
}

void FlickingAssemblyMysteryFlick::OnMiniGameStopped() {
    CleanUp();
}

void FlickingAssemblyMysteryFlick::CleanUp() {
    DestroySpawnedItems();
    for (OpeningBag& opening : openingBags) {
        // The routine stops before its bag is destroyed, so it can't wake later and act on it.
        Routine::StopAndClear(opening.animateAndDestroy);
        Destroy(opening.bag);
    }
    openingBags.clear();
    beginPrepareItemsForLaunch.Reset();
    decorationObjectAssignedToItemSlot.Reset();
    flickedObject.Reset();
}

}
