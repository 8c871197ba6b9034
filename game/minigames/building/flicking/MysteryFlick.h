#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "game/distractions/Distraction.h"

#include <deque>
#include <map>

namespace Corvane::Project {

class DecorationObject;
class FlickingAssemblyMiniGame;
class ItemFlickSlot;

/// The relative weights of hiding none, one, two or three of a batch's items.
struct MysteryFlickHideProbabilityConfig {
    static constexpr int WEIGHT_COUNT = 4;

    static void Reflect(TypeBuilder<MysteryFlickHideProbabilityConfig>& type);

    bool HasValidConfiguration() const;
    /// 0 for an invalid one.
    int GetRandomNumberToHide() const;

    std::vector<float> hideProbabilityWeights{1, 1, 1, 1};
};

struct MysteryFlickHideProbabilityStepConfig {
    static void Reflect(TypeBuilder<MysteryFlickHideProbabilityStepConfig>& type);

    /// By the set index of the step's spawner, else the step's own.
    const MysteryFlickHideProbabilityConfig& GetProbabilityConfigForSet(int set) const;

    MysteryFlickHideProbabilityConfig baseHideProbabilityConfig;
    std::vector<MysteryFlickHideProbabilityConfig> setConfigs;
};

/// Some of what comes onto the fork arrives in a bag, which opens only once it has been flicked.
class FlickingAssemblyMysteryFlickConfig : public DistractionConfig {
public:
    static void Reflect(TypeBuilder<FlickingAssemblyMysteryFlickConfig>& type);

    const AssetReferenceGameObject& HideBagAssetReference() const { return hideBagAssetReference; }
    /// How many of the next batch to hide.
    int GetHiddenObjectAmountForSetInStep(int step, int set) const;

private:
    MysteryFlickHideProbabilityConfig baseHideProbabilityConfig;
    std::vector<MysteryFlickHideProbabilityStepConfig> hideProbabilityStepConfigs;
    AssetReferenceGameObject hideBagAssetReference;
};

class FlickingAssemblyMysteryFlick final
    : public BaseDistraction<FlickingAssemblyMysteryFlickConfig, FlickingAssemblyMiniGame> {
public:
    /// Of a batch, the items that can be hidden.
    static constexpr int ITEMS_NUMBER = 3;
    /// Seconds that an opened bag stays.
    static constexpr float DESTROY_DELAY = 1;

    /// For tests: the bags now on the fork or flying, and those opening.
    int HiddenCount() const { return int(decoratorToHideGameObject.size()); }
    int OpeningCount() const;

protected:
    void OnInitialize(Ref<FlickingAssemblyMysteryFlickConfig> config, Ref<FlickingAssemblyMiniGame> miniGame) override;
    void OnMiniGameFinished(bool fromTimerElapsed) override;
    void OnMiniGameStopped() override;

private:
    /// A bag that is opening, and the routine that removes it.
    struct OpeningBag {
        Ref<SceneObject> bag;
        Routine animateAndDestroy;
    };

    void OnBeginPrepareItems();
    void OnItemAssigned(Ref<ItemFlickSlot> slot, Ref<DecorationObject> decoration);
    void OnFlicked(Ref<DecorationObject> decoration);
    Steps AnimateAndDestroy(Ref<SceneObject> bag);
    void DestroySpawnedItems();
    void CleanUp();

    std::deque<bool> hideOrder;
    std::map<Ref<DecorationObject>, Ref<SceneObject>> decoratorToHideGameObject;
    std::vector<OpeningBag> openingBags;
    Subscription beginPrepareItemsForLaunch;
    Subscription flickedObject;
    Subscription decorationObjectAssignedToItemSlot;
};

}
