#pragma once

#include "game/flow/GameState.h"

namespace Corvane::Project {

/// Waits for the services that the menus need, then follows the launch link or starts the intro.
class InitialState final : public GameState {
    void EnterState(GameStates previousState) override;
    Steps LoadDependenciesAndFinishEnumerator();
};

/// Loads the menu's scene, takes the splash screen away and plays the intro.
class MainMenuIntroState final : public GameState {
    void EnterState(GameStates previousState) override;
    Steps LoadLevelAndStartIntro();
};

/// The platform's profile has changed: starts afresh for the new player.
class ProcessUserChangeState final : public GameState {
    void EnterState(GameStates previousState) override;
    Steps ProcessUserChangeEnumerator();
};

}
