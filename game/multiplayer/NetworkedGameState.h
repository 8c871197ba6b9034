#pragma once

#include "game/flow/GameState.h"
#include "net/INetworkSystem.h"
#include "net/NetworkEvents.h"

namespace Corvane::Project {

class GameController;
class IMultiplayerSessionTracker;
class IMultiplayerStateTracker;
class SceneService;

/// The base of every state that runs while the player is in a room. On entry the player says that it has arrived;
/// the state hears when everybody has arrived (`OnAllPlayersInState`) and when everybody has called `NotifyReady`
/// (`OnAllPlayersReadyInState`). Only the host moves everybody on (`TransitionAllTo`). A lost connection or a kick
/// asks the player whether to rejoin, cleans up and leaves for `MpReconnect` or the main menu.
///
///     void OnAllPlayersInState() override { SendEvent(StartBakingEvent{}, true, false); }
///     void OnAllPlayersReadyInState() override { TransitionAllTo(GameStates::MpPreGame); }
///
/// The waits have no time limit; a state that must not wait for ever starts a `StateTransitionTimeout`.
class NetworkedGameState : public GameState {
public:
    NetworkedGameState();
    ~NetworkedGameState() override;

    /// Set while this state handles a lost connection; a state then starts no transition of its own.
    bool IsProcessingDisconnect() const { return isProcessingDisconnect; }

protected:
    /// An override calls these first.
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;

    /// Whether the player is offered to rejoin after losing the room.
    virtual bool AllowReconnect() const { return true; }
    /// Only for a kick from an admitted member of the room. Disconnects and asks.
    virtual void OnKicked(const KickedEvent& kickedEvent);
    /// Starts the prompt and the clean-up, unless the player asked for the disconnect or it runs already.
    virtual void OnDisconnected(const ResultError& reason, bool userInitiated);
    /// The state's own clean-up after the game's, before the main menu is loaded.
    virtual Steps DisconnectCleanupEnumerator();
    /// Each at most once a visit.
    virtual void OnAllPlayersInState() {}
    virtual void OnAllPlayersReadyInState() {}

    /// The state's own way on, which it does not take while a lost room is dealt with: the question and the clean-up
    /// lead elsewhere.
    void GoOn(GameStates next);
    /// A state that rejoins the room by itself says so once it is back, and goes on as before.
    void RoomRegained() { isProcessingDisconnect = false; }
    /// The local player is done in this state.
    void NotifyReady();
    /// The host's only; on another device it does nothing. The order goes out once a visit: a later call, by a host
    /// who took over or by a second path to the same duty, sends nothing more.
    void TransitionAllTo(GameStates state);
    /// To everybody, this device too. With `hostOnly`, nothing is sent unless this is the host.
    template <class T> void SendEvent(T data, bool hostOnly = false, bool cached = false) {
        if (hostOnly && !IsLocalHost()) return;
        if (networkSystem)
            networkSystem->SendEvent(std::move(data), cached, {}).WarnIfFailed("Sending " + ShortTypeName(typeid(T)));
    }
    /// They end when everybody who counts has arrived, or is ready, in this state.
    Steps WaitForPlayers();
    Steps WaitForPlayersReady();
    /// The handler of the network system's `Disconnected`.
    void OnDisconnected(const ResultError& reason);

    const Ref<INetworkSystem>& NetworkSystem() const { return networkSystem; }
    const Ref<Project::GameController>& GameController() const { return gameController; }
    const Ref<Project::SceneService>& SceneService() const { return sceneService; }
    const Ref<IMultiplayerSessionTracker>& SessionTracker() const { return sessionTracker; }
    const Ref<IMultiplayerStateTracker>& StateTracker() const { return stateTracker; }

private:
    bool IsLocalHost() const;
    void OnKickedEvent(const KickedEvent& kickedEvent);
    Steps WaitForEnterRoutine();
    Steps WaitForReadyRoutine();
    Steps DisconnectRoutine();

    Injected<INetworkSystem> networkSystem{this};
    Injected<Project::GameController> gameController{this};
    Injected<Project::SceneService> sceneService{this};
    Injected<IMultiplayerSessionTracker> sessionTracker{this};
    Injected<IMultiplayerStateTracker> stateTracker{this};

    Routine waitForEnterRoutine, waitForReadyRoutine, disconnectRoutine;
    Subscription kickedSubscription;
    bool isProcessingDisconnect = false;
    /// This device gave the order to move on in this visit.
    bool ordered = false;
};

}
