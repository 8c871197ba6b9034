#pragma once

#include "engine/core/DateTime.h"
#include "framework/core/routines/Routine.h"
#include "game/flow/GameStates.h"

namespace Corvane::Project {

class IMultiplayerStateTracker;
class INetworkSystem;

/// Bounds the wait of a multiplayer state: whoever has not reached it (or become ready in it) in time is kicked out
/// of the room, so that the others can go on.
class StateTransitionTimeout {
public:
    StateTransitionTimeout(Ref<INetworkSystem> networkSystem, Ref<IMultiplayerStateTracker> stateTracker,
                           GameStates targetState, bool mustBeReady);
    ~StateTransitionTimeout() { Stop(); }

    /// Measured on the wall clock, so that time spent suspended counts.
    void Start(TimeSpan totalTimeToWait);
    void Stop();

private:
    /// Free of the owner, which may go away while it runs.
    static Steps Run(Ref<INetworkSystem> networkSystem, Ref<IMultiplayerStateTracker> stateTracker,
                     GameStates targetState, bool mustBeReady, TimeSpan totalTimeToWait);
    static void KickMissingPlayers(INetworkSystem& networkSystem, IMultiplayerStateTracker& stateTracker,
                                   GameStates targetState, bool mustBeReady);

    Ref<INetworkSystem> networkSystem;
    Ref<IMultiplayerStateTracker> stateTracker;
    GameStates targetState;
    bool mustBeReady;
    Routine routine;
};

}
