/*
 * Runs the multiplayer menu and the host and join screens behind it as game states: connect, make
 * or join a room, then go on to the avatars. The state of each screen opens a window with a shared
 * context, listens to the context's events and writes back whether the player may act. Network
 * waits sit in coroutines held as Routine members, so ExitState can stop them before a late answer
 * moves a state already left. The two room states build on MpRoomEntryState, which remakes a lost
 * connection around them. Leaving for the settings keeps the window open, and a hosted room is
 * picked up again on return.
 */
#include "game/multiplayer/entry/EntryStates.h"

#include "app/cloud/CloudhubMain.h"
#include "app/config/GlobalConfiguration.h"
#include "app/links/DeepLinkService.h"
#include "app/reports/IssueReporter.h"
#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareSheet.h"
#include "framework/core/time/GameTime.h"
#include "game/flow/FlowSteps.h"
#include "game/minigames/core/configs/GameModeConfig.h"
#include "game/multiplayer/entry/EntryScreens.h"
#include "game/multiplayer/entry/ModeSelection.h"
#include "game/multiplayer/session/MultiplayerGateKeeper.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "net/INetworkSystem.h"
#include "net/NetworkUtilities.h"
#include "net/Region.h"
#include "net/skein/SkeinNetworkSystem.h"

namespace Corvane::Project {
namespace {

// The pointer form of dynamic_cast gives null for an unrelated reason, where the reference form
// would throw. A reason derived from this type counts as well.
bool IsUserInitiated(const ResultError& reason) {
    return dynamic_cast<const UserInitiatedDisconnectReason*>(&reason) != nullptr;
}

/// Shows a message without waiting for the answer, which the next screen takes.
void Announce(const Ref<GenericMessageConfig>& message) {
    message->GetMessageContext()->WaitForResponse();
}

}

// The multiplayer menu.

MultiplayerState::MultiplayerState() : context(std::make_shared<MultiplayerWindowContext>()) {}

void MultiplayerState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Svc::Window()->Open(WindowID::Multiplayer(), context);
    Listen(context->CreateClicked, {this, [this] { TransitionTo(GameStates::MpHostGame); }});
    Listen(context->JoinClicked, {this, [this] { TransitionTo(GameStates::MpJoinGame); }});
    Listen(context->BackClicked, {this, [this] { Routine::StopAndStart(transitionBackRoutine, TransitionBack()); }});
    TransitionOn(context->SettingsClicked, GameStates::Settings);
    vistaraButtonHelper.RetainIfNeeded();

    // Written on both paths below, because the context outlives the visit and may still hold the
    // last one's value.
    context->SetMultiplayerAvailable(Svc::NetworkSystem()->IsConnected());
    if (Svc::NetworkSystem()->IsConnected()) return ListenToDisconnects(true);
    connectAttemptCount = 0;
    Svc::NetworkSystem()->ResetRegion();
    connectRoutine = Run(Connect());
}

// Stopping the routines here keeps a pending retry or a slow disconnect from calling TransitionTo
// once the player is elsewhere.
void MultiplayerState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    Routine::StopAndClear(connectRoutine);
    Routine::StopAndClear(handleConnectionFailureRoutine);
    Routine::StopAndClear(transitionBackRoutine);
    vistaraButtonHelper.ReleaseIfNeeded();
    ListenToDisconnects(false);
    activityIndicator.Release();
    if (nextState != GameStates::Settings) Svc::Window()->Close(WindowID::Multiplayer());
}

// Ignored while offline, so this button does not cut into the connection attempts, and while
// TransitionBack is already under way.
void MultiplayerState::OnBackButtonClick() {
    if (!Svc::NetworkSystem()->IsConnected() || transitionBackRoutine.Running()) return;
    transitionBackRoutine = Run(TransitionBack());
}

void MultiplayerState::ListenToDisconnects(bool listening) {
    // Resetting first leaves one subscription at most, however often this is called with true.
    disconnects.Reset();
    if (listening) disconnects = Svc::NetworkSystem()->Disconnected += {this, &MultiplayerState::OnDisconnected};
}

