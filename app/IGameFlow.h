#pragma once

#include "engine/core/Delegate.h"
#include "game/flow/GameStates.h"

namespace Corvane::Project {

/// What the application's services ask of the game's state machine, which registers as this too. It is absent until the
/// main scene has loaded.
class IGameFlow {
public:
    virtual ~IGameFlow() = default;

    /// An ordinary transition, subject to the machine's allow-list.
    virtual void EnterGameState(GameStates state) = 0;
    /// For developers' shortcuts: ignores the allow-list, in debug mode only.
    virtual void ForceGameState(GameStates state) = 0;
    /// Asks the current state whether it may be left for a link.
    virtual void ConfirmExitForDeepLink(Action<bool> confirmationCallback) = 0;
};

}
