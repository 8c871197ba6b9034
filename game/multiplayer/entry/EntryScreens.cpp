/*
 * Connects the multiplayer entry screens (the menu, hosting and joining) to their contexts. Clicks
 * are relayed as context events, and changes come back through events that a window subscribes to
 * in OnWindowShow and drops in OnWindowHide. Since a change made while a window is hidden is not
 * heard, each show also applies the context's present values. The buttons are wired once, in
 * OnCreate.
 */
#include "game/multiplayer/entry/EntryScreens.h"

#include "app/config/GlobalConfiguration.h"
#include "engine/core/Reflection.h"
#include "game/multiplayer/entry/ModeSelection.h"
#include "game/narrative/DialogueConfig.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/text/PrettyInputField.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {

// The length must be exactly RoomCodeLength + 1, the limit that MpJoinGameWindow sets on its
// field. Checking it first also turns down the empty string, which all_of alone would accept.
// Lower-case letters, digits and spaces fail: "ABC1" and "abcd" are not codes at any length.
bool IsCompleteRoomCode(std::string_view code) {
    if (code.size() != size_t(GlobalConfiguration::RoomCodeLength + 1)) return false;
    return std::ranges::all_of(code, [](char letter) { return letter >= 'A' && letter <= 'Z'; });
}

void MultiplayerWindowContext::SetMultiplayerAvailable(bool value) {
    // std::exchange returns the old value, so listeners hear of real changes only: setting false
    // over false dispatches nothing.
    if (std::exchange(isMultiplayerAvailable, value) != value) MultiplayerAvailabilityUpdated.Dispatch(value);
}

void MultiplayerWindow::Reflect(TypeBuilder<MultiplayerWindow>& type) {
    using Self = MultiplayerWindow;
    type.Base<WindowLoadable>().Field("createGameButton", &Self::createGameButton).Required();
    type.Field("joinGameButton", &Self::joinGameButton).Required();
    type.Field("backButton", &Self::backButton).Required().Field("settingsButton", &Self::settingsButton).Required();
}

void MultiplayerWindow::OnCreate() {
    createGameButton->OnClick().Subscribe(Relay(&MultiplayerWindowContext::CreateClicked));
    joinGameButton->OnClick().Subscribe(Relay(&MultiplayerWindowContext::JoinClicked));
    backButton->OnClick().Subscribe(Relay(&MultiplayerWindowContext::BackClicked));
    settingsButton->OnClick().Subscribe(Relay(&MultiplayerWindowContext::SettingsClicked));
}

void MultiplayerWindow::OnWindowShow() {
    // The event reports changes, not the present value, so that is applied by hand on each show.
    UpdateButtonInteractability(Context()->IsMultiplayerAvailable());
    multiplayerAvailabilityUpdated = Context()->MultiplayerAvailabilityUpdated +=
        {this, &MultiplayerWindow::UpdateButtonInteractability};
    DialogueConfig::FTUE::Multiplayer_Intro()->Trigger();
}

void MultiplayerWindow::OnWindowHide() {
    multiplayerAvailabilityUpdated.Reset();
}

// Going back and opening the settings stay possible while multiplayer is unavailable.
void MultiplayerWindow::UpdateButtonInteractability(bool isAvailable) {
    createGameButton->ToggleEnabled(isAvailable);
    joinGameButton->ToggleEnabled(isAvailable);
}

// The code is stored before either event, because Refresh reads it back from the context. Changed
// redraws the window, while RoomCodeSet marks the arrival of a code and triggers the dialogue
// about sharing it.
void MpHostGameContext::SetRoomCode(std::string code) {
    roomCode = std::move(code);
    Changed.Dispatch();
    RoomCodeSet.Dispatch();
}

void MpHostGameContext::SetUserInteractionEnabled(bool enabled) {
    if (std::exchange(isUserInteractionEnabled, enabled) != enabled) Changed.Dispatch();
}

void MpHostGameContext::SetGameMode(Ref<IGameMode> mode) {
    gameMode = std::move(mode);
    Changed.Dispatch();
}

void MpHostGameWindow::Reflect(TypeBuilder<MpHostGameWindow>& type) {
    using Self = MpHostGameWindow;
    type.Base<WindowLoadable>().Field("codeInput", &Self::codeInput).Required();
    type.Field("hostButton", &Self::hostButton).Required().Field("backButton", &Self::backButton).Required();
    type.Field("settingsButton", &Self::settingsButton).Required();
    type.Field("shareCodeButton", &Self::shareCodeButton).Required();
    type.Field("gameModeRootDataVisualizer", &Self::gameModeRootDataVisualizer).Required();
    type.Field("gameModeButton", &Self::gameModeButton).Required();
}

void MpHostGameWindow::OnCreate() {
    hostButton->OnClick().Subscribe(Relay(&MpHostGameContext::CreateClicked));
    backButton->OnClick().Subscribe(Relay(&MpHostGameContext::BackClicked));
    gameModeButton->OnClick().Subscribe(Relay(&MpHostGameContext::GameModeClicked));
    settingsButton->OnClick().Subscribe(Relay(&MpHostGameContext::SettingsClicked));
    shareCodeButton->OnClick().Subscribe(Relay(&MpHostGameContext::ShareClicked));
}

