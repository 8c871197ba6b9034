/*
 * Counts finished fondant sheets toward a baking goal by the share of the sheet that is left. The
 * config holds the condition, the share and the slot to look for, and makes the goal. The goal
 * listens to the game from its start to its finish, and adds one to its progress for each finished
 * sheet that matches.
 */
#include "game/minigames/decorating/fondant/FondantGoals.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/goals/BaseBakingGoal.h"
#include "game/minigames/decorating/fondant/FondantDecorationMiniGame.h"

namespace Corvane::Project {
namespace {

class FondantDecorationRemainingBakingGoal
    : public BaseBakingGoal<FondantDecorationRemainingBakingGoalConfig, FondantDecorationMiniGame> {
    void OnMiniGameStarted() override {
        layerFinished = miniGame->OnLayerFinished += {this, &FondantDecorationRemainingBakingGoal::Count};
    }
    void OnMiniGameFinished() override { layerFinished.Reset(); }

    void Count() {
        const FondantDecorationStepConfig* finished = miniGame->CurrentStepConfig();
        const Ref<ShapeCuttingDrawAreaUI> sheet = miniGame->DrawArea();
        // Sheets for another slot do not count, and an empty pixel list must stop here because its
        // size is the divisor below.
        if (!finished || !sheet || finished->SlotTarget() != config->slotTarget || sheet->Pixels().empty()) return;
        // 300 visible pixels of 1000 give 0.3, on the same 0 to 1 scale as `percentage`.
        const float remaining = float(sheet->VisiblePixelCount()) / float(sheet->Pixels().size());
        if (!ConditionSolver::IsMatching(remaining, config->percentage, config->condition, 0)) return;
        ++currentProgress;
        UpdateProgress();
    }

    Subscription layerFinished;
};

}

void FondantDecorationRemainingBakingGoalConfig::Reflect(
    TypeBuilder<FondantDecorationRemainingBakingGoalConfig>& type) {
    type.Base<BakingGoalConfig>()
        .Field("condition", &FondantDecorationRemainingBakingGoalConfig::condition)
        .Field("percentage", &FondantDecorationRemainingBakingGoalConfig::percentage)
        .Field("slotTarget", &FondantDecorationRemainingBakingGoalConfig::slotTarget);
}

std::shared_ptr<IBakingGoal> FondantDecorationRemainingBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<FondantDecorationRemainingBakingGoal>();
}

}
