#pragma once

#include "game/multiplayer/NetworkedGameState.h"

namespace Corvane::Project {

/// Asks whether to leave the game for a link: `MultiplayerDeepLinkConfirmation`, and only `Yes` leaves.
Steps ConfirmDeepLinkInMultiplayerGame(Action<bool> confirmationCallback);

/// A state of a game under way, which a link takes the player out of only once the player says so.
class NetworkedWithMpDeepLinkConfirmationGameState : public NetworkedGameState {
public:
    void ConfirmExitForDeepLink(Action<bool> confirmationCallback) override;

protected:
    void ExitState(GameStates nextState) override;

private:
    Routine confirmDeepLinkRoutine;
};

}
