#pragma once

#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/painting/cutting/ShapeCuttingSlots.h"

namespace Corvane::Project {

/// Counts the finished sheets for one kind of slot by the share of fondant that stayed.
class FondantDecorationRemainingBakingGoalConfig : public BakingGoalConfig {
public:
    static void Reflect(TypeBuilder<FondantDecorationRemainingBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;

    NumericCondition condition = NumericCondition::Ignore;
    /// 0 to 1.
    float percentage = 0;
    ShapeCuttingSlotTarget slotTarget = ShapeCuttingSlotTarget::SideWrap;
};

}
