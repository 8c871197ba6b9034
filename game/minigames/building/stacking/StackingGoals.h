#pragma once

#include "game/minigames/building/stacking/StackingConfig.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"

namespace Corvane::Project {

/// Counts drops.
class StackingDropResultBakingGoalConfig : public BakingGoalConfig {
public:
    static void Reflect(TypeBuilder<StackingDropResultBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    StackingLayerTypes targetLayerType = StackingLayerTypes::Default;
    BoolCondition wasDropGood = BoolCondition::Ignore;
    /// Of the layer from the last good one when it was let go, the height included.
    NumericCondition distanceCondition = NumericCondition::Ignore;
    float distance = 0;
};

/// Counts the layers by their buttercream, at the end.
class StackingButtercreamResultBakingGoalConfig : public BakingGoalConfig {
public:
    static void Reflect(TypeBuilder<StackingButtercreamResultBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    StackingLayerTypes targetLayerType = StackingLayerTypes::Default;
    NumericCondition targetCondition = NumericCondition::Ignore;
    float targetPercentage = 0;

private:
    bool MeasuresAtTheEnd() const override { return true; }
};

}
