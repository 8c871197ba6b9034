/*
 * Holds one sequence and at most one mini-game instance, and passes the calls of a session on to
 * them. StartSession or AdoptSequence puts a sequence in place, AdvanceToNextStep moves it on, and
 * the mini-game of the current step is registered, started and deregistered. A sequence is
 * replaced only by way of StopCurrentSession, so the old one is cleaned up. Goals and rewards go
 * to the current user, who is saved only if something was added.
 */
#include "game/minigames/core/session/GameController.h"

#include "app/reports/AnalyticsEvents.h"
#include "app/scenes/SceneService.h"
#include "app/user/UserService.h"
#include "engine/core/Reflection.h"
#include "framework/core/app/ApplicationUtility.h"
#include "framework/core/app/TweakPanelService.h"
#include "game/Svc.h"
#include "game/distractions/DistractionConfig.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/lifecycle/GameTimer.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/SessionTools.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

// The two actions reach their work through tools, which exists only once OnCreate has run.
void GameController::Reflect(TypeBuilder<GameController>& type) {
    type.Base<Component>().Mark(TweakableClassAttribute{"Saves"});
    type.Method("StoreSessionSave", [](GameController& self) { self.tools->StoreSessionSave(); })
        .Mark(TweakActionAttribute{});
    type.Method("ClearStoredSaves", [](GameController& self) { self.tools->ClearStoredSaves(); })
        .Mark(TweakActionAttribute{});
}

void GameController::OnCreate() {
    ServiceLocator::RegisterInstance<GameController>(this);
    ServiceLocator::RegisterInstance<IMissionAnalyticsSource>(this);
    tools = std::make_shared<SessionTools>(this);
}

void GameController::OnDestroy() {
    ServiceLocator::RemoveInstance<IMissionAnalyticsSource>(this);
    ServiceLocator::RemoveInstance<GameController>(this);
}

Ref<MiniGameSequence> GameController::CurrentMiniGameSequence() const {
    return currentMiniGameSequence;
}

Ref<MiniGameSequenceStep> GameController::CurrentStep() const {
    return currentMiniGameSequence ? currentMiniGameSequence->GetCurrentStep() : nullptr;
}

bool GameController::IsFinished() const {
    return CurrentMiniGameSequence()->IsFinished();
}

void GameController::StartSession(Ref<MiniGameSequenceConfig> config, bool includeBakingGoals, bool isReconnect) {
    // The new sequence is built before AdoptSequence stops the old one, as the argument is
    // evaluated first. For a moment both exist.
    AdoptSequence(std::make_shared<MiniGameSequence>(config, includeBakingGoals));
    LastPlayedSequenceConfig = config;
    // A reconnecting player goes on under the id of the session before, and no second start is
    // reported for it.
    playSessionId = isReconnect ? Svc::MultiplayerSessionTracker()->PreviousPlaySessionId() : Guid::New();
    if (!isReconnect) AnalyticsEvents::Mission::Started::Send();
    // Without a network the tracker keeps what it had, so a later reconnect finds only sessions
    // that were started while connected.
    if (!IsNetworkConnected()) return;
    Svc::MultiplayerSessionTracker()->SetCakeName(config->Name());
    Svc::MultiplayerSessionTracker()->SetPlaySessionId(playSessionId);
}

// LastPlayedSequenceConfig is left alone as well, so RestartSession goes back to the config last
// given to StartSession.
void GameController::AdoptSequence(std::shared_ptr<MiniGameSequence> sequence) {
    StopCurrentSession();
    currentMiniGameSequence = std::move(sequence);
}

void GameController::AdvanceToNextStep() {
    if (!currentMiniGameSequence)
        return Log::Error(
            "There is currently not a minigame sequence in progress, so we can not advance the current step.");
    currentMiniGameSequence->AdvanceStep();
    // Asked after the step has moved, so completion is reported by the advance that leaves the
    // last step.
    if (IsFinished()) AnalyticsEvents::Mission::Completed::Send();
}

void GameController::StopCurrentSession() {
    // The member is emptied before Cleanup runs, so code that asks the controller meanwhile finds
    // no session. A second call does nothing.
    if (const auto sequence = std::exchange(currentMiniGameSequence, nullptr)) sequence->Cleanup();
}

Steps GameController::UnloadCurrentStep() {
    // Before the first step and after the last there is no step, and so no scene to unload.
    if (const Ref<MiniGameSequenceStep> step = CurrentStep())
        co_yield Svc::Scene()->UnloadScene(step->Config()->Scene(), true);
}

// The order matters: the scene is found through the current step, so the sequence must stay until
// the unloading is done. If it were stopped first, CurrentStep would be empty and the scene would
// stay loaded.
Steps GameController::UnloadAndStopCurrentSession() {
    if (currentMiniGameInstance) currentMiniGameInstance->StopMiniGame();
    co_yield UnloadCurrentStep();
    StopCurrentSession();
}

