#include "game/multiplayer/session/StateTransitionTimeout.h"

#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

StateTransitionTimeout::StateTransitionTimeout(Ref<INetworkSystem> networkSystem,
                                               Ref<IMultiplayerStateTracker> stateTracker, GameStates targetState,
                                               bool mustBeReady)
    : networkSystem(std::move(networkSystem)), stateTracker(std::move(stateTracker)), targetState(targetState),
      mustBeReady(mustBeReady) {}

void StateTransitionTimeout::Start(TimeSpan totalTimeToWait) {
    routine = Routine::Start(Run(networkSystem, stateTracker, targetState, mustBeReady, totalTimeToWait));
}

void StateTransitionTimeout::Stop() {
    Routine::StopAndClear(routine);
}

Steps StateTransitionTimeout::Run(Ref<INetworkSystem> networkSystem, Ref<IMultiplayerStateTracker> stateTracker,
                                  GameStates targetState, bool mustBeReady, TimeSpan totalTimeToWait) {
    const DateTime start = DateTime::UtcNow();
    while (networkSystem && stateTracker) {
        if (mustBeReady ? stateTracker->AreAllInStateAndReady(targetState) : stateTracker->AreAllInState(targetState))
            co_return;
        if (DateTime::UtcNow() - start >= totalTimeToWait) {
            KickMissingPlayers(*networkSystem, *stateTracker, targetState, mustBeReady);
            co_return;
        }
        co_yield NextFrame;
    }
}

void StateTransitionTimeout::KickMissingPlayers(INetworkSystem& networkSystem, IMultiplayerStateTracker& stateTracker,
                                                GameStates targetState, bool mustBeReady) {
    const std::shared_ptr<ILobby> lobby = networkSystem.CurrentLobby();
    if (!lobby) return;
    // Everybody else whom the wait is for, whether or not they ever reported a state. A device never puts out its own
    // player: one that is behind is itself the one stuck, and its own state deals with that.
    for (const std::shared_ptr<IPlayer>& player : lobby->KnownPlayers()) {
        if (player->IsMine() || !player->IsConnected() || player->IsReconnecting()) continue;
        const bool arrived = mustBeReady ? stateTracker.IsInStateAndReady(*player, targetState)
                                         : stateTracker.IsInState(*player, targetState);
        if (!arrived) networkSystem.KickPlayer(player);
    }
}

}
