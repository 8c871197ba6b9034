#pragma once

#include "engine/core/DateTime.h"
#include "framework/core/routines/Routine.h"
#include "game/flow/GameStates.h"

#include <map>
#include <optional>
#include <set>

namespace Corvane::Project {

class IMultiplayerStateTracker;
class INetworkSystem;

/// Bounds the wait of a multiplayer state: whoever has not reached it (or become ready in it) in time is kicked out
/// of the room, so that the others can go on. A player still held on the way by what his own game shows him, with
/// the game in the foreground, is not: his time starts when he gets here. One who is here but not yet ready, in the
/// foreground, has the time once more, and then as long as his game says that it is still at what it shows him, for
/// up to twice the time on its own clock, before he is put out.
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
    /// Kicks whoever is missing and not held on the way here by his own game; true while such a player is still to
    /// be waited for.
    static bool KickMissingPlayers(INetworkSystem& networkSystem, IMultiplayerStateTracker& stateTracker,
                                   GameStates targetState, bool mustBeReady, TimeSpan totalTimeToWait, DateTime now,
                                   std::map<std::string, std::optional<DateTime>>& held, std::set<std::string>& kicked);

    Ref<INetworkSystem> networkSystem;
    Ref<IMultiplayerStateTracker> stateTracker;
    GameStates targetState;
    bool mustBeReady;
    Routine routine;
};

}
