#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Subscription.h"
#include "engine/core/tasks/Cancellation.h"
#include "game/multiplayer/NetworkedWithMpDeepLinkConfirmationGameState.h"

namespace Corvane::Project {

class IGameMode;
class IMainMenuCinematics;
class LobbyCountDown;
class MpFreeformSelectionContext;
class MpLobbyContext;
class GameModeConfig;
struct FreeformSelectionConfirmedEvent;

/// Start the lobby's countdown: the host's in Classic, and every device's once the free-form theme is chosen.
struct StartCountdownEvent {
    static void Reflect(TypeBuilder<StartCountdownEvent>& type) {}
};

/// The host opens the free-form selection on every device.
struct RequestFreeformSelectionEvent {
    int selectedIndex = 0;
    static void Reflect(TypeBuilder<RequestFreeformSelectionEvent>& type) {
        type.Field("selectedIndex", &RequestFreeformSelectionEvent::selectedIndex);
    }
};

/// Where the room gathers: everybody marks themself ready once the lobby is on screen, the host picks the mode and
/// goes on, and a 3-2-1 on every device leads to the reveals (Classic) or, after the host's choice of theme, straight
/// to the first step (Free-form). A player who comes, goes or moves on stops the countdown.
class MpLobbyState final : public NetworkedGameState {
public:
    MpLobbyState();
    ~MpLobbyState() override;

    Ref<IGameMode> InitialGameMode() const;
    /// The mode that the lobby plays.
    Ref<GameModeConfig> CurrentMode() const;

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override;
    void OnDisconnected(const ResultError& reason, bool userInitiated) override;

    Steps OpenWindow();
    /// The screen's back button, which works even while the countdown runs.
    void OnBackClicked();
    Steps GoBack();
    Steps SelectGameMode();
    /// `interrupted`: a countdown or a selection was stopped by the loss.
    Steps HandleDisconnect(bool interrupted);
    Steps TransitionToReveal();
    Steps TransitionToPreSession();
    Steps ReturnToMainMenu();

    void OnContinueClicked();
    void OnRequestFreeformSelection(const RequestFreeformSelectionEvent& event);
    void OnFreeformSelectionConfirmed(const FreeformSelectionConfirmedEvent& event);
    void OnStartCountdown(const StartCountdownEvent& event);
    void OnCountDownFinished();
    void CancelCountdown();
    void OnRoomChanged(std::shared_ptr<IPlayer> player);
    /// The state that the countdown's end leads to in the lobby's mode.
    GameStates NextState() const;
    /// Whether another player in the room has ended its countdown and gone on already.
    bool SomeoneHasMovedOn() const;
    /// Goes on after those who have, once the lobby is up; false when this device cannot.
    bool FollowThoseWhoMovedOn();
    void OnPlayerEnteredState(std::shared_ptr<IPlayer> player, GameStates state);
    void ListenToLobby(const std::shared_ptr<ILobby>& lobby);
    void StopListeningToLobby();

    Subscription requestFreeformSelectionSubscription, freeformSelectionConfirmedSubscription,
        startCountdownSubscription;
    Injected<IMainMenuCinematics> mainMenuCinematics;
    Routine openWindowRoutine, goBackRoutine, transitionRoutine, handleDisconnectRoutine;
    /// Closes the leave question when the countdown ends and the room moves on before it is answered.
    CancellationSource goBackQuestion;
    /// The lobby is up and this device is ready in it.
    bool lobbyShown = false;
    std::string currentLobbyCode, localPlayerDisplayName;
    Ref<Texture> localPlayerAvatar;
    std::shared_ptr<ILobby> listenedLobby;
    std::shared_ptr<MpLobbyContext> mpLobbyContext;
    std::shared_ptr<MpFreeformSelectionContext> mpFreeformSelectionContext;
    std::shared_ptr<LobbyCountDown> countDown;
    Subscription playerEnteredState;
    Subscription playerJoined;
    Subscription playerLeft;
};

/// Clears what the last game left, loads the step's scene, and starts the first step, on each device by itself.
class MpPreSessionState final : public NetworkedWithMpDeepLinkConfirmationGameState {
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    Steps LoadPreScene();

    Routine loadPreSceneRoutine;
};

}
