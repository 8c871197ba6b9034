#pragma once

#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/goals/ConditionSolver.h"

#include "game/minigames/shaping/sculpting/SculptingShape.h"

namespace Corvane::Project {

/// Counts the painted parts on which chosen brushes cover as much as asked, once the game is over.
class ModelPaintingPercentageBakingGoalConfig : public BakingGoalConfig {
public:
    struct ShapeConfig {
        static void Reflect(TypeBuilder<ShapeConfig>& type);

        /// Only parts sculpted in this shape are judged; without one, every part is.
        Ref<SculptingShape> shape;
        /// The channels whose coverage is added up: 1 for the first brush, 2, 4 and 8 for the others.
        int brush = 0;
        NumericCondition condition = NumericCondition::GreaterOrEqual;
        /// Of the whole surface, 0 to 1.
        float targetScore = 0;
    };

    static void Reflect(TypeBuilder<ModelPaintingPercentageBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    std::vector<ShapeConfig> shapeConfigs;
};

/// Counts the brushes that cover, on average over the painted parts, at least `threshold` of them.
class ModelPaintingBrushesUsedBakingGoalConfig : public BakingGoalConfig {
public:
    static void Reflect(TypeBuilder<ModelPaintingBrushesUsedBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    bool brush1Ignored = false, brush2Ignored = false, brush3Ignored = false, brush4Ignored = false;
    float threshold = 0;
};

}
