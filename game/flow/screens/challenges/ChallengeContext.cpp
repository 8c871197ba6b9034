/*
 * Keeps the goal and hat totals of one cake current. The constructor counts once and then
 * subscribes to the controller's completion event, and an event for the same cake leads to a full
 * recount.
 */
#include "game/flow/screens/challenges/ChallengeContext.h"

#include "game/Svc.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"

namespace Corvane::Project {

ChallengeBakingGoalInfo ChallengeBakingGoalInfo::Create(const Ref<MiniGameSequenceConfig>& config) {
    ChallengeBakingGoalInfo info;
    for (const Ref<BakingGoalConfig>& goal : config->GetBakingGoalConfigs()) {
        // Counted before the null check. A met goal worth 1 hat, an empty entry and an unmet goal
        // worth 3 give 1 of 3 goals and 1 of 4 hats.
        ++info.AvailableBakingGoalCount;
        if (!goal) continue;
        info.AvailableChefHatCount += goal->ChefHatsToAward();
        if (!Svc::GameController()->IsBakingGoalCompleted(goal, config)) continue;
        ++info.CompletedBakingGoalCount;
        info.CollectedChefHatCount += goal->ChefHatsToAward();
    }
    return info;
}

ChallengeContext::ChallengeContext(Ref<MiniGameSequenceConfig> config) : config(std::move(config)) {
    // In this body, config names the moved-from parameter, while the call reads the member.
    UpdateBakingGoalInfo();
    Svc::GameController()->BakingGoalCompletedEvent.Subscribe({this, &ChallengeContext::OnBakingGoalCompleted});
}

bool ChallengeContext::IsLocked() const {
    return config->IsLockedInUi();
}

void ChallengeContext::OnBakingGoalCompleted(Ref<MiniGameSequenceConfig> challenge, Ref<BakingGoalConfig>) {
    // Recounting, rather than adding one, keeps the totals right even if an event repeats.
    if (EnumItem::Equals(challenge, config)) UpdateBakingGoalInfo();
}

}
