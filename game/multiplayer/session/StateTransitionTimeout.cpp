#include "game/multiplayer/session/StateTransitionTimeout.h"

#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "net/INetworkSystem.h"

#include <map>
#include <optional>
#include <set>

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

namespace {

/// The states on the way into `target` in which a device waits for nobody and its player is held only by what his own
/// game shows him, such as the challenge's introduction, for as long as he reads it.
bool HoldsOnTheWayTo(GameStates recorded, GameStates target) {
    return target == GameStates::MpPreGame &&
           (recorded == GameStates::MpChallengeReveal || recorded == GameStates::MpPreSession);
}

}

Steps StateTransitionTimeout::Run(Ref<INetworkSystem> networkSystem, Ref<IMultiplayerStateTracker> stateTracker,
                                  GameStates targetState, bool mustBeReady, TimeSpan totalTimeToWait) {
    const DateTime start = DateTime::UtcNow();
    // A player who was still held on the way when the time ran out has the same time from when he got here.
    std::map<std::string, std::optional<DateTime>> held;
    std::set<std::string> kicked;
    while (networkSystem && stateTracker) {
        if (mustBeReady ? stateTracker->AreAllInStateAndReady(targetState) : stateTracker->AreAllInState(targetState))
            co_return;
        const DateTime now = DateTime::UtcNow();
        if (now - start >= totalTimeToWait && !KickMissingPlayers(*networkSystem, *stateTracker, targetState,
                                                                  mustBeReady, totalTimeToWait, now, held, kicked))
            co_return;
        co_yield NextFrame;
    }
}

bool StateTransitionTimeout::KickMissingPlayers(INetworkSystem& networkSystem, IMultiplayerStateTracker& stateTracker,
                                                GameStates targetState, bool mustBeReady, TimeSpan totalTimeToWait,
                                                DateTime now, std::map<std::string, std::optional<DateTime>>& held,
                                                std::set<std::string>& kicked) {
    const std::shared_ptr<ILobby> lobby = networkSystem.CurrentLobby();
    if (!lobby) return false;
    const IMultiplayerStateTracker::PlayerStates& states = stateTracker.GetPlayerStates();
    bool waiting = false;
    // Everybody else whom the wait is for, whether or not they ever reported a state. A device never puts out its own
    // player: one that is behind is itself the one stuck, and its own state deals with that.
    for (const std::shared_ptr<IPlayer>& player : lobby->KnownPlayers()) {
        if (player->IsMine() || !player->IsConnected() || player->IsReconnecting()) continue;
        const bool arrived = mustBeReady ? stateTracker.IsInStateAndReady(*player, targetState)
                                         : stateTracker.IsInState(*player, targetState);
        if (arrived || kicked.contains(player->GetGuid())) continue;
        // A player reading what his game shows, on a connected device in the foreground, is not put out for it.
        const auto recorded = states.find(player->GetGuid());
        if (recorded != states.end() && HoldsOnTheWayTo(recorded->second.state->State(), targetState) &&
            player->AppInForeground()) {
            held.try_emplace(player->GetGuid());
            waiting = true;
            continue;
        }
        std::optional<DateTime> from;
        if (const auto wasHeld = held.find(player->GetGuid()); wasHeld != held.end()) {
            // He has just got here from where his game held him: his time starts now.
            if (!wasHeld->second) wasHeld->second = now;
            from = wasHeld->second;
        }
        // One who is here, on a device in the foreground, is still watching what his game shows him, such as the
        // step's preview on a device that was slower to load it: he has the state's time once more from then.
        const bool watching = mustBeReady && stateTracker.IsInState(*player, targetState) && player->AppInForeground();
        if (watching && !from) from = held.emplace(player->GetGuid(), now).first->second;
        if (from && now - *from < totalTimeToWait) {
            waiting = true;
            continue;
        }
        // And after that as long as his game says, now and then, that it is still at it, and has not been so for
        // twice the state's time on its own clock: a slow device takes its time, one that has stopped is let go.
        if (watching) {
            const auto word = stateTracker.LastHeardStillIn(*player, targetState);
            if (word && now - word->heardAt < totalTimeToWait &&
                TimeSpan::FromSeconds(word->seconds) < totalTimeToWait + totalTimeToWait) {
                waiting = true;
                continue;
            }
        }
        held.erase(player->GetGuid());
        kicked.insert(player->GetGuid());
        networkSystem.KickPlayer(player);
    }
    return waiting;
}

}
