/*
 * Completes a baking goal when a finished cookie outline has the area its config asks for. The
 * config creates the goal, which listens for finished splines from game start to game finish and
 * judges each one as it comes.
 */
#include "game/minigames/decorating/cookie/CookieDecorationBakingGoals.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/goals/BaseBakingGoal.h"
#include "game/minigames/decorating/cookie/CookieDecorationMiniGame.h"
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"

namespace Corvane::Project {
namespace {

class Modeller2DAreaBakingGoal final : public BaseBakingGoal<Modeller2DAreaBakingGoalConfig, CookieDecorationMiniGame> {
    void OnMiniGameStarted() override {
        splineFinished = miniGame->OnSplineFinish += {this, &Modeller2DAreaBakingGoal::Judge};
    }
    void OnMiniGameFinished() override { splineFinished.Reset(); }

    void Judge() {
        const float area = miniGame->SplineModeler()->GetNormalizedArea();
        // With the default GreaterOrEqual and a percentage of 0.8, an area of 0.85 completes the
        // goal. An outline that misses changes nothing, so a later one in the same game can still
        // succeed.
        if (ConditionSolver::IsMatching(area, config->percentage, config->condition, 0)) CompleteGoal();
    }

    Subscription splineFinished;
};

}

void Modeller2DAreaBakingGoalConfig::Reflect(TypeBuilder<Modeller2DAreaBakingGoalConfig>& type) {
    type.Base<BakingGoalConfig>()
        .Field("condition", &Modeller2DAreaBakingGoalConfig::condition)
        .Field("percentage", &Modeller2DAreaBakingGoalConfig::percentage);
}

std::shared_ptr<IBakingGoal> Modeller2DAreaBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<Modeller2DAreaBakingGoal>();
}

}
