/*
 * Ties two reflected goal configs to the goals they create, each of which answers yes or no for
 * one MixingResult of the dunk game at a time.
 */
#include "game/minigames/mixing/dunk/DunkGoals.h"

#include "engine/core/Reflection.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"
#include "game/minigames/mixing/goals/LayerGoal.h"

namespace Corvane::Project {
namespace {

// Kept in the unnamed namespace, so other files reach it only as the IBakingGoal that its config
// hands out.
class MixingDunkPerfectMixBakingGoal : public LayerGoal<MixingDunkPerfectMixBakingGoalConfig, MixingDunkMiniGame> {
    bool Counts(const MixingResult& layer) override { return layer.IsPerfectMix(); }
};

// The answer is a bool, so a layer with three wrong ingredients gives the same yes as a layer with
// one.
class MixingDunkIncorrectRecipeCountBakingGoal
    : public LayerGoal<MixingDunkIncorrectRecipeCountBakingGoalConfig, MixingDunkMiniGame> {
    bool Counts(const MixingResult& layer) override { return layer.HasIncorrectIngredient(); }
};

}

void MixingDunkPerfectMixBakingGoalConfig::Reflect(TypeBuilder<MixingDunkPerfectMixBakingGoalConfig>& type) {
    type.Base<BakingGoalConfig>();
}

std::shared_ptr<IBakingGoal> MixingDunkPerfectMixBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<MixingDunkPerfectMixBakingGoal>();
}

void MixingDunkIncorrectRecipeCountBakingGoalConfig::Reflect(
    TypeBuilder<MixingDunkIncorrectRecipeCountBakingGoalConfig>& type) {
    type.Base<BakingGoalConfig>();
}

std::shared_ptr<IBakingGoal> MixingDunkIncorrectRecipeCountBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<MixingDunkIncorrectRecipeCountBakingGoal>();
}

}