// Makes one attempt and hands a failure to HandleConnectionFailure, which runs Connect again; the
// two take turns until an attempt succeeds or the count reaches the limit. On entry the count goes
// 1, 2, 3, with a one-second pause after the first and second failures, and the third failure
// leads to the main menu.
Steps MultiplayerState::Connect() {
    activityIndicator.Retain();
    ++connectAttemptCount;
    auto connectedWait = WaitForCompleted(Svc::NetworkSystem()->ConnectAsync());
    co_yield connectedWait;
    const Result<> connected = connectedWait.ResultOrFailure();
    activityIndicator.Release();
    if (connected.IsFailed()) {
        handleConnectionFailureRoutine = Run(HandleConnectionFailure());
        co_return;
    }
    // A later loss thus gets three attempts of its own. HandleConnectionFailure then sees 0, so it
    // pauses once before the first of them.
    connectAttemptCount = 0;
    ListenToDisconnects(true);
    context->SetMultiplayerAvailable(true);
}

void MultiplayerState::OnDisconnected(const ResultError& reason) {
    // Only a connection that this player did not end is tried again.
    if (IsUserInitiated(reason)) return;
    Routine::StopAndClear(handleConnectionFailureRoutine);
    handleConnectionFailureRoutine = Run(HandleConnectionFailure());
}

Steps MultiplayerState::HandleConnectionFailure() {
    // Connect reports a failed attempt through its own result. Listening on would let a
    // Disconnected event during the retry start a second chain beside the first.
    ListenToDisconnects(false);
    context->SetMultiplayerAvailable(false);
    if (connectAttemptCount >= MAX_CONNECT_ATTEMPT_COUNT) {
        Announce(GenericMessageConfig::MpGenericFailure());
        TransitionTo(GameStates::MainMenu);
        co_return;
    }
    activityIndicator.Retain();
    co_yield WaitForRealSeconds(RETRY_DELAY);
    Routine::StopAndClear(connectRoutine);
    connectRoutine = Run(Connect());
}

// Without a connection the first step is skipped, since the window's back click can lead here
// while Connect is still trying. The transition waits until the window is hidden.
Steps MultiplayerState::TransitionBack() {
    if (Svc::NetworkSystem()->IsConnected()) {
        activityIndicator.Retain();
        co_yield Ignoring(Svc::NetworkSystem()->DisconnectAsync(),
                          "the player goes back, whatever the service answers");
        activityIndicator.Release();
    }
    co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::Multiplayer());
    TransitionTo(GameStates::MainMenu);
}

// What hosting and joining share.

void MpRoomEntryState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Listen(Svc::NetworkSystem()->Disconnected, {this, &MpRoomEntryState::OnDisconnected});
    vistaraButtonHelper.RetainIfNeeded();
}

void MpRoomEntryState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    activityIndicator.Release();
    vistaraButtonHelper.ReleaseIfNeeded();
    Routine::StopAndClear(reconnectRoutine);
}

void MpRoomEntryState::OnDisconnected(const ResultError& reason) {
    // Reconnect deals with the outcome of its own attempt, so an event raised meanwhile must not
    // start another.
    if (reconnectRoutine.Running()) return;
    activityIndicator.Release();
    if (IsUserInitiated(reason)) return;
    reconnectRoutine = Run(Reconnect());
}

// Makes a single attempt, unlike the menu, and reaches the subclass's screen through IsInteractive
// and SetInteractive.
Steps MpRoomEntryState::Reconnect() {
    // Must be read before the next line overwrites it. A host still in PrepareRoom has false here
    // and gets false back, which leaves it to PrepareRoom to open the screen to input.
    const bool wasInteractive = IsInteractive();
    SetInteractive(false);
    activityIndicator.Retain();
    auto connectedWait = WaitForCompleted(Svc::NetworkSystem()->ConnectAsync());
    co_yield connectedWait;
    const Result<> connected = connectedWait.ResultOrFailure();
    activityIndicator.Release();
    if (connected.IsFailed()) {
        Announce(GenericMessageConfig::MpGenericFailure());
        TransitionTo(GameStates::MainMenu);
        co_return;
    }
    SetInteractive(wasInteractive);
}

// Hosting.

MpHostGameState::MpHostGameState()
    : MpRoomEntryState("MpHostGameState"), context(std::make_shared<MpHostGameContext>()) {}

