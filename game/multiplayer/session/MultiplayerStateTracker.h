#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Reflection.h"
#include "engine/core/Subscription.h"
#include "engine/core/WarningTally.h"
#include "framework/core/routines/Routine.h"
#include "game/flow/GameStates.h"
#include "net/AnswerAllowance.h"
#include "net/INetworkSystem.h"
#include "net/MultiplayerService.h"

namespace Corvane::Project {

class GameStateMachine;

/// One player's place in the game: the state it entered, and whether it is ready there.
class IReadyState {
public:
    virtual ~IReadyState() = default;
    virtual bool IsReady() const = 0;
    virtual GameStates State() const = 0;
    virtual void MarkReady() = 0;
};

struct ReadyStateFactory {
    class ReadyState final : public IReadyState {
    public:
        ReadyState() = default;
        ReadyState(bool isReady, GameStates state) : isReady(isReady), state(state) {}
        bool IsReady() const override { return isReady; }
        GameStates State() const override { return state; }
        void MarkReady() override { isReady = true; }

    private:
        bool isReady = false;
        GameStates state = GameStates::Initial;
    };
    static std::shared_ptr<IReadyState> FromState(GameStates state) { return CreateInstance(false, state); }
    static std::shared_ptr<IReadyState> CreateInstance(bool isReady, GameStates state) {
        return std::make_shared<ReadyState>(isReady, state);
    }
};

/// Which state every player of the room is in, and whether it is ready there, as their own reports tell; and the
/// host's order that moves everybody on. All waits of the multiplayer states rest on it.
class IMultiplayerStateTracker {
public:
    struct Entry {
        std::shared_ptr<IPlayer> player;
        std::shared_ptr<IReadyState> state;
    };
    /// By player GUID.
    using PlayerStates = std::map<std::string, Entry>;
    /// A player's last word that his game is still at what a state shows him, such as a step's preview.
    struct StillThere {
        GameStates state = GameStates::Initial;
        /// How long he has been in the state, on his own game's clock.
        float seconds = 0;
        /// When this device heard it, on its own clock.
        DateTime heardAt;
    };

    virtual ~IMultiplayerStateTracker() = default;

    SafeEvent<std::shared_ptr<IPlayer>, GameStates> PlayerEnteredState, PlayerReadyInState;

