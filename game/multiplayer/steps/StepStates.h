#pragma once

#include "app/device/ActivityIndicatorService.h"
#include "game/multiplayer/NetworkedWithMpDeepLinkConfirmationGameState.h"
#include "game/multiplayer/session/StateTransitionTimeout.h"

// Each step of a multiplayer game: the preview, the mini-game, the wait for the others and the exchange of results.
namespace Corvane::Project {

class AllowReconnectContext;
class GameDataSyncer;
class InGameWindow;
class InGameWindowContext;
class MiniGameBase;
class WaitingRoomContext;

/// The host, seeing everyone ready, moves the room on; a host who takes over does what was left to do, once.
class MpPreGameState final : public NetworkedWithMpDeepLinkConfirmationGameState {
private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnAllPlayersReadyInState() override;
    void OnDisconnected(const ResultError& reason, bool userInitiated) override;

    Steps LoadSceneAndPresent();
    /// Until this device is ready, tells the others now and then that its game is still at the preview.
    Steps SayStillThere();
    void OnSequenceDone();
    void OnHostSwitched(std::shared_ptr<IPlayer> host);
    /// The host's: the distraction flow or the mini-game, for everybody.
    void MoveEverybodyOn();
    Steps CloseWindowAndTransition(GameStates next);
    bool ShouldTransitionToSelectDistraction() const;
    bool IsEverybodyElseReconnecting() const;

    ActivityIndicatorHelper activityIndicator{"MpPreGameState"};
    Routine sceneLoadingRoutine, stillThereRoutine;
    std::unique_ptr<StateTransitionTimeout> timeout;
    bool movedOn = false;
};

/// Everybody's mini-game starts on the host's word, and each device goes to the waiting room when its own has stopped.
class MpInGameState final : public NetworkedWithMpDeepLinkConfirmationGameState {
public:
    MpInGameState();

    /// Start the current mini-game now. Each device stamps its own time when it arrives.
    struct StartGameEvent {
        static void Reflect(TypeBuilder<StartGameEvent>&) {}
    };

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnAllPlayersInState() override;
    void OnKicked(const KickedEvent& event) override;

    void OnStartGame(const StartGameEvent&);
    /// On a victim's device: the turn's distraction, once.
    void ApplyAcceptedDistraction();
    void OnHostSwitched(std::shared_ptr<IPlayer> host);
    void OnMiniGameFinished(bool fromTimerElapsed);
    void OnMiniGameStopped();
    Steps TransitionToWaitingRoom();

    std::shared_ptr<InGameWindowContext> context;
    ActivityIndicatorHelper activityIndicator{"MpInGameState"};
    Subscription startGameSubscription;
    Ref<InGameWindow> window;
    Ref<MiniGameBase> currentMiniGame;
    Routine toWaitingRoomRoutine;
    std::unique_ptr<StateTransitionTimeout> timeout;
    bool allEntered = false;
};

/// A player who has finished sees who is still baking, until everybody has.
class MpWaitingRoomState final : public NetworkedWithMpDeepLinkConfirmationGameState {
private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnAllPlayersInState() override;

    void OnPlayerEnteredState(std::shared_ptr<IPlayer> player, GameStates state);
    void OnHostSwitched(std::shared_ptr<IPlayer> host);
    /// Closes the window everywhere; the host then moves everybody on to the wait for rejoining players, or the
    /// exchange of results.
    void MoveEverybodyOn();
    Steps CloseWindowAndTransition();

    std::shared_ptr<WaitingRoomContext> context;
    std::unique_ptr<StateTransitionTimeout> timeout;
    Routine movingOn;
    /// The host has given the order.
    bool movedOn = false;
};

/// The room waits for the players who are rejoining the game to catch up.
class MpAllowReconnectState final : public NetworkedWithMpDeepLinkConfirmationGameState {
private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnAllPlayersInState() override;
    void UpdateState() override;
    void OnHostSwitched(std::shared_ptr<IPlayer> host);
    /// The host's, once: where the rejoining players are to catch up to.
    void SendCurrentIndex();

    std::shared_ptr<AllowReconnectContext> context;
    std::vector<std::shared_ptr<IPlayer>> reconnectingPlayers;
    bool waitingForReconnects = false;
    bool allEntered = false, indexSent = false;
    float giveUpAt = 0;
};

/// Everybody's result of the step reaches every device, one player at a time; then the next step, or the reveal.
class MpPostGameState final : public NetworkedWithMpDeepLinkConfirmationGameState {
private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnAllPlayersInState() override;
    void OnAllPlayersReadyInState() override;

    void OnSyncFinished();
    void OnHostSwitched(std::shared_ptr<IPlayer> host);
    Steps UnloadAndAdvance();
    Steps UnloadPreGameAndReveal();

    std::shared_ptr<GameDataSyncer> syncer;
    Routine unloadAndAdvanceRoutine, unloadPreGameRoutine;
    bool allReady = false, revealReady = false;
};

}
