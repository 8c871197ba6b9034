/*
 * Measures progress in the assembly mini-game from the decorations it announces. A config creates
 * its goal, the goal subscribes to DecorationTracked when the mini-game starts, and each announced
 * decoration that has a config reaches OnItem. One goal counts every match, the other only the
 * first of each required item. Both store the result in currentProgress and then call
 * UpdateProgress.
 */
#include "game/minigames/building/assembly/AssemblyBakingGoals.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/goals/BaseBakingGoal.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"

namespace Corvane::Project {
namespace {

using Items = std::vector<Ref<DecorationConfig>>;

bool Holds(const Items& items, const Ref<DecorationConfig>& item) {
    return std::ranges::find(items, item) != items.end();
}

/// Hears of each item that a mini-game announces.
template <class TConfig> class AssemblyBakingGoal : public BaseBakingGoal<TConfig, IAssemblyMiniGame> {
protected:
    void OnMiniGameStarted() override {
        tracked = this->miniGame->DecorationTracked += {this, &AssemblyBakingGoal::OnTracked};
    }
    // Drops the subscription, so nothing announced after the finish can change the progress.
    void OnMiniGameFinished() override { tracked.Reset(); }
    virtual void OnItem(const Ref<DecorationConfig>& item) = 0;

private:
    void OnTracked(Ref<DecorationObject> decoration) {
        // OnItem relies on this check: the item count goal reads the item's fields without testing
        // for null.
        if (decoration->DecorationConfig()) OnItem(decoration->DecorationConfig());
    }

    Subscription tracked;
};

class AssemblyItemCountBakingGoal final : public AssemblyBakingGoal<AssemblyItemCountBakingGoalConfig> {
    void OnItem(const Ref<DecorationConfig>& item) override {
        // Repeats count: two decorations with the same config add 2.
        if (!config->Counts(item)) return;
        ++currentProgress;
        UpdateProgress();
    }
};

class AssemblyRequiredItemsBakingGoal final : public AssemblyBakingGoal<AssemblyRequiredItemsBakingGoalConfig> {
    void OnMiniGameStarted() override {
        // Cleared before the base class subscribes, so that no announcement is checked against the
        // list of an earlier run.
        checkList.clear();
        AssemblyBakingGoal::OnMiniGameStarted();
    }
    void OnItem(const Ref<DecorationConfig>& item) override {
        // Ignores items that are not required and those already ticked off. With A and B required,
        // the sequence A, A, C, B gives progress 1, 1, 1, 2.
        if (!Holds(config->RequiredDecorations(), item) || Holds(checkList, item)) return;
        checkList.push_back(item);
        currentProgress = int(checkList.size());
        UpdateProgress();
    }

    Items checkList;
};

}

void AssemblyItemCountBakingGoalConfig::Reflect(TypeBuilder<AssemblyItemCountBakingGoalConfig>& type) {
    using Self = AssemblyItemCountBakingGoalConfig;
    type.Base<BakingGoalConfig>()
        .Field("checkMethod", &Self::checkMethod)
        .Field("acceptedDecorations", &Self::acceptedDecorations);
}

std::shared_ptr<IBakingGoal> AssemblyItemCountBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<AssemblyItemCountBakingGoal>();
}

bool AssemblyItemCountBakingGoalConfig::Counts(const Ref<DecorationConfig>& item) const {
    switch (checkMethod) {
    case CheckMethodType::AnyItem: return true;
    // A listed item still fails without a valid visualPrefab, and an empty list accepts nothing.
    case CheckMethodType::SpecificItem: return item->visualPrefab.IsValid() && Holds(acceptedDecorations, item);
    case CheckMethodType::TrickItem: return item->isTrickItem;
    case CheckMethodType::NonTrickItem: return !item->isTrickItem;
    }
    // Reached only when checkMethod holds a number outside the enum. Throwing makes a bad setting
    // visible instead of leaving a goal that never advances.
    throw ArgumentError("checking Method not supported: {}", int(checkMethod));
}

void AssemblyRequiredItemsBakingGoalConfig::Reflect(TypeBuilder<AssemblyRequiredItemsBakingGoalConfig>& type) {
    type.Base<BakingGoalConfig>()
        .Field("requiredDecorations", &AssemblyRequiredItemsBakingGoalConfig::requiredDecorations)
        .Required();
}

std::shared_ptr<IBakingGoal> AssemblyRequiredItemsBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<AssemblyRequiredItemsBakingGoal>();
}

}