    /// Everybody announces their state again.
    virtual void RequestStateUpdate() = 0;
    /// Of the connected players who are not reconnecting; false outside a room.
    virtual bool AreAllInState(GameStates state) const = 0;
    /// Throws for a player who is reconnecting.
    virtual bool IsInState(const IPlayer& player, GameStates state) const = 0;
    virtual bool AreAllInStateAndReady(GameStates state) const = 0;
    virtual bool IsInStateAndReady(const IPlayer& player, GameStates state) const = 0;
    /// The host's only; everybody, the host too, moves when the order comes back from the room.
    virtual void TransitionToState(GameStates state) = 0;
    /// They end once, at the first frame at which it holds.
    virtual Steps WaitForPlayersInState(GameStates state) = 0;
    virtual Steps WaitForPlayersReadyInState(GameStates state) = 0;
    /// For the local player, to everybody; the record changes when it comes back.
    virtual void SendEnterState(GameStates state) = 0;
    virtual void SendReadyInState(GameStates state) = 0;
    virtual const PlayerStates& GetPlayerStates() const = 0;
    /// For the local player, to everybody: his game is still at what `state` shows him, and has been in it so long.
    virtual void SendStillInState(GameStates state, float seconds) = 0;
    /// The player's last such word for the state he is recorded in, if it is `state`.
    virtual std::optional<StillThere> LastHeardStillIn(const IPlayer& player, GameStates state) const = 0;
};

namespace StateTrackerEvents {
/// `player` is kept for the peers that write it; the room service's stamp says who sent it.
struct EnterStateEvent {
    std::string player;
    GameStates state = GameStates::Initial;
    static void Reflect(TypeBuilder<EnterStateEvent>& type) {
        type.Field("player", &EnterStateEvent::player).Field("state", &EnterStateEvent::state);
    }
};
struct ReadyStateEvent {
    std::string player;
    GameStates state = GameStates::Initial;
    static void Reflect(TypeBuilder<ReadyStateEvent>& type) {
        type.Field("player", &ReadyStateEvent::player).Field("state", &ReadyStateEvent::state);
    }
};
/// Sent now and then while a player's game shows what a state shows him before he is ready there: it is still going.
struct StillInStateEvent {
    std::string player;
    GameStates state = GameStates::Initial;
    /// On the sender's own clock, since it entered the state.
    float seconds = 0;
    static void Reflect(TypeBuilder<StillInStateEvent>& type) {
        type.Field("player", &StillInStateEvent::player)
            .Field("state", &StillInStateEvent::state)
            .Field("seconds", &StillInStateEvent::seconds);
    }
};
struct DoTransitionEvent {
    GameStates state = GameStates::Initial;
    static void Reflect(TypeBuilder<DoTransitionEvent>& type) { type.Field("state", &DoTransitionEvent::state); }
};
struct RequestStateEvent {
    static void Reflect(TypeBuilder<RequestStateEvent>&) {}
};
}

class MultiplayerStateTracker final : public MultiplayerService<IMultiplayerStateTracker> {
public:
    void RequestStateUpdate() override;
    bool AreAllInState(GameStates state) const override;
    bool IsInState(const IPlayer& player, GameStates state) const override;
    bool AreAllInStateAndReady(GameStates state) const override;
    bool IsInStateAndReady(const IPlayer& player, GameStates state) const override;
    void TransitionToState(GameStates state) override;
    Steps WaitForPlayersInState(GameStates state) override;
    Steps WaitForPlayersReadyInState(GameStates state) override;
    void SendEnterState(GameStates state) override;
    void SendReadyInState(GameStates state) override;
    const PlayerStates& GetPlayerStates() const override { return playerToState; }
    void SendStillInState(GameStates state, float seconds) override;
    std::optional<StillThere> LastHeardStillIn(const IPlayer& player, GameStates state) const override;

private:
    void OnStart() override;
    void OnDestroy() override;
    /// The admitted player who sent the message being handled; null for anybody else.
    std::shared_ptr<IPlayer> AdmittedSender() const;
    void OnEnterState(const StateTrackerEvents::EnterStateEvent& message);
    void OnReadyState(const StateTrackerEvents::ReadyStateEvent& message);
    void OnStillInState(const StateTrackerEvents::StillInStateEvent& message);
    void OnDoTransition(const StateTrackerEvents::DoTransitionEvent& message);
    void OnRequestState(const StateTrackerEvents::RequestStateEvent& message);
    void OnLobbyJoined(std::shared_ptr<ILobby> lobby);
    /// Follows the room this client is in, created or joined.
    void Watch(std::shared_ptr<ILobby> lobby);
    void OnPlayerLeft(std::shared_ptr<IPlayer> player);
    void ForgetLobby();
    void OnDisconnected(const ResultError&) { ForgetLobby(); }
    bool AllPlayers(const std::function<bool(const IPlayer&)>& test) const;
    const IReadyState* Find(const IPlayer& player) const;

    PlayerStates playerToState;
    /// By player GUID: each one's last word that he is still at what his state shows him.
    std::map<std::string, StillThere> stillThere;
    /// Reports that tell nothing new, or contradict what a player said before: a peer may send them at will.
    Engine::WarningTally odd;
    /// Each answer to an ask for the room's state goes to everyone, so one member's asks are answered only so often.
    AnswerAllowance stateAnswers;
    Ref<INetworkSystem> networkSystem;
    Ref<GameStateMachine> gameStateMachine;
    Subscription enterStateSubscription, readyStateSubscription, doTransitionSubscription, requestStateSubscription;
    Subscription stillInStateSubscription;
    std::weak_ptr<ILobby> watchedLobby;
    Subscription lobbyJoined;
    Subscription currentLobbyChanged;
    Subscription leftLobby;
    Subscription disconnected;
    Subscription playerLeft;
};

}
