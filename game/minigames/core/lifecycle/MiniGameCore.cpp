#include "game/minigames/core/lifecycle/MiniGameCore.h"

#include "app/reports/AnalyticsEvents.h"
#include "engine/core/Reflection.h"
#include "framework/assets/NamedTemplates.h"
#include "game/Svc.h"
#include "game/distractions/DistractionConfig.h"
#include "game/minigames/core/configs/MiniGameConfig.h"
#include "game/minigames/core/lifecycle/Logger.h"
#include "game/minigames/core/lifecycle/MiniGamePauseController.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

MiniGameCore::MiniGameCore() : distractionProvider(this) {}

void MiniGameCore::Reflect(TypeBuilder<MiniGameCore>& type) {
    type.Base<Component>()
        .Field("testConfig", &MiniGameCore::testConfig)
        .Field("cameraSetup", &MiniGameCore::cameraSetup)
        .Field("cameraTransitionDuration", &MiniGameCore::cameraTransitionDuration)
        .Field("cameraTransitionEase", &MiniGameCore::cameraTransitionEase)
        .Field("promptSetup", &MiniGameCore::promptSetup);
}

const std::vector<Ref<MiniGameSequenceStep>>& MiniGameCore::ReferencedSteps() const {
    return step->ReferencedSteps();
}

std::string MiniGameCore::GetMiniGameInfo() const {
    return ShortTypeName(typeid(*this)) + " in " + (sequence ? sequence->Config()->Name() : "Unknown Sequence");
}

bool MiniGameCore::IsMultiplayerSession() const {
    return IsNetworkConnected();
}

void MiniGameCore::OnCreate() {
    Svc::GameController()->RegisterMiniGameInstance(this);
}

void MiniGameCore::OnDestroy() {
    timerElapsed.Reset();
    StopRoutines();
    Routine::StopAndClear(finishRoutine);
    Routine::StopAndClear(hideSliderFeedbackRoutine);
    gameTimer.Stop();
    alwaysOnTimer.Stop();
    if (IsPaused()) MiniGamePauseController::RevokePauseRequest(this);
    if (const Ref<GameController> controller = Svc::GameController()) controller->DeregisterMiniGameInstance(this);
    if (generationResults) generationResults->CleanupGeneratedResources();
}

void MiniGameCore::InitializeMiniGame(Ref<MiniGameSequence> newSequence, Ref<MiniGameSequenceStep> newStep) {
    ServiceInjector::InjectInto(this);
    sequence = std::move(newSequence);
    step = std::move(newStep);
    if (!step) return Log::Error("Tried to initialize a minigame with a null step. This will cause unknown behaviour.");
    if (!step->Config()) throw InvalidOperationError("The given sequence step contains an invalid config");
    Bind(step->Config(), step->DataStorage());
    stepConfig = step->Config();
    Logger::LogInfo("Initializing " + GetMiniGameInfo());

    generationResults = sequence->GenerateReferenceResultsForMiniGame(step, true);
    CalculatePlayDuration(generationResults);
    if (!ManuallyManageTimer()) {
        const auto seconds = float(step->GetMiniGameDuration(generationResults).Seconds());
        if (IsTimerEnabled()) {
            gameTimer.Initialize(seconds, seconds);
            timerElapsed = gameTimer.Finished += {this, &MiniGameCore::OnTimerElapsed};
        }
        alwaysOnTimer.Initialize(seconds, seconds);
    }
    currentProgress = maxProgress = 0;
    UpdateCameraSetup();
    UpdatePromptSetup();
    OnMiniGameInitialize();
    drawnAhead = false;
    Routine::StopAndStart(drawAheadRoutine, DrawAhead(), this);
}

Steps MiniGameCore::DrawAhead() {
    // The scene's parts hand out their looks and make their textures as they are enabled and started: the environment's
    // reflections, a liquid's surface. Each state that they are drawn in is what play will meet.
    co_yield NextFrame;
    co_yield NextFrame;
    // The first drawing of a mesh uploads it, and the first drawing of a material in a new way compiles and prepares a
    // program, which would stall a frame in play. Everything in the game's own scene is drawn once in every way that
    // play draws it, hidden parts too, and so is what its parts and the game's config may make: what falls, splashes or
    // bursts; what the other scenes hide is not play's to show. It goes over the loading screen's frames, which wait
    // for it, so that its animation keeps moving; without frames there is nothing to prepare, and nothing is loaded for
    // it.
    const Ref<Scene> scene = Owner()->GetScene();
    co_yield DrawAheadWithNamedTemplates(scene ? scene->Roots() : std::vector<Ref<SceneObject>>{},
                                         {dynamic_cast<Object*>(stepConfig.Get())});
    drawnAhead = true;
}

void MiniGameCore::StartMiniGame() {
    if (HasStarted()) return Log::Error("MiniGame is already started.");
    if (!IsMultiplayerSession() && distractionProvider && distractionProvider->IsForcedDistraction())
        Svc::GameController()->ApplyDistraction(distractionProvider->Provide());
    Routine::StopAndStart(startGameRoutine, StartGameEnumerator(), this);
}

