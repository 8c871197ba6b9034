#pragma once

#include "engine/core/Result.h"
#include "engine/core/tasks/Task.h"

namespace Corvane::Project {

/// What decides whether this device, having entered a room, may join its game. The network system asks it before it
/// reports the lobby as joined, and leaves the room again on a refusal. The game's gatekeeper is one.
class IJoinGate {
public:
    virtual ~IJoinGate() = default;
    /// Asks the current lobby's host; a refusal or no answer in time is a failure.
    virtual Task<Result<>> IsAllowedToJoin() = 0;
    /// Whether this device's game has not begun yet, so that a player who leaves has nothing to come back to.
    virtual bool IsBeforeTheGame() const = 0;
};

}
