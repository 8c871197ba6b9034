#pragma once

#include "game/flow/GameState.h"

namespace Corvane::Project {

/// Cleans up whatever was going on, and goes where the current link leads.
class DeepLinkState final : public GameState {
    void EnterState(GameStates previousState) override;
    Steps CleanUpAndTransition();
};

/// Would join the link's room. With no multiplayer, it says that the connection failed and goes to the menu.
class DeepLinkToJoinGameState final : public GameState {
    void EnterState(GameStates previousState) override;
    Steps SetupAndTransition();
};

}