Steps MiniGameCore::StartGameEnumerator() {
    co_yield WaitForSeconds(INTRO_DELAY);
    co_yield OnStartMiniGame();
    // The intro's last step may itself have finished the game.
    if (HasStarted()) co_return;
    miniGameState = MiniGameState::Playing;
    Logger::LogInfo("Start Playing " + GetMiniGameInfo());
    ResetLastValidInteractionTime();
    lastValidInteractionTime -= IDLE_SHOW_UI_PROMPT_THRESHOLD - InitialTutorialDelay();

    co_yield WaitForSeconds(PRE_UI_DELAY);
    DispatchReady();
    FocusWindow();
    StartTimer();
    DispatchStarted();
    AnalyticsEvents::MiniGame::Started::Send();
    co_yield OnPostStartMiniGame();
}

void MiniGameCore::PauseMiniGame() {
    if (!IsPlaying()) {
        return Log::Error(
            "The current minigame state is not playing, therefore we cannot pause the minigame ({} in {})",
            stepConfig ? stepConfig->Name() : "no config", sequence ? sequence->Config()->Name() : "no sequence");
    }
    miniGameState = MiniGameState::Paused;
    Logger::LogInfo("Paused " + GetMiniGameInfo());
    MiniGamePauseController::MakePauseRequest(this);
    OnPauseMiniGame();
}

void MiniGameCore::ResumeMiniGame() {
    if (!IsPaused()) return Logger::LogError("Cannot resume " + GetMiniGameInfo() + ", which is not paused");
    miniGameState = MiniGameState::Playing;
    Logger::LogInfo("Unpaused " + GetMiniGameInfo());
    MiniGamePauseController::RevokePauseRequest(this);
    OnResumeMiniGame();
    if (const std::optional<bool> fromTimerElapsed = std::exchange(finishedWhilePaused, std::nullopt))
        FinishMiniGame(*fromTimerElapsed);
}

void MiniGameCore::FinishMiniGame(bool fromTimerElapsed) {
    if (miniGameState >= MiniGameState::Finished || wasPlayedToTheEnd) return;
    // Its ending would play behind the pause with the clock stopped, and never end. The timer can run out in the very
    // frame that pauses it, and a drag can go on under the pause window.
    if (IsPaused()) {
        if (!finishedWhilePaused) finishedWhilePaused = fromTimerElapsed;
        return;
    }
    wasPlayedToTheEnd = true;
    // Left running, the intro would go on to put the game back into play.
    Routine::StopAndClear(startGameRoutine);
    OnFinishMiniGame(fromTimerElapsed);
    // A hint has nothing left to ask for, and would stand over the end banner.
    HideTutorial();
    // A listener may have stopped it already.
    miniGameState = std::max(miniGameState, MiniGameState::Finished);
    Logger::LogInfo("Finished " + GetMiniGameInfo());
    AnalyticsEvents::MiniGame::Completed::Send();
}

void MiniGameCore::OnFinishBannerShown() {
    Routine::StopAndStart(finishRoutine, FinishEnumerator(), this);
}

Steps MiniGameCore::FinishEnumerator() {
    co_yield FinishAnimationEnumerator();
    StopMiniGame();
}

void MiniGameCore::StopMiniGame() {
    if (miniGameState == MiniGameState::Stopped) return;
    MiniGamePauseController::ClearPauseRequests();
    StopTimer();
    Routine::StopAndClear(startGameRoutine);
    WriteResult();
    miniGameState = MiniGameState::Stopped;
    Logger::LogInfo("Stopped " + GetMiniGameInfo());
    DispatchStopped();
}

void MiniGameCore::StopRoutines() {
    Routine::StopAndClear(startGameRoutine);
    Routine::StopAndClear(autoHideTutorialRoutine);
}

Duration MiniGameCore::TimeWarningDisplayTime() const {
    return stepConfig->TimeWarningDisplayTime();
}

bool MiniGameCore::IsTimerEnabled() const {
    return IsMultiplayerSession() || (sequence && sequence->UseTimerInSinglePlayer());
}

Duration MiniGameCore::CalculatePlayDuration(Ref<SequenceGenerationResults> results) {
    if (!calculatedPlayDuration) {
        if (!results) results = sequence->GenerateReferenceResultsForMiniGame(step, false);
        calculatedPlayDuration = step->GetMiniGameDuration(results);
    }
    return *calculatedPlayDuration;
}

void MiniGameCore::StartTimer() {
    alwaysOnTimer.Start();
    if (IsTimerEnabled()) gameTimer.Start();
}

void MiniGameCore::StopTimer() {
    alwaysOnTimer.Stop();
    gameTimer.Stop();
}

void MiniGameCore::ResumeTimer() {
    alwaysOnTimer.Resume();
    if (IsTimerEnabled()) gameTimer.Resume();
}

}
