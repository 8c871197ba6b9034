#pragma once

#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/shaping/sculpting/SculptingShape.h"

namespace Corvane::Project {

/// Counts, at the end, the pieces of the last step whose mean factor meets the condition of their shape.
class SculptingProgressBakingGoalConfig : public BakingGoalConfig {
public:
    struct ShapeData {
        static void Reflect(TypeBuilder<ShapeData>& type);

        Ref<SculptingShape> shape;
        NumericCondition targetCondition = NumericCondition::Ignore;
        float targetProgress = 0;
    };

    static void Reflect(TypeBuilder<SculptingProgressBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    std::vector<ShapeData> shapeList;

private:
    bool MeasuresAtTheEnd() const override { return true; }
};

}
