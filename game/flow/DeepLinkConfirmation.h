#pragma once

#include "framework/core/routines/Routine.h"

namespace Corvane::Project {

namespace DeepLinkConfirmationUtils {

/// Asks the player whether to leave their game for a link. Only "Yes" gives true.
Steps ConfirmDeepLinkInMultiplayerGameEnumerator(Action<bool> confirmationCallback);

}

/// For a state that asks before it is left for a link: call `Ask` from `ConfirmExitForDeepLink`, and `Stop` on exit.
class DeepLinkConfirmation : public Object {
public:
    /// A question that is still open stays, and its answer goes to the latest caller alone.
    void Ask(Action<bool> confirmationCallback);
    void Stop() { Routine::StopAndClear(confirmDeepLinkRoutine); }

private:
    void OnAnswered(bool isConfirmed) { std::exchange(callback, nullptr)(isConfirmed); }

    Action<bool> callback;
    Routine confirmDeepLinkRoutine;
};

}
