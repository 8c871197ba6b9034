/*
 * Shows the pause window and leads either back to the paused state or out of the session. Restart
 * and quit first ask a question, and a yes passes an unloading routine to Leave, which ends in a
 * transition. The question's routine is also the guard: while it runs, IsBusy makes the resume,
 * restart and quit handlers return at once.
 */
#include "game/flow/states/SpPauseState.h"

#include "game/flow/FlowSteps.h"
#include "game/hud/ingame/PauseWindow.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/session/PreGameController.h"
#include "game/ui/messages/GenericMessageConfig.h"

namespace Corvane::Project {

void SpPauseState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    // Resume goes back to exactly this state.
    pausedState = previousState;
    const Ref<PauseWindow> window = CheckedCast<PauseWindow>(Svc::Window()->Open(WindowID::Pause()));
    Listen(window->ResumeClicked, {this, &SpPauseState::Resume});
    Listen(window->RestartClicked, {this, &SpPauseState::OnRestartClicked});
    Listen(window->QuitClicked, {this, &SpPauseState::OnQuitClicked});
    ListenToVolumes(*window);
    Svc::Audio()->Pause();
}

void SpPauseState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    // An open question ends with the state, so a late answer cannot start an unload.
    Routine::StopAndClear(questionRoutine);
    Svc::Window()->Close(WindowID::Pause());
    // Only quitting lands in SpLocationReveal, so only then are the session's own windows closed.
    // After a resume the game still needs them.
    if (nextState == GameStates::SpLocationReveal) {
        for (const auto& id : {WindowID::PreSession(), WindowID::PreGame(), WindowID::InGame(), WindowID::PostGame()}) {
            Svc::Window()->Close(id);
        }
    }
    Svc::Audio()->Unpause();
}

void SpPauseState::Resume() {
    if (IsBusy()) return;
    // Back first, so that the state hears whatever the game does as it resumes, such as finishing.
    TransitionTo(pausedState);
    Svc::GameController()->ResumeCurrentMiniGame();
}

void SpPauseState::OnRestartClicked() {
    if (IsBusy()) return;
    const auto onAnswered = [this](bool restart) {
        if (restart) Leave(UnloadToRestartEnumerator());
    };
    // Kept in the field so that IsBusy sees the open question and ExitState can stop it.
    questionRoutine = Run(Ask(GenericMessageConfig::PauseRestart(), GenericMessageButtonConfig::PauseRestartConfirm(),
                              {this, onAnswered}));
}

void SpPauseState::OnQuitClicked() {
    if (IsBusy()) return;
    const auto onAnswered = [this](bool quit) {
        if (quit) Leave(UnloadToLocationReveal());
    };
    questionRoutine =
        Run(Ask(GenericMessageConfig::PauseQuit(), GenericMessageButtonConfig::PauseQuitConfirm(), {this, onAnswered}));
}

// The shared start of restart and quit. The game stops first, if there is one, then the windows
// hide one after the other, and the loading screen is up before the callers unload anything.
Steps SpPauseState::StopAndCover() {
    if (const auto miniGame = Svc::GameController()->CurrentMiniGameInstance()) miniGame->StopMiniGame();
    co_yield HideWindow(WindowID::Pause());
    co_yield HideWindow(WindowID::InGame());
    co_yield ShowLoading();
}

// The session restarts only once the old one has been unloaded, and before SpPreSession is
// entered, so that state finds the new session. The pre-game scene is kept, whereas quitting
// unloads it.
Steps SpPauseState::UnloadToRestartEnumerator() {
    co_yield StopAndCover();
    co_yield UnloadScene(SceneConfig::SpReveal());
    co_yield UnloadCountrySet();
    co_yield Svc::GameController()->UnloadAndStopCurrentSession();
    Svc::GameController()->RestartSession(true);
    TransitionTo(GameStates::SpPreSession);
}

Steps SpPauseState::UnloadToLocationReveal() {
    co_yield StopAndCover();
    co_yield Svc::GameController()->UnloadAndStopCurrentSession();
    co_yield Svc::PreGameController()->UnloadPreGameScene();
    TransitionTo(GameStates::SpLocationReveal);
}

}
