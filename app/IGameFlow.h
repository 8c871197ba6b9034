#pragma once

#include "engine/core/Delegate.h"

namespace Corvane::Project {

/// What the application's services ask of the game's state machine, which registers as this too. It is absent until the
/// main scene has loaded.
class IGameFlow {
public:
    virtual ~IGameFlow() = default;

    /// Goes to where the game takes in that the signed-in player has changed, as an ordinary transition.
    virtual void EnterUserChange() = 0;
    /// Goes to where the game follows the link that `DeepLinkService` holds, as an ordinary transition.
    virtual void EnterDeepLink() = 0;
    /// Asks the current state whether it may be left for a link.
    virtual void ConfirmExitForDeepLink(Action<bool> confirmationCallback) = 0;
};

}
