#pragma once

#include "game/flow/GameState.h"

// A challenge: the pre-session, and then the other three for each of its steps.
namespace Corvane::Project {

class InGameWindow;
class InGameWindowContext;
class MiniGameBase;

/// Loads the pre-game scene and goes to the first step.
class SpPreSessionState final : public GameState {
    void EnterState(GameStates previousState) override;
    Steps AdvanceAndTransition();
};

/// Loads the step's mini-game and presents it.
class SpPreGameState final : public GameState {
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void CloseWindowAndTransition() { Leave(CloseWindowAndTransitionEnumerator()); }
    Steps LoadSceneAndPresent();
    Steps CloseWindowAndTransitionEnumerator();
};

/// The mini-game runs, under the HUD.
class SpInGameState final : public GameState {
public:
    SpInGameState();

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override { Pause(); }

    void Pause();
    void OnMiniGameFinished(bool fromTimerElapsed);
    Steps TransitionToPostGameState();

    std::shared_ptr<InGameWindowContext> context;
    Ref<InGameWindow> window;
    Ref<MiniGameBase> currentMiniGame;
};

/// Unloads the step's mini-game, and goes on to the next step or to the reveal.
class SpPostGameState final : public GameState {
    void EnterState(GameStates previousState) override;
    Steps UnloadAndAdvance();
};

}