// The length is not checked: "e" and "qrst" give "EQRST", while an empty region character leaves
// just "QRST".
std::string MpHostGameState::MakeRoomCode(std::string_view regionCharacter, std::string_view backendCode) {
    std::string code = std::string(regionCharacter) + std::string(backendCode);
    // The parameter is an unsigned char because std::toupper is undefined for the negative values
    // a plain char can hold.
    std::ranges::transform(code, code.begin(), [](unsigned char letter) { return char(std::toupper(letter)); });
    return code;
}

void MpHostGameState::EnterState(GameStates previousState) {
    MpRoomEntryState::EnterState(previousState);
    // Despite its name, this member holds the current choice: SelectGameMode overwrites it and
    // StartGame reads it.
    initialGameMode = GameModeConfig::Classic();
    Svc::Window()->Open(WindowID::MpHostGame(), context);
    context->SetGameMode(initialGameMode);
    Listen(context->CreateClicked, {this, [this] { Routine::StopAndStart(startGameRoutine, StartGame(), this); }});
    Listen(context->BackClicked, {this, [this] { OnBackButtonClick(); }});
    Listen(context->GameModeClicked, {this, [this] { Run(SelectGameMode()); }});
    TransitionOn(context->SettingsClicked, GameStates::Settings);
    Listen(context->ShareClicked, {this, &MpHostGameState::OnShareClicked});

    // Back from the settings, the room is still there and so is its code.
    if (Svc::NetworkSystem()->CurrentLobby()) {
        // ExitState leaves the member roomCode alone, so the code built by PrepareRoom can be
        // shown again. Returning here keeps PrepareRoom from asking for a second room.
        context->SetRoomCode(roomCode);
        return context->SetUserInteractionEnabled(true);
    }
    context->SetRoomCode("");
    prepareRoomRoutine = Run(PrepareRoom());
}

void MpHostGameState::ExitState(GameStates nextState) {
    MpRoomEntryState::ExitState(nextState);
    Routine::StopAndClear(prepareRoomRoutine);
    Routine::StopAndClear(startGameRoutine);
    Routine::StopAndClear(returnToMultiplayerRoutine);
    if (nextState != GameStates::Settings) Svc::Window()->Close(WindowID::MpHostGame());
}

// The window's back click comes through here too. PrepareRoom, Reconnect and ReturnToMultiplayer
// turn interaction off while they work, so a half-made room is not left midway.
void MpHostGameState::OnBackButtonClick() {
    if (!context->IsUserInteractionEnabled() || returnToMultiplayerRoutine.Running()) return;
    returnToMultiplayerRoutine = Run(ReturnToMultiplayer());
}

// The order is fixed: backend code, full code on screen, room made under it, session updated, and
// interaction on at the end. A failure at either network step tells the player and hands over to
// ReturnToMultiplayer.
Steps MpHostGameState::PrepareRoom() {
    activityIndicator.Retain();
    context->SetUserInteractionEnabled(false);

    const Ref<Region> region = Svc::NetworkSystem()->GetRegion();
    // With no region the backend is asked with an empty token, and the finished code gets no
    // leading letter.
    auto backendCode = Functions::GetRoomCode(region ? region->Token() : "");
    co_yield backendCode;
    if (backendCode.IsSuccess()) {
        roomCode = backendCode.Result();
    } else {
        roomCode.clear();
        // A failure without internet says nothing about the service, so it is not reported; the
        // player gets the message either way.
        if (Platform::IsInternetReachable()) {
            IssueReporter::ReportIssue("Generate Room Code Failure",
                                       "Unable to generate a room code, error message: " + backendCode.ErrorMessage(),
                                       false);
        }
        co_yield Tell(GenericMessageConfig::MpUnableToCreateRoomCode());
        returnToMultiplayerRoutine = Run(ReturnToMultiplayer());
        co_return;
    }

    // Up to this line roomCode holds the backend's bare code.
    roomCode = MakeRoomCode(region ? region->Character() : "", roomCode);
    context->SetRoomCode(roomCode);

    auto created = WaitForCompleted(Svc::NetworkSystem()->CreateLobbyAsync(roomCode));
    co_yield created;
    // Two layers can fail, the wait and the lobby call it carries. Result() is read only after the
    // wait has succeeded.
    if (!created.IsSuccess() || created.Result().IsFailed()) {
        co_yield Tell(GenericMessageConfig::MpUnableToCreateGameGeneric());
        returnToMultiplayerRoutine = Run(ReturnToMultiplayer());
        co_return;
    }
    Svc::MultiplayerSessionTracker()->UpdateSession();
    activityIndicator.Release();
    context->SetUserInteractionEnabled(true);
}

