/*
 * Plays a single-player challenge step by step. The pre-session loads the pre-game scene and
 * advances to the first step; pre-game, in-game and post-game then repeat until the sequence is
 * finished, and the reveal follows. The states hand each other nothing directly: they ask
 * GameController for the current sequence, step and mini-game. The step therefore advances in just
 * two places, the pre-session and the post-game.
 */
#include "game/flow/states/PlayingStates.h"

#include "app/scenes/SceneService.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/hud/ingame/InGameWindow.h"
#include "game/minigames/core/configs/IMiniGameConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/session/PreGameController.h"
#include "presentation/audio/AudioService.h"

namespace Corvane::Project {

void SpPreSessionState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    // Needs a started session: SpChallengeSelectState starts one before the outro, and
    // SpPostSessionState restarts it before a replay.
    const Ref<MiniGameSequenceConfig> challenge = Svc::GameController()->CurrentMiniGameSequence()->Config();
    Run(AdvanceAndTransition());
    if (const Ref<CountryConfig>& country = challenge->GetCountryConfig()) {
        Svc::Audio()->SetBackgroundMusic(country->CountryMiniGameMusic());
    } else {
        Log::Warning("Could not set background music because no country config was found for {}", challenge->Name());
    }
}

Steps SpPreSessionState::AdvanceAndTransition() {
    co_yield ShowLoading();
    co_yield Svc::PreGameController()->LoadPreGameScene();
    Svc::GameController()->AdvanceToNextStep();
    TransitionTo(GameStates::SpPreGame);
}

void SpPreGameState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    const Ref<PreGameContext> context = Svc::PreGameController()->GetPreGameContext();
    // The context belongs to the pre-game controller, and these are set before LoadSceneAndPresent
    // opens the window with it.
    context->ShowContinueButton = true;
    context->ShowTimer = Svc::GameController()->CurrentMiniGameSequence()->UseTimerInSinglePlayer();
    Listen(context->SequenceCompleted, {this, &SpPreGameState::CloseWindowAndTransition});
    Listen(context->SequenceSkipped, {this, &SpPreGameState::CloseWindowAndTransition});
    Run(LoadSceneAndPresent());
}

void SpPreGameState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    if (nextState != GameStates::SpPause) Svc::Window()->Close(WindowID::PreGame());
}

// The loading screen stays until the mini-game exists, the window is shown and reset, and the
// first pictures are drawn ahead. The sequence starts after it has gone, so that the player sees
// it from its beginning.
Steps SpPreGameState::LoadSceneAndPresent() {
    const Ref<GameController> controller = Svc::GameController();
    const Ref<PreGameContext> context = Svc::PreGameController()->GetPreGameContext();
    co_yield Svc::Scene()->LoadScene(controller->CurrentStep()->Config()->Scene());
    while (!controller->CurrentMiniGameInstance()) co_yield NextFrame;
    co_yield Svc::Window()->OpenAndWaitForShown(WindowID::PreGame(), context);
    context->DispatchSequenceReset();
    // Also ends when the instance is gone, which could otherwise never report that it is drawn.
    while (controller->CurrentMiniGameInstance() && !controller->CurrentMiniGameInstance()->IsDrawnAhead())
        co_yield NextFrame;
    co_yield HideLoading();
    context->DispatchSequenceStarted();
}

Steps SpPreGameState::CloseWindowAndTransitionEnumerator() {
    co_yield HideWindow(WindowID::PreGame());
    TransitionTo(GameStates::SpInGame);
}

SpInGameState::SpInGameState() : context(std::make_shared<InGameWindowContext>()) {}

void SpInGameState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    context->ShowPauseButton();
    // The window is made here but opened at the mini-game's Ready event. The reference is kept for
    // the finish banner and for closing.
    window = CheckedCast<InGameWindow>(Svc::Window()->InstantiateWindow(WindowID::InGame()));
    currentMiniGame = Svc::GameController()->CurrentMiniGameInstance();
    Listen(context->PauseClicked, {this, &SpInGameState::Pause});
    Listen(currentMiniGame->Finished, {this, &SpInGameState::OnMiniGameFinished});
    Listen(currentMiniGame->Stopped, {this, [this] { Leave(TransitionToPostGameState()); }});
    Listen(currentMiniGame->Ready, {this, [this] { Svc::Window()->Open(WindowID::InGame(), context); }});
    // Starts the mini-game after the listeners are attached, so that Ready is heard. On a return
    // from the pause it is already under way and must not start again.
    if (previousState != GameStates::SpPause) Svc::GameController()->StartCurrentMiniGame(DateTime::UtcNow());
}

void SpInGameState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    if (nextState != GameStates::SpPause) Svc::Window()->Close(window);
}

void SpInGameState::Pause() {
    // At any other time the mini-game would run on behind the pause, and its events would be missed.
    if (currentMiniGame->State() != MiniGameState::Playing) return;
    Svc::GameController()->PauseCurrentMiniGame();
    TransitionTo(GameStates::SpPause);
}

// Finishing does not leave the state. The banner is shown first, its end is reported to the
// mini-game, and the Stopped event then leads to the post-game.
void SpInGameState::OnMiniGameFinished(bool fromTimerElapsed) {
    window->ShowStageFinished(fromTimerElapsed, WhileCurrent<>({currentMiniGame, &MiniGameBase::OnFinishBannerShown}));
}

Steps SpInGameState::TransitionToPostGameState() {
    co_yield HideWindow(WindowID::InGame());
    TransitionTo(GameStates::SpPostGame);
}

void SpPostGameState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Run(UnloadAndAdvance());
}

// With three steps, the pre-session advances to the first. The first two visits here advance to
// the second and third and return to the pre-game, and the third visit finds the sequence finished
// and goes to the reveal.
Steps SpPostGameState::UnloadAndAdvance() {
    const Ref<GameController> controller = Svc::GameController();
    co_yield ShowLoading();
    if (const Ref<MiniGameSequenceStep> step = controller->CurrentStep()) {
        co_yield Svc::Scene()->UnloadScene(step->Config()->Scene(), true);
        controller->AdvanceToNextStep();
    }
    if (!controller->IsFinished()) co_return TransitionTo(GameStates::SpPreGame);
    // The pre-game scene serves all steps, so it is unloaded after the last one and not between
    // them.
    co_yield Svc::PreGameController()->UnloadPreGameScene();
    TransitionTo(GameStates::SpReveal);
}

}
