#pragma once

#include "game/minigames/core/goals/BakingGoalConfig.h"

namespace Corvane::Project {

/// Counts the dunk game's layers that were baked with everything on the list and nothing else.
class MixingDunkPerfectMixBakingGoalConfig : public BakingGoalConfig {
public:
    static void Reflect(TypeBuilder<MixingDunkPerfectMixBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;
};

/// Counts the dunk game's layers that hold something that their recipe does not ask for.
class MixingDunkIncorrectRecipeCountBakingGoalConfig : public BakingGoalConfig {
public:
    static void Reflect(TypeBuilder<MixingDunkIncorrectRecipeCountBakingGoalConfig>& type);
    std::shared_ptr<IBakingGoal> CreateBakingGoal() const override;
};

}
