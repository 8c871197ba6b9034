#pragma once

#include "app/device/ActivityIndicatorService.h"
#include "engine/core/Subscription.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class GameModeButton;
class GameModeRootDataVisualizer;
class IGameMode;
class PrettyButton;
class PrettyInputField;
class StyledText;

/// The multiplayer menu's choices. Host and join wait for the connection, which the entry state reports.
class MultiplayerWindowContext final : public Object {
public:
    bool IsMultiplayerAvailable() const { return isMultiplayerAvailable; }
    void SetMultiplayerAvailable(bool value);

    SafeEvent<bool> MultiplayerAvailabilityUpdated;
    SafeEvent<> CreateClicked, JoinClicked, BackClicked, SettingsClicked;

private:
    bool isMultiplayerAvailable = false;
};

class MultiplayerWindow final : public WindowLoadableWithContext<MultiplayerWindowContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MultiplayerWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void UpdateButtonInteractability(bool isAvailable);

    Ref<PrettyButton> createGameButton, joinGameButton, backButton, settingsButton;
    Subscription multiplayerAvailabilityUpdated;
};

/// The room being prepared: its code once there is one, and the mode it will be played in.
class MpHostGameContext final : public Object {
public:
    const std::string& RoomCode() const { return roomCode; }
    /// A blank code keeps the host button off.
    void SetRoomCode(std::string code);
    bool IsUserInteractionEnabled() const { return isUserInteractionEnabled; }
    void SetUserInteractionEnabled(bool enabled);
    Ref<IGameMode> GameMode() const { return gameMode; }
    void SetGameMode(Ref<IGameMode> mode);

    SafeEvent<> CreateClicked, ShareClicked, GameModeClicked, BackClicked, SettingsClicked;
    /// Whenever one of the three values above changes.
    SafeEvent<> Changed;
    SafeEvent<> RoomCodeSet;

private:
    std::string roomCode;
    bool isUserInteractionEnabled = false;
    Ref<IGameMode> gameMode;
};

class MpHostGameWindow final : public WindowLoadableWithContext<MpHostGameContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpHostGameWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void Refresh();
    void OnRoomCodeSet();

    Ref<StyledText> codeInput;
    Ref<PrettyButton> hostButton, backButton, settingsButton, shareCodeButton;
    Ref<GameModeRootDataVisualizer> gameModeRootDataVisualizer;
    Ref<GameModeButton> gameModeButton;
    Subscription changed;
    Subscription roomCodeSet;
};

/// The code to join with. `InitialRoomCode` comes from a link.
class MpJoinGameContext final : public Object {
public:
    std::string initialRoomCode;

    bool IsUserInteractabilityEnabled() const { return isUserInteractabilityEnabled; }
    void SetUserInteractability(bool enabled);
    /// The window reads the field again and lets the player try once more.
    void DispatchJoinFailed() { JoinFailed.Dispatch(); }
    /// What the field holds.
    std::string roomCode;

    SafeEvent<> JoinClicked, BackClicked, SettingsClicked;
    SafeEvent<> InteractabilityChanged, JoinFailed;

private:
    bool isUserInteractabilityEnabled = false;
};

class MpJoinGameWindow final : public WindowLoadableWithContext<MpJoinGameContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpJoinGameWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnTextChanged(const std::string& text);
    void OnJoinButtonClick();
    void OnJoinFailed();
    void UpdateJoinButton();
    void ApplyInteractability();

    ActivityIndicatorHelper activityIndicatorHelper{"MpJoinGameWindow"};
    Ref<PrettyInputField> inputField;
    Ref<PrettyButton> joinButton, backButton, settingsButton;
    Subscription interactabilityChanged;
    Subscription joinFailed;
};

/// Exactly the region's letter and the four of the code, A to Z.
bool IsCompleteRoomCode(std::string_view code);

}