void GameController::RegisterMiniGameInstance(Ref<MiniGameBase> miniGame) {
    // Initialised before it is stored, so if this throws, the previous instance stays in place and
    // no listener is told.
    CheckedCast<IMiniGameInitializable>(miniGame)->InitializeMiniGame(currentMiniGameSequence, CurrentStep());
    currentMiniGameInstance = miniGame;
    MiniGameRegisteredEvent.Dispatch(miniGame);
}

void GameController::DeregisterMiniGameInstance(Ref<MiniGameBase> miniGame) {
    if (ApplicationUtility::IsQuitting()) return;
    if (miniGame != currentMiniGameInstance) {
        // Once the session has stopped, a mini-game that leaves late is no error and changes
        // nothing.
        if (!currentMiniGameSequence) return;
        Log::Error("Tried to deregister a minigame instance which is not currently set as theregistered minigame.");
    }
    const auto letGo = [this] {
        currentMiniGameInstance = nullptr;
        distractions.clear();
    };
    try {
        // Listeners run while the instance and its distractions are still held, so they can read
        // both one last time.
        MiniGameDeregisteredEvent.Dispatch(miniGame);
    } catch (...) {
        // A listener's error goes on to the caller, but the game is let go of all the same.
        letGo();
        throw;
    }
    letGo();
}

void GameController::StartCurrentMiniGame(DateTime startTime) {
    // Set before the start, so code that runs inside StartMiniGame already reads the new time.
    LastPlayedMiniGameStartTime = startTime;
    currentMiniGameInstance->StartMiniGame();
}

void GameController::PauseCurrentMiniGame() {
    if (currentMiniGameInstance) currentMiniGameInstance->PauseMiniGame();
}

void GameController::ResumeCurrentMiniGame() {
    if (currentMiniGameInstance) currentMiniGameInstance->ResumeMiniGame();
}

void GameController::StopCurrentMiniGameTimers() {
    if (!currentMiniGameInstance) return;
    currentMiniGameInstance->GetGameTimer().Stop();
    currentMiniGameInstance->AlwaysOnTimer().Stop();
}

void GameController::ApplyDistraction(Ref<DistractionConfig> distractionConfig) {
    const std::shared_ptr<IDistraction> distraction = distractionConfig->CreateDistraction();
    // Thrown before anything is stored, so a config without a distraction leaves the list as it
    // was.
    if (!distraction) throw ArgumentError("{} names no distraction", distractionConfig->Name());
    distractions.push_back(distraction);
    distraction->Initialize(distractionConfig, currentMiniGameInstance);
}

void GameController::CompleteBakingGoal(Ref<BakingGoalConfig> goal) {
    if (!currentMiniGameSequence)
        return Log::Warning("Attempted to complete baking goal '{}' without an active minigame sequence!",
                            goal->Title().Translated());
    const Ref<MiniGameSequenceConfig> config = currentMiniGameSequence->Config();
    // False means that nothing was added, and then there is neither an event nor a save.
    if (!Svc::User()->CurrentUser()->AddBakingGoal(config->EnumItemGuid(), goal->EnumItemGuid(),
                                                   goal->ChefHatsToAward()))
        return;
    BakingGoalCompletedEvent.Dispatch(config, goal);
    Svc::User()->Save();
}

bool GameController::IsBakingGoalCompleted(const Ref<BakingGoalConfig>& goal,
                                           Ref<MiniGameSequenceConfig> sequenceConfig) const {
    // A config that was given wins over the running one. With neither, the answer is false and a
    // warning is logged.
    if (!sequenceConfig && currentMiniGameSequence) sequenceConfig = currentMiniGameSequence->Config();
    if (sequenceConfig)
        return Svc::User()->CurrentUser()->IsBakingGoalCompleted(sequenceConfig->EnumItemGuid(), goal->EnumItemGuid());
    Log::Warning("IsBakingGoalComplete called for baking goal '{}' with no specificminiGameSequenceConfig and no "
                 "currently active minigame sequence.",
                 goal->Title().Translated());
    return false;
}

void GameController::AddSinglePlayerReward(Ref<ISinglePlayerReward> reward) {
    if (Svc::User()->CurrentUser()->AddSinglePlayerReward(reward)) Svc::User()->Save();
}

bool GameController::HasEarnedSinglePlayerReward(Ref<ISinglePlayerReward> reward) const {
    return Svc::User()->CurrentUser()->HasEarnedSinglePlayerReward(reward);
}

IMissionAnalyticsSource::MissionFacts GameController::MissionAnalyticsFacts() const {
    // The id outlives the session, while both names turn empty when it stops. Before the first
    // step only the step's name is empty.
    return {playSessionId.ToString(), currentMiniGameSequence ? currentMiniGameSequence->Config()->Name() : "",
            CurrentStep() ? CurrentStep()->Config()->Name() : ""};
}

}
