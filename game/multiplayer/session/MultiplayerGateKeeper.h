#pragma once

#include "engine/core/Reflection.h"
#include "game/flow/GameStates.h"
#include "net/AnswerAllowance.h"
#include "net/IJoinGate.h"
#include "net/INetworkSystem.h"
#include "net/MultiplayerService.h"

namespace Corvane::Project {

enum class RequestJoinReason { Pending, Allowed, Reconnect, GameStarted, GameTooFarAlong };

struct GameStartedError : ResultError {
    GameStartedError() : ResultError("The game has already started") {}
};
struct GameTooFarAlongError : ResultError {
    GameTooFarAlongError() : ResultError("The game is too far along to join") {}
};

/// Admission to a room: a joiner asks the host, who answers from the state its game is in.
class IMultiplayerGateKeeper : public IJoinGate {
public:
    /// The last answer this device had.
    virtual RequestJoinReason RequestJoinResult() const = 0;
};

struct RequestJoinEvent {
    std::string player;
    static void Reflect(TypeBuilder<RequestJoinEvent>& type) { type.Field("player", &RequestJoinEvent::player); }
};
struct RequestJoinResponseEvent {
    std::string targetPlayer;
    RequestJoinReason reason = RequestJoinReason::Pending;
    static void Reflect(TypeBuilder<RequestJoinResponseEvent>& type) {
        type.Field("targetPlayer", &RequestJoinResponseEvent::targetPlayer)
            .Field("reason", &RequestJoinResponseEvent::reason);
    }
};

class MultiplayerGateKeeper final : public MultiplayerService<IMultiplayerGateKeeper> {
public:
    static constexpr float TIMEOUT = 10;

    RequestJoinReason RequestJoinResult() const override { return result; }
    /// Asks the current lobby's host, for ten seconds of real time at most.
    Task<Result<>> IsAllowedToJoin() override;
    bool IsBeforeTheGame() const override;
    /// What the host answers a player, from its game's state.
    static RequestJoinReason Decide(GameStates state, bool isPartOfSession);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnRequestToJoin(const RequestJoinEvent& request);
    void OnResponse(const RequestJoinResponseEvent& response);

    RequestJoinReason result = RequestJoinReason::Pending;
    std::optional<RequestJoinReason> answer;
    Subscription requests, responses;
    /// How often each player who asks to come in is answered.
    AnswerAllowance answers;
};

}