Steps MpHostGameState::StartGame() {
    // Looked up again at the click, because the lobby may have gone since the screen was opened to
    // input.
    const std::shared_ptr<ILobby> lobby = Svc::NetworkSystem()->CurrentLobby();
    if (!lobby) {
        co_yield Tell(GenericMessageConfig::MpUnableToCreateGameGeneric());
        returnToMultiplayerRoutine = Run(ReturnToMultiplayer());
        co_return;
    }
    const Ref<GameModeConfig> mode = initialGameMode.As<GameModeConfig>();
    // The lobby carries the mode as a guid, set before the transition. If the cast yields nothing,
    // Classic is used.
    lobby->SetProperty(RoomPropertyKeys::GAME_MODE, (mode ? mode : GameModeConfig::Classic())->EnumItemGuid());
    TransitionTo(GameStates::MpCreateAvatar);
}

Steps MpHostGameState::SelectGameMode() {
    const auto selection = std::make_shared<ModeSelectionContext>(initialGameMode);
    const Ref<Window> window = Svc::Window()->Open(WindowID::ModeSelection(), selection);
    // Ends as soon as hiding begins, without sitting out the animation; a null window ends the
    // loop at once.
    while (window && window->State() != WindowState::Hiding && window->State() != WindowState::Hidden)
        co_yield NextFrame;
    // Closing without a pick leaves SelectedGameMode empty, and the earlier mode stays.
    if (selection->SelectedGameMode) initialGameMode = selection->SelectedGameMode;
    context->SetGameMode(initialGameMode);
}

void MpHostGameState::OnShareClicked() {
    const std::string text = Localization::Translate("MpHostGame.ShareRoomCodeText", {{"0", context->RoomCode()}});
    // A friend on the same desktop pastes it straight into the join screen.
    Clipboard::SetText(context->RoomCode());
    Log::Info("[MP] Shared room code {}", context->RoomCode());
    vistaraButtonHelper.ReleaseIfNeeded();
    // The answer may come while the state is leaving. Retaining then would undo the release in
    // ExitState, hence the IsLeaving test.
    Share({.text = text}, {this, [this](ShareResult, const std::string&) {
                               if (Platform::Kind() == PlatformKind::Android && !IsLeaving())
                                   vistaraButtonHelper.RetainIfNeeded();
                           }});
}

Steps MpHostGameState::ReturnToMultiplayer() {
    context->SetUserInteractionEnabled(false);
    activityIndicator.Retain();
    co_yield Ignoring(Svc::NetworkSystem()->LeaveLobbyAsync(), "the room is forgotten here either way");
    TransitionTo(GameStates::Multiplayer);
}

bool MpHostGameState::IsInteractive() const {
    return context->IsUserInteractionEnabled();
}

void MpHostGameState::SetInteractive(bool interactive) {
    context->SetUserInteractionEnabled(interactive);
}

// Joining.

MpJoinGameState::MpJoinGameState()
    : MpRoomEntryState("MpJoinGameState"), context(std::make_shared<MpJoinGameContext>()) {}

