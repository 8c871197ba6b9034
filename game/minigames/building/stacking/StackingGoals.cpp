/*
 * Turns the results of the stacking game into goal progress. One goal listens to the drop events
 * and counts matching drops as they happen; the other waits for the game to finish and then goes
 * through all stackables, judging their buttercream. Both compare against their config through
 * IsMatching, and each config class creates its own goal.
 */
#include "game/minigames/building/stacking/StackingGoals.h"

#include "engine/core/Reflection.h"
#include "game/minigames/building/stacking/StackingCakesMiniGame.h"
#include "game/minigames/core/goals/BaseBakingGoal.h"

namespace Corvane::Project {
namespace {

using ConditionSolver::IsMatching;

// Subscribes to the good and the bad event alike, so that wasDropGood alone decides which results
// count. Both subscriptions are given up when the game finishes.
class StackingDropResultBakingGoal : public BaseBakingGoal<StackingDropResultBakingGoalConfig, StackingCakesMiniGame> {
    void OnMiniGameStarted() override {
        goodDrop = miniGame->DropController()->GoodCakeDropEvent += {this, &StackingDropResultBakingGoal::OnDrop};
        badDrop = miniGame->DropController()->BadCakeDropEvent += {this, &StackingDropResultBakingGoal::OnDrop};
    }

    void OnMiniGameFinished() override {
        goodDrop.Reset();
        badDrop.Reset();
    }

    // All three conditions must hold for the drop to add one. The offset is measured with its
    // height: (0.3, 0.8, 0.4) has a length of about 0.94, though the layer missed the middle by
    // only 0.5 sideways.
    void OnDrop(Ref<StackingLayer> layer, Vector3 offset) {
        if (!IsMatching(layer->DropResult() == StackingLayer::DropQuality::Good, config->wasDropGood) ||
            layer->LayerConfig().layerType != config->targetLayerType ||
            !IsMatching(Length(offset), config->distance, config->distanceCondition, 0))
            return;
        ++currentProgress;
        UpdateProgress();
    }

    Subscription goodDrop, badDrop;
};

// Bad drops count too, as IsDropped asks only for a result. A layer that takes no buttercream is
// judged as completely filled, because its FillPercentage is 1.
class StackingButtercreamResultBakingGoal
    : public BaseBakingGoal<StackingButtercreamResultBakingGoalConfig, StackingCakesMiniGame> {
    void OnMiniGameFinished() override {
        for (const auto& stackable : miniGame->Stackables()) {
            const auto layer = stackable ? stackable->GetSceneObject()->GetComponent<StackingLayer>() : nullptr;
            // One that never had its turn has no setting to be judged by.
            if (!layer || !layer->IsDropped() || layer->LayerConfig().layerType != config->targetLayerType) continue;
            // A match adds 1 and a mismatch 0. Progress is reported once, after the loop, even if
            // nothing matched.
            currentProgress +=
                IsMatching(layer->FillPercentage(), config->targetPercentage, config->targetCondition, 0);
        }
        UpdateProgress();
    }
};

}

void StackingDropResultBakingGoalConfig::Reflect(TypeBuilder<StackingDropResultBakingGoalConfig>& type) {
    type.Base<BakingGoalConfig>()
        .Field("targetLayerType", &StackingDropResultBakingGoalConfig::targetLayerType)
        .Field("wasDropGood", &StackingDropResultBakingGoalConfig::wasDropGood)
        .Field("distanceCondition", &StackingDropResultBakingGoalConfig::distanceCondition)
        .Field("distance", &StackingDropResultBakingGoalConfig::distance);
}

std::shared_ptr<IBakingGoal> StackingDropResultBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<StackingDropResultBakingGoal>();
}

void StackingButtercreamResultBakingGoalConfig::Reflect(TypeBuilder<StackingButtercreamResultBakingGoalConfig>& type) {
    type.Base<BakingGoalConfig>()
        .Field("targetLayerType", &StackingButtercreamResultBakingGoalConfig::targetLayerType)
        .Field("targetCondition", &StackingButtercreamResultBakingGoalConfig::targetCondition)
        .Field("targetPercentage", &StackingButtercreamResultBakingGoalConfig::targetPercentage);
}

std::shared_ptr<IBakingGoal> StackingButtercreamResultBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<StackingButtercreamResultBakingGoal>();
}

}
