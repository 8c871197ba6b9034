#pragma once

#include "game/multiplayer/NetworkedGameState.h"
#include "game/multiplayer/session/ReconnectCurrentIndexEvent.h"

namespace Corvane::Project {

class GenericMessageConfig;
class MpReconnectContext;

/// Brings a player who dropped out back into the room of the saved session: connects in the region of its code,
/// rejoins, and once the host has let the player in either goes back to the lobby, or, in a game under way, waits for
/// the host to say which step the room is at, rebuilds this player's cake up to there and joins the others between two
/// steps. The reconnect screen tells how far it has got.
class MpReconnectState final : public NetworkedGameState {
public:
    MpReconnectState();
    ~MpReconnectState() override;

    const std::shared_ptr<MpReconnectContext>& Context() const { return context; }

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnDisconnected(const ResultError& reason, bool userInitiated) override;

    Steps ReconnectRoutine();
    Steps LobbyRoad();
    /// The host's word, then the others' results up to it, then this player's own steps.
    Steps CatchUp(ReconnectCurrentIndexEvent position);
    Steps GiveUp(Ref<GenericMessageConfig> message, bool disconnect);
    Steps DisconnectRoad();
    void RestoreNameAndAvatar();
    /// Every other counted player has the results of that step, as this device holds them.
    bool OthersHaveStep(const std::vector<std::shared_ptr<IPlayer>>& others, int stepIndex) const;

    std::shared_ptr<MpReconnectContext> context;
    Routine reconnectRoutine, disconnectRoutine;
    Subscription currentIndexSubscription;
    std::optional<ReconnectCurrentIndexEvent> currentIndex;
};

}