void MpJoinGameState::EnterState(GameStates previousState) {
    MpRoomEntryState::EnterState(previousState);
    // The context is reused between visits, so a code from an earlier link would otherwise come
    // back.
    context->initialRoomCode.clear();

    std::string linkedCode;
    bool joinAtOnce = false;
    if (const std::optional<DeepLink>& link = Svc::DeepLink()->CurrentDeepLink(); link && link->JoinsRoom()) {
        // Anybody can write a link: only a whole code in capitals goes into the field or is joined.
        linkedCode = link->Data();
        std::ranges::transform(linkedCode, linkedCode.begin(),
                               [](unsigned char letter) { return char(std::toupper(letter)); });
        // For example, "eqrst" has become "EQRST" and is joined at once, while "eqr" is too short
        // and leaves the field empty.
        joinAtOnce = IsCompleteRoomCode(linkedCode);
        if (joinAtOnce) context->initialRoomCode = linkedCode;
        // Cleared even when the code was incomplete, so a link acts on one visit only. linkedCode
        // is a copy and outlasts this.
        Svc::DeepLink()->ClearDeepLink();
    }

    Svc::Window()->Open(WindowID::MpJoinGame(), context);
    context->SetUserInteractability(true);
    Listen(context->JoinClicked, {this, [this] { StartJoining(context->roomCode); }});
    Listen(context->BackClicked, {this, [this] { TransitionTo(GameStates::Multiplayer); }});
    TransitionOn(context->SettingsClicked, GameStates::Settings);
    // Comes last so that the window is open and the listeners are in place before JoinGame turns
    // input off.
    if (joinAtOnce) StartJoining(linkedCode);
}

void MpJoinGameState::ExitState(GameStates nextState) {
    MpRoomEntryState::ExitState(nextState);
    Routine::StopAndClear(joinGameRoutine);
    if (nextState != GameStates::Settings) Svc::Window()->Close(WindowID::MpJoinGame());
}

void MpJoinGameState::OnBackButtonClick() {
    if (context->IsUserInteractabilityEnabled()) TransitionTo(GameStates::Multiplayer);
}

// Typed and linked codes both pass through here. joinGameRoutine also counts as running while
// JoinGame waits on its failure message, so another join is ignored until that is answered.
void MpJoinGameState::StartJoining(std::string code) {
    if (joinGameRoutine.Running()) return;
    if (!IsCompleteRoomCode(code)) {
        Log::Info("[MP] Not joining: \"{}\" is not a whole room code", code);
        return;
    }
    Log::Info("[MP] Joining room {}", code);
    joinGameRoutine = Run(JoinGame(std::move(code)));
}

// The code is taken by value: the coroutine keeps its own copy across the wait, when the caller's
// string may be gone.
Steps MpJoinGameState::JoinGame(std::string code) {
    vistaraButtonHelper.ReleaseIfNeeded();
    context->SetUserInteractability(false);
    activityIndicator.Retain();
    auto joined = WaitForCompleted(Svc::NetworkSystem()->JoinLobbyAsync(code));
    co_yield joined;
    activityIndicator.Release();

    const INetworkSystem::LobbyResult result = joined.ResultOrFailure();
    if (result.IsSuccess()) {
        Svc::MultiplayerSessionTracker()->UpdateSession();
        TransitionTo(GameStates::MpCreateAvatar);
        co_return;
    }

    // Input is back on before JoinFailed goes out and before any message is awaited, so the window
    // handles the event as a usable screen.
    context->SetUserInteractability(true);
    context->DispatchJoinFailed();
    // The first matching error picks the message, and the last branch catches the rest. Only a
    // lost connection offers the main menu; after the others the player stays here.
    if (result.HasError<DisconnectedError>()) {
        co_yield Ask(GenericMessageConfig::MpDisconnected(), GenericMessageButtonConfig::OkIconMainMenu(),
                     {this, [this](bool toMenu) {
                          if (toMenu) TransitionTo(GameStates::MainMenu);
                      }});
    } else if (result.HasError<NetworkVersionMismatchError>()) {
        co_yield Tell(GenericMessageConfig::MpVersionMismatch());
    } else if (result.HasError<GameStartedError>()) {
        // The host said why: the code was right, and telling the player to check it would mislead.
        co_yield Tell(GenericMessageConfig::MpGameStarted());
    } else if (result.HasError<GameTooFarAlongError>()) {
        co_yield Tell(GenericMessageConfig::MpGameTooFarAlong());
    } else {
        co_yield Tell(GenericMessageConfig::MpUnableToJoinGeneric());
    }
}

bool MpJoinGameState::IsInteractive() const {
    return context->IsUserInteractabilityEnabled();
}

// Shares one flag with JoinGame and the back button, so a reconnect blocks leaving by that button
// as well.
void MpJoinGameState::SetInteractive(bool interactive) {
    context->SetUserInteractability(interactive);
}

}
