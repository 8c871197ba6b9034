#pragma once

#include "game/flow/GameState.h"

namespace Corvane::Project {
class IMainMenuCinematics;
}

namespace Corvane::Project {

/// Cleans up whatever was going on, and goes where the current link leads.
class DeepLinkState final : public GameState {
public:
    DeepLinkState();

private:
    void EnterState(GameStates previousState) override;
    Steps CleanUpAndTransition();

    Injected<IMainMenuCinematics> mainMenuCinematics;
};

/// On the way to the link's room: back at the main menu, connected, and on to the join screen, which takes the code.
class DeepLinkToJoinGameState final : public GameState {
public:
    DeepLinkToJoinGameState();

private:
    void EnterState(GameStates previousState) override;
    Steps SetupAndTransition();
    Steps ToJoinScreen();

    Injected<IMainMenuCinematics> mainMenuCinematics;
};

}
