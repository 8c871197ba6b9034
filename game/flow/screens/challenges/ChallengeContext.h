#pragma once

#include "game/ui/selectors/UiTab.h"

namespace Corvane::Project {

class BakingGoalConfig;
class MiniGameSequenceConfig;

/// How far the player has come with one cake's goals.
struct ChallengeBakingGoalInfo {
    static ChallengeBakingGoalInfo Create(const Ref<MiniGameSequenceConfig>& config);

    /// Empty entries count here, but are worth no hats.
    int AvailableBakingGoalCount = 0;
    int CompletedBakingGoalCount = 0;
    int AvailableChefHatCount = 0;
    int CollectedChefHatCount = 0;
};

/// One cake on the challenge screen.
class ChallengeContext final : public Object, public IUiTabContext {
public:
    explicit ChallengeContext(Ref<MiniGameSequenceConfig> config);

    const Ref<MiniGameSequenceConfig>& Config() const { return config; }
    const ChallengeBakingGoalInfo& BakingGoalInfo() const { return bakingGoalInfo; }
    bool IsLocked() const override;
    void UpdateBakingGoalInfo() { bakingGoalInfo = ChallengeBakingGoalInfo::Create(config); }

    SafeEvent<Ref<ChallengeContext>> BakingGoalsClicked;
    SafeEvent<Ref<MiniGameSequenceConfig>> PlayClicked;

private:
    void OnBakingGoalCompleted(Ref<MiniGameSequenceConfig> challenge, Ref<BakingGoalConfig> goal);

    Ref<MiniGameSequenceConfig> config;
    ChallengeBakingGoalInfo bakingGoalInfo;
};

}
