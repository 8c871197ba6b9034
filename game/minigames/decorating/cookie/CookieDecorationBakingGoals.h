#pragma once

#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/goals/ConditionSolver.h"

namespace Corvane::Project {

/// Awarded as soon as a finished cookie outline covers as much of the dough's reach as asked: 0 when it all lies on the
/// shape's smallest radius, 1 on its largest.
class Modeller2DAreaBakingGoalConfig : public BakingGoalConfig {
public:
    static void Reflect(TypeBuilder<Modeller2DAreaBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    NumericCondition condition = NumericCondition::GreaterOrEqual;
    float percentage = 0;
};

}
