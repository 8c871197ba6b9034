/*
 * A player in a room picks an avatar base, decorates it in a scene of its own, chooses a display
 * name and goes on to the lobby, or turns back to the menu. A context shared with the windows and
 * the decorating game reports each action as an event, and each handler opens the next step.
 * Avatar and name are set on the local player as they come, followed each time by a session
 * update. The scene changes run as routines under the loading screen.
 */
#include "game/multiplayer/states/MpCreateAvatarState.h"

#include "app/scenes/SceneConfig.h"
#include "engine/platform/Preferences.h"
#include "framework/core/services/ServiceReference.h"
#include "game/Svc.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/mainmenu/MainMenuCinematics.h"
#include "game/multiplayer/avatar/DisplayName.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/CremioCameraService.h"

namespace Corvane::Project {

namespace {

/// The name this device's player chose last: kept when a game's record goes, as at its end, so that the next game
/// offers it too.
constexpr auto ChosenDisplayName = "Cremio.PlayerDisplayName";

std::string LastChosenDisplayName() {
    // The preferences are a file that anybody may have written.
    return CapDisplayName(Preferences::GetString(ChosenDisplayName));
}

}

void MpCreateAvatarState::EnterState(GameStates previousState) {
    NetworkedGameState::EnterState(previousState);
    // Without a room the networked entry has begun the way out already.
    lobby = NetworkSystem() ? NetworkSystem()->CurrentLobby() : nullptr;
    // Leaves the context unset, so nothing below may run without a lobby.
    if (!lobby) return;
    askingToLeave = false;
    // The events below report only changes, so those already in the room are counted here.
    CountPlayers();
    Listen(lobby->PlayerJoined, {this, [this](std::shared_ptr<IPlayer>) { CountPlayers(); }});
    Listen(lobby->PlayerLeft, {this, [this](std::shared_ptr<IPlayer>) { CountPlayers(); }});

    context = std::make_shared<CreateAvatarContext>();
    Listen(context->Confirm, {this, &MpCreateAvatarState::OnConfirm});
    Listen(context->SlideToComplete, {this, &MpCreateAvatarState::OnSlideToComplete});
    Listen(context->AvatarCreated, {this, &MpCreateAvatarState::OnAvatarCreated});
    Listen(context->DisplayNameSelected, {this, &MpCreateAvatarState::OnDisplayNameSelected});
    Listen(context->GoBack, {this, &MpCreateAvatarState::OnGoBack});
    // The name this player had, in this room, in the saved record of an earlier game or in the last game that ended,
    // is offered again.
    const std::shared_ptr<IPlayer> me = NetworkSystem()->LocalPlayer();
    std::string offered = me ? me->DisplayName() : "";
    // The first name that is not empty wins: with none in the room, Ana in the earlier record and
    // Bo in the preferences, Ana is offered.
    if (offered.empty()) offered = SessionTracker()->PreviousPlayerDisplayName();
    if (offered.empty()) offered = LastChosenDisplayName();
    context->SetOfferedDisplayName(offered);

    if (const auto cinematics = ServiceLocator::GetInstance<IMainMenuCinematics>())
        cinematics->PlayAvatarCreationCinematic(false);
    Svc::Camera()->Transition().SetCamera(CameraID::WM_Avatar_Camera());
    Svc::Window()->Open(WindowID::Background());
    Svc::Window()->Open(WindowID::MpSelectAvatarBase(), context);
    // Comes after the window was opened with this context, so that the window can take up the
    // initial choice.
    context->DispatchSelectedIndexChanged(0);
}

void MpCreateAvatarState::ExitState(GameStates nextState) {
    NetworkedGameState::ExitState(nextState);
    // The routine uses the context and waits for the game, both cleared below, so it has to end
    // first.
    currentRoutine.Stop();
    avatarCreationGame = nullptr;
    lobby = nullptr;
    context = nullptr;
    // The state can be left at any step, so each window it may have opened is closed. The loading
    // screen is not among them: GoToLobby closes it itself.
    for (const auto& id : {WindowID::Background(), WindowID::MpSelectAvatarBase(), WindowID::MpCreateAvatar(),
                           WindowID::MpFinaliseAvatar()}) {
        Svc::Window()->Close(id);
    }
}

// While disconnecting, the last count stands: a player who loses a room of four keeps 4, although
// the list of connected players empties.
void MpCreateAvatarState::CountPlayers() {
    // The room empties as this player loses it, which must not change the offer of a way back.
    if (IsProcessingDisconnect() || !NetworkSystem()->IsConnected()) return;
    playersInLobby = lobby ? int(lobby->ConnectedPlayers().size()) : 0;
}

void MpCreateAvatarState::OnDisconnected(const ResultError& reason, bool userInitiated) {
    // A departure the player chose skips the base handling, because AskToLeave already leads to
    // the menu.
    if (userInitiated) return;
    if (avatarCreationGame) avatarCreationGame->Pause();
    NetworkedGameState::OnDisconnected(reason, userInitiated);
}

void MpCreateAvatarState::OnConfirm() {
    // A second confirmation while the scene is being opened does nothing, nor does one without a
    // chosen base.
    if (currentRoutine.Running() || !context->SelectedAvatarBase()) return;
    Svc::Window()->Close(WindowID::MpSelectAvatarBase());
    currentRoutine = Run(OpenDecoratingScene());
}

Steps MpCreateAvatarState::OpenDecoratingScene() {
    co_yield ShowLoading();
    // A cinematic holds its last shot, which would outlive the scene.
    if (const auto cinematics = ServiceLocator::GetInstance<IMainMenuCinematics>()) cinematics->StopAllTimelines();
    co_yield UnloadScene(SceneConfig::MainMenu());
    co_yield HideWindow(WindowID::MpSelectAvatarBase());
    co_yield HideWindow(WindowID::Background());
    co_yield LoadScene(SceneConfig::MpAvatarCreation());
    co_yield Svc::Window()->OpenAndWaitForShown(WindowID::MpCreateAvatar(), context);
    // Loading the scene does not by itself hand over its game, so a callback stores it when it
    // registers and the loop checks each frame. Without that wait StartGame could be called on
    // null.
    ServiceWaits<IAvatarCreationGame>::WaitForInstance(WhileCurrent<Ref<IAvatarCreationGame>>(
        {this, [this](Ref<IAvatarCreationGame> game) { avatarCreationGame = game; }}));
    while (!avatarCreationGame) co_yield NextFrame;
    avatarCreationGame->StartGame(context);
    co_yield HideLoading();
}

void MpCreateAvatarState::OnSlideToComplete() {
    // Only ends the decorating; the flow goes on when the context reports the finished picture
    // through AvatarCreated.
    if (avatarCreationGame) avatarCreationGame->StopGame();
}

void MpCreateAvatarState::OnAvatarCreated(Ref<Texture> avatar) {
    Svc::Window()->Close(WindowID::MpCreateAvatar());
    if (const auto player = NetworkSystem()->LocalPlayer()) player->SetAvatar(avatar);
    // Follows SetAvatar, so that the session is updated with the new avatar in place.
    SessionTracker()->UpdateSession();
    Svc::Window()->Open(WindowID::MpFinaliseAvatar(), context);
}

void MpCreateAvatarState::OnDisplayNameSelected(const std::string& name) {
    if (IsLeaving()) return;
    // The same cap applies to the room's name and to the stored one, so both hold the same text.
    if (const auto player = NetworkSystem()->LocalPlayer()) player->SetDisplayName(CapDisplayName(name));
    Preferences::SetString(ChosenDisplayName, CapDisplayName(name));
    SessionTracker()->UpdateSession();
    Leave(GoToLobby());
}

Steps MpCreateAvatarState::GoToLobby() {
    co_yield ShowLoading();
    Svc::Window()->Close(WindowID::MpFinaliseAvatar());
    co_yield UnloadScene(SceneConfig::MpAvatarCreation());
    // The game belongs to the scene just unloaded, so the reference is dropped with it.
    avatarCreationGame = nullptr;
    co_yield LoadScene(SceneConfig::MainMenu());
    // The move to the lobby is requested while the loading screen still covers the change of
    // scene.
    GoOn(GameStates::MpLobby);
    Svc::Window()->Close(WindowID::Loading());
}

void MpCreateAvatarState::OnGoBack() {
    // One question at a time, and none once the way to the lobby or the menu has begun.
    if (!askingToLeave && !IsLeaving()) Run(AskToLeave());
}

Steps MpCreateAvatarState::AskToLeave() {
    askingToLeave = true;
    bool leave = false;
    // The answer goes into a local that lives in the coroutine's frame throughout the wait; it
    // starts as false, so without a yes the player stays.
    co_yield Ask(GenericMessageConfig::MpAvatarCreationQuit(), GenericMessageButtonConfig::YesIconLogout(),
                 {this, [&leave](bool yes) { leave = yes; }});
    askingToLeave = false;
    if (!leave) co_return;
    SessionTracker()->EndSession();
    // Not waited for, so the way to the menu starts whether or not the disconnect has finished.
    Ignore(NetworkSystem()->DisconnectAsync(), "the player leaves for the menu, heard or not");
    Leave(LeaveToMenu());
}

Steps MpCreateAvatarState::LeaveToMenu() {
    // Only the window of the first choice is waited for; ExitState closes whatever else is open.
    co_yield HideWindow(WindowID::MpSelectAvatarBase());
    TransitionTo(GameStates::MainMenu);
}

}
