/*
 * Registers the goal's settings for reflection, decides whether its condition can be met during
 * play, and validates the combinations.
 */
#include "game/minigames/core/goals/BakingGoalConfig.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void BakingGoalConfig::Reflect(TypeBuilder<BakingGoalConfig>& type) {
    type.Base<EnumItem>()
        .Field("title", &BakingGoalConfig::title)
        .Field("description", &BakingGoalConfig::description)
        .Field("chefHatsToAward", &BakingGoalConfig::chefHatsToAward)
        .Field("targetProgressCondition", &BakingGoalConfig::targetProgressCondition)
        .Field("targetProgress", &BakingGoalConfig::targetProgress);
}

bool BakingGoalConfig::CompletesOnReachingTarget() const {
    // A growing count that meets either of these goes on meeting it, so the award need not wait
    // for the end.
    return targetProgressCondition == NumericCondition::Greater ||
           targetProgressCondition == NumericCondition::GreaterOrEqual;
}

void BakingGoalConfig::OnValidate(Validation& validation) {
    validation.Expect(targetProgressCondition != NumericCondition::Ignore,
                      "without a targetProgressCondition it is awarded to everyone");
    // Such a count arrives after the final judgement, leaving UpdateProgress to award it, which it
    // does only for these two conditions.
    validation.Expect(!MeasuresAtTheEnd() || CompletesOnReachingTarget(),
                      "it is measured at the end, which works only with Greater or GreaterOrEqual");
}

}
