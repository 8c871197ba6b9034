/*
 * Follows one goal through a session: Initialize binds the config, MiniGameStarted picks the
 * mini-game to watch, and MiniGameFinished judges the count. UpdateProgress can award the goal
 * earlier when its condition allows. Both ways meet in CompleteGoal, which awards at most once per
 * Initialize.
 */
#include "game/minigames/core/goals/BaseBakingGoal.h"

#include "engine/core/Reflection.h"
#include "framework/core/app/TweakPanelService.h"
#include "game/Svc.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/minigames/core/session/GameController.h"

namespace Corvane::Project {

void BakingGoalCore::Reflect(TypeBuilder<BakingGoalCore>& type) {
    type.Base<IBakingGoal>().Mark(TweakableClassAttribute{});
    type.Method("CompleteGoal", &BakingGoalCore::CompleteGoal).Mark(TweakActionAttribute{});
}

void BakingGoalCore::Initialize(Ref<BakingGoalConfig> config) {
    if (!config) throw ArgumentError("Value cannot be null: config");
    if (!BindConfig(config)) {
        const BakingGoalConfig& given = *config;
        throw ArgumentError("Expected a config of type {} but got {} instead", ShortTypeName(ConfigType()),
                            ShortTypeName(typeid(given)));
    }
    goalConfig = std::move(config);
    isCompleted = false;
    currentProgress = 0;
    OnMiniGameInitialize();
}

void BakingGoalCore::MiniGameStarted(Ref<MiniGameBase> miniGame) {
    if (!Watches(miniGame)) return;
    watched = miniGame;
    wasAbandoned = false;
    BindMiniGame(miniGame);
    OnMiniGameStarted();
}

void BakingGoalCore::MiniGameFinished(Ref<MiniGameBase> miniGame) {
    // Only the mini-game stored at the start may end the watch.
    if (!Watches(miniGame) || miniGame != watched) return;
    // Set before anything is judged, because CompleteGoal refuses while it is true, also when
    // OnMiniGameFinished reports progress.
    wasAbandoned = !miniGame->WasPlayedToTheEnd();
    if (IsTargetProgressAchieved()) CompleteGoal();
    OnMiniGameFinished();
}

void BakingGoalCore::UpdateProgress() {
    if (goalConfig->CompletesOnReachingTarget() && IsTargetProgressAchieved()) CompleteGoal();
    OnUpdateProgress.Dispatch();
}

bool BakingGoalCore::IsTargetProgressAchieved() const {
    if (!goalConfig) throw EmptyRefError("Config not set when trying to access Progress");
    return ConditionSolver::IsMatching(CurrentProgress(), TargetProgress(), goalConfig->TargetProgressCondition());
}

void BakingGoalCore::CompleteGoal() {
    // The flag is raised before the dispatches, so a listener calling back in returns here. An
    // abandoned game exits before the exchange, leaving the goal open for a later one.
    if (wasAbandoned || std::exchange(isCompleted, true)) return;
    Svc::GameController()->CompleteBakingGoal(goalConfig);
    OnCompleteBakingGoal.Dispatch();
    // Without a watched mini-game the goal is still awarded; only the log line and prompt are
    // skipped.
    if (!watched) return;
    const std::string title = goalConfig->Title().Translated();
    Log::Info("Baking goal [<color=#0F0>{}</color>] completed", title);
    const auto prompt = std::make_shared<GamePrompt>(GamePromptConfig::Green(), COMPLETED_TERM, nullptr, true);
    prompt->SetParameter("0", title);
    watched->DispatchOnShowPromptEvent(prompt);
}

}
