/*
 * Shows the question about leaving a multiplayer game for a link and passes the player's choice to
 * a callback, with one question open at a time.
 */
#include "game/flow/DeepLinkConfirmation.h"

#include "game/ui/messages/GenericMessageConfig.h"

namespace Corvane::Project {

Steps DeepLinkConfirmationUtils::ConfirmDeepLinkInMultiplayerGameEnumerator(Action<bool> confirmationCallback) {
    const auto response =
        GenericMessageConfig::MultiplayerDeepLinkConfirmation()->GetMessageContext()->WaitForResponse();
    co_yield response;
    confirmationCallback(response->SelectedMessageButtonConfig() == GenericMessageButtonConfig::Yes());
}

void DeepLinkConfirmation::Ask(Action<bool> confirmationCallback) {
    // Stored before the check, so that a repeated call replaces the receiver even while the
    // question is open.
    callback = std::move(confirmationCallback);
    if (confirmDeepLinkRoutine.Running()) return;
    confirmDeepLinkRoutine = Routine::Start(DeepLinkConfirmationUtils::ConfirmDeepLinkInMultiplayerGameEnumerator(
        {this, &DeepLinkConfirmation::OnAnswered}));
}

}
