/*
 * Runs the question whether a link may end the game under way, and ties it to the state's visit.
 */
#include "game/multiplayer/NetworkedWithMpDeepLinkConfirmationGameState.h"

#include "game/ui/messages/GenericMessageConfig.h"

namespace Corvane::Project {

Steps ConfirmDeepLinkInMultiplayerGame(Action<bool> confirmationCallback) {
    const auto response =
        GenericMessageConfig::MultiplayerDeepLinkConfirmation()->GetMessageContext()->WaitForResponse();
    co_yield response;
    confirmationCallback(response->SelectedMessageButtonConfig() == GenericMessageButtonConfig::Yes());
}

void NetworkedWithMpDeepLinkConfirmationGameState::ConfirmExitForDeepLink(Action<bool> confirmationCallback) {
    // A second link replaces the question still open, and the first link's callback is then not
    // called.
    Routine::StopAndStart(confirmDeepLinkRoutine, ConfirmDeepLinkInMultiplayerGame(std::move(confirmationCallback)),
                          this);
}

void NetworkedWithMpDeepLinkConfirmationGameState::ExitState(GameStates nextState) {
    // Stopped before the base leaves, so a late answer cannot reach the callback.
    Routine::StopAndClear(confirmDeepLinkRoutine);
    NetworkedGameState::ExitState(nextState);
}

}