void MpHostGameWindow::OnWindowShow() {
    // Whatever it showed last time: the code is the context's, even when a visit to the settings brings the host back
    // to a room that is ready.
    changed = Context()->Changed += {this, &MpHostGameWindow::Refresh};
    roomCodeSet = Context()->RoomCodeSet += {this, &MpHostGameWindow::OnRoomCodeSet};
    // Refresh redraws without triggering the sharing dialogue, so coming back to a room that
    // already has its code does not start it from here.
    Refresh();
}

void MpHostGameWindow::OnWindowHide() {
    changed.Reset();
    roomCodeSet.Reset();
}

void MpHostGameWindow::OnRoomCodeSet() {
    DialogueConfig::FTUE::Multiplayer_ShareCode()->Trigger();
}

// Recomputes the whole window from the context, so it can be called after any change and in any
// order.
void MpHostGameWindow::Refresh() {
    const std::string& code = Context()->RoomCode();
    codeInput->SetLiteralText(code.empty() ? " " : code);
    const bool interactive = Context()->IsUserInteractionEnabled();
    // A code of nothing but spaces, tabs or line breaks counts as none: for "  " the search finds
    // no other character and returns npos. Hosting and sharing then stay disabled, while the
    // remaining buttons depend on interactivity alone.
    const bool hasCode = code.find_first_not_of(" \t\n") != std::string::npos;
    hostButton->ToggleEnabled(hasCode && interactive);
    backButton->ToggleEnabled(interactive);
    settingsButton->ToggleEnabled(interactive);
    shareCodeButton->ToggleEnabled(interactive && hasCode);
    gameModeButton->ToggleEnabled(interactive);
    // Without a mode the visualizer is left as it is.
    if (const Ref<IGameMode> mode = Context()->GameMode()) gameModeRootDataVisualizer->Populate(mode);
}

// Dispatches even when the value stays the same, which makes the window apply its button states
// again.
void MpJoinGameContext::SetUserInteractability(bool enabled) {
    isUserInteractabilityEnabled = enabled;
    InteractabilityChanged.Dispatch();
}

void MpJoinGameWindow::Reflect(TypeBuilder<MpJoinGameWindow>& type) {
    using Self = MpJoinGameWindow;
    type.Base<WindowLoadable>().Field("inputField", &Self::inputField).Required();
    type.Field("joinButton", &Self::joinButton).Required().Field("backButton", &Self::backButton).Required();
    type.Field("settingsButton", &Self::settingsButton).Required();
}

void MpJoinGameWindow::OnCreate() {
    inputField->OnValueChanged().Subscribe({this, &MpJoinGameWindow::OnTextChanged});
    joinButton->OnClick().Subscribe({this, &MpJoinGameWindow::OnJoinButtonClick});
    backButton->OnClick().Subscribe(Relay(&MpJoinGameContext::BackClicked));
    settingsButton->OnClick().Subscribe(Relay(&MpJoinGameContext::SettingsClicked));
    // The same length that IsCompleteRoomCode asks for, so a full field can be a complete code.
    inputField->SetCharacterLimit(GlobalConfiguration::RoomCodeLength + 1);
}

void MpJoinGameWindow::OnWindowShow() {
    interactabilityChanged = Context()->InteractabilityChanged += {this, &MpJoinGameWindow::ApplyInteractability};
    joinFailed = Context()->JoinFailed += {this, &MpJoinGameWindow::OnJoinFailed};
    inputField->SetText(Context()->initialRoomCode);
    // Read back from the field rather than copied from initialRoomCode, so the context holds what
    // the field really contains, whether or not SetText reports a change.
    Context()->roomCode = inputField->GetText();
    ApplyInteractability();
    DialogueConfig::FTUE::Multiplayer_EnterCode()->Trigger();
}

void MpJoinGameWindow::OnWindowHide() {
    // A join that succeeds sends no JoinFailed to this window, so the indicator retained by the
    // click is released when the window hides.
    activityIndicatorHelper.Release();
    inputField->SetText("");
    interactabilityChanged.Reset();
    joinFailed.Reset();
}

void MpJoinGameWindow::OnTextChanged(const std::string& text) {
    // The text can change while the window has no context, and the code is then not stored
    // anywhere.
    if (Context()) Context()->roomCode = text;
    UpdateJoinButton();
}

// The indicator and the button come before the dispatch, so if a listener reports the failure at
// once, OnJoinFailed undoes them in the right order. The disabled button keeps a second tap from
// joining twice.
void MpJoinGameWindow::OnJoinButtonClick() {
    activityIndicatorHelper.Retain();
    joinButton->Disable();
    if (Context()) Context()->JoinClicked.Dispatch();
}

void MpJoinGameWindow::OnJoinFailed() {
    activityIndicatorHelper.Release();
    // The button comes back only if the code is still complete and the context allows interaction.
    UpdateJoinButton();
}

void MpJoinGameWindow::ApplyInteractability() {
    // A missing context counts as not interactive and disables the buttons.
    const bool interactive = Context() && Context()->IsUserInteractabilityEnabled();
    backButton->ToggleEnabled(interactive);
    settingsButton->ToggleEnabled(interactive);
    UpdateJoinButton();
}

// Run after a change of text, a change of interactability and a failed join, so that neither
// condition alone can enable the button. With interaction on, deleting one letter of a complete
// code disables it again.
void MpJoinGameWindow::UpdateJoinButton() {
    const bool interactive = Context() && Context()->IsUserInteractabilityEnabled();
    joinButton->ToggleEnabled(interactive && IsCompleteRoomCode(inputField->GetText()));
}

}
