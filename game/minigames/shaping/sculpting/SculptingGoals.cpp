/*
 * Scores the sculpted figures once the mini game has finished. The config, filled through
 * reflection, creates the goal object, which then turns the pieces still on the turntable into
 * result data and compares each mean factor with the target set for its shape.
 */
#include "game/minigames/shaping/sculpting/SculptingGoals.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/goals/BaseBakingGoal.h"
#include "game/minigames/shaping/sculpting/SculptingMiniGame.h"
#include "game/minigames/shaping/sculpting/SculptingTarget.h"

namespace Corvane::Project {
namespace {

using ConditionSolver::IsMatching;

class SculptingProgressBakingGoal : public BaseBakingGoal<SculptingProgressBakingGoalConfig, SculptingMiniGame> {
    void OnMiniGameFinished() override {
        // These are still the last step's pieces, because SculptingMiniGame::AdvanceStep finishes
        // after that step without clearing them.
        const auto& pieces = miniGame->SculptingTargets();
        for (int i = 0; i < std::ssize(pieces); ++i) {
            if (!pieces[i]) continue;
            SculptingResultData result;
            result.StoreValues(*pieces[i], i);
            // A shape listed twice is judged by its first entry, and a piece whose shape is not
            // listed adds nothing.
            const auto wanted = std::ranges::find_if(
                config->shapeList, [&](const auto& data) { return EnumItem::Equals(data.shape, result.Shape()); });
            if (wanted == config->shapeList.end()) continue;
            float sum = 0;
            for (const float factor : result.Data()) sum += factor;
            // Without vertices the mean is not a number, which only an ignored condition lets through.
            const float mean = sum / float(result.Data().size());
            // Factors of 0.2, 0.4 and 0.9 have a mean of 0.5, which is what the condition compares
            // with the target.
            currentProgress += IsMatching(mean, wanted->targetProgress, wanted->targetCondition, 0);
        }
        UpdateProgress();
    }
};

}

void SculptingProgressBakingGoalConfig::ShapeData::Reflect(TypeBuilder<ShapeData>& type) {
    type.Field("shape", &ShapeData::shape)
        .Required()
        .Field("targetCondition", &ShapeData::targetCondition)
        .Field("targetProgress", &ShapeData::targetProgress);
}

void SculptingProgressBakingGoalConfig::Reflect(TypeBuilder<SculptingProgressBakingGoalConfig>& type) {
    type.Base<BakingGoalConfig>().Field("shapeList", &SculptingProgressBakingGoalConfig::shapeList);
}

std::shared_ptr<IBakingGoal> SculptingProgressBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<SculptingProgressBakingGoal>();
}

}
