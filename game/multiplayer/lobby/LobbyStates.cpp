#include "game/multiplayer/lobby/LobbyStates.h"

#include "game/multiplayer/distractions/DistractionProtocol.h"
#include "game/multiplayer/judging/reactions/ReactionTracker.h"
#include "game/multiplayer/judging/voting/Votes.h"

#include "app/cloud/WaitForTask.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/mainmenu/MainMenuCinematics.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/minigames/core/configs/GameModeConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/session/PreGameController.h"
#include "game/multiplayer/entry/ModeSelection.h"
#include "game/multiplayer/lobby/FreeformSelection.h"
#include "game/multiplayer/lobby/LobbyContext.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "net/NetworkUtilities.h"
#include "presentation/audio/AudioService.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/snapshots/CakeSnapshotCache.h"

namespace Corvane::Project {
namespace {}

MpLobbyState::MpLobbyState() : mainMenuCinematics(this) {}
MpLobbyState::~MpLobbyState() = default;

Ref<IGameMode> MpLobbyState::InitialGameMode() const {
    return CurrentMode();
}

Ref<GameModeConfig> MpLobbyState::CurrentMode() const {
    return mpLobbyContext ? mpLobbyContext->GameMode() : GameModeConfig::Classic();
}

void MpLobbyState::EnterState(GameStates previousState) {
    NetworkedGameState::EnterState(previousState);
    const Ref<INetworkSystem>& network = NetworkSystem();
    const std::shared_ptr<ILobby> lobby = network ? network->CurrentLobby() : nullptr;
    lobbyShown = false;
    // Without a room the networked state is taking the player away already.
    if (!lobby) return;

    requestFreeformSelectionSubscription =
        network->Subscribe<RequestFreeformSelectionEvent>({this, &MpLobbyState::OnRequestFreeformSelection});
    freeformSelectionConfirmedSubscription =
        network->Subscribe<FreeformSelectionConfirmedEvent>({this, &MpLobbyState::OnFreeformSelectionConfirmed});
    startCountdownSubscription = network->Subscribe<StartCountdownEvent>({this, &MpLobbyState::OnStartCountdown});

    currentLobbyCode = lobby->Code();
    const std::shared_ptr<IPlayer> local = network->LocalPlayer();
    localPlayerDisplayName = local ? local->DisplayName() : "";
    localPlayerAvatar = local ? local->Avatar() : nullptr;
    ListenToLobby(lobby);
    playerEnteredState = StateTracker()->PlayerEnteredState += {this, &MpLobbyState::OnPlayerEnteredState};
    SessionTracker()->UpdateSession();

    mpLobbyContext = std::make_shared<MpLobbyContext>();
    mpLobbyContext->SetUserInteractionEnabled(false);
    Listen(mpLobbyContext->BackClicked, {this, &MpLobbyState::OnBackClicked});
    Listen(mpLobbyContext->ContinueClicked, {this, &MpLobbyState::OnContinueClicked});
    Listen(mpLobbyContext->GameModeClicked, {this, [this] { Run(SelectGameMode()); }});
    mpLobbyContext->Start();
    mpFreeformSelectionContext = std::make_shared<MpFreeformSelectionContext>();
    countDown = std::make_shared<LobbyCountDown>(Ref<ICountDownContext>(mpLobbyContext.get()));
    Listen(countDown->FinishedEvent, {this, &MpLobbyState::OnCountDownFinished});
    openWindowRoutine = Run(OpenWindow());
}

void MpLobbyState::ExitState(GameStates nextState) {
    NetworkedGameState::ExitState(nextState);
    if (countDown) countDown->Clear();
    countDown = nullptr;
    if (mpLobbyContext) mpLobbyContext->Stop();
    if (mpFreeformSelectionContext) mpFreeformSelectionContext->Stop(false);
    if (Svc::Window()->IsOpen(WindowID::MpLobby())) Svc::Window()->Close(WindowID::MpLobby());
    mpLobbyContext = nullptr;
    for (Subscription* subscription :
         {&requestFreeformSelectionSubscription, &freeformSelectionConfirmedSubscription, &startCountdownSubscription})
        subscription->Reset();
    Routine::StopAndClear(openWindowRoutine);
    goBackQuestion.Cancel();
    Routine::StopAndClear(goBackRoutine);
    Routine::StopAndClear(transitionRoutine);
    Routine::StopAndClear(handleDisconnectRoutine);
    StopListeningToLobby();
    playerEnteredState.Reset();
}

void MpLobbyState::ListenToLobby(const std::shared_ptr<ILobby>& lobby) {
    StopListeningToLobby();
    listenedLobby = lobby;
    if (!listenedLobby) return;
    playerJoined = listenedLobby->PlayerJoined += {this, &MpLobbyState::OnRoomChanged};
    playerLeft = listenedLobby->PlayerLeft += {this, &MpLobbyState::OnRoomChanged};
}

void MpLobbyState::StopListeningToLobby() {
    if (!listenedLobby) return;
    playerJoined.Reset();
    playerLeft.Reset();
    listenedLobby = nullptr;
}

Steps MpLobbyState::OpenWindow() {
    Svc::Camera()->Transition().SetCamera(CameraID::WM_Avatar_Camera());
    if (mainMenuCinematics) mainMenuCinematics->PlayAvatarCreationCinematic(true);
    co_yield Svc::Window()->OpenAndWaitForShown(WindowID::Background());
    const Ref<Window> window = Svc::Window()->Open(WindowID::MpLobby(), mpLobbyContext);
    while (window && window->State() != WindowState::Shown) co_yield NextFrame;
    co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::Loading());
    if (const std::shared_ptr<IPlayer> local = NetworkSystem()->LocalPlayer()) local->MarkReady();
    mpLobbyContext->SetUserInteractionEnabled(true);
    lobbyShown = true;
    // Back in a room whose countdown has ended on another device: the game is starting, and this one goes with it.
    FollowThoseWhoMovedOn();
}

void MpLobbyState::OnBackButtonClick() {
    // The device's back key is held back while the countdown runs; the screen's button is not.
    if (mpLobbyContext && mpLobbyContext->IsUserInteractionEnabled()) OnBackClicked();
}

void MpLobbyState::OnBackClicked() {
    if (!mpLobbyContext || goBackRoutine.Running()) return;
    goBackRoutine = Run(GoBack());
}

Steps MpLobbyState::GoBack() {
    bool leave = false;
    goBackQuestion = {};
    co_yield Ask(GenericMessageConfig::MpStopPlaying(), GenericMessageButtonConfig::YesIconLogout(),
                 {this, [&leave](bool answer) { leave = answer; }}, goBackQuestion.Token());
    if (!leave) co_return;
    // Leaving for good: this device does not count on into the next state; the others stop when it is gone.
    if (countDown) countDown->Clear();
    if (mpFreeformSelectionContext) mpFreeformSelectionContext->Stop(false);
    Svc::Window()->Close(WindowID::Background());
    co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::MpLobby());
    StopListeningToLobby();
    co_yield Ignoring(NetworkSystem()->DisconnectAsync(), "the player leaves for good, whatever the service answers");
    transitionRoutine = Run(ReturnToMainMenu());
}

Steps MpLobbyState::ReturnToMainMenu() {
    co_yield LoadScene(SceneConfig::MainMenu());
    SessionTracker()->EndSession();
    TransitionTo(GameStates::MainMenu);
}

Steps MpLobbyState::SelectGameMode() {
    const auto selection = std::make_shared<ModeSelectionContext>(InitialGameMode());
    const Ref<Window> window = Svc::Window()->Open(WindowID::ModeSelection(), selection);
    while (window && window->State() != WindowState::Hiding && window->State() != WindowState::Hidden)
        co_yield NextFrame;
    const Ref<GameModeConfig> chosen = selection->SelectedGameMode.As<GameModeConfig>();
    const std::shared_ptr<ILobby> lobby = NetworkSystem()->CurrentLobby();
    if (chosen && lobby) lobby->SetProperty(RoomPropertyKeys::GAME_MODE, chosen->EnumItemGuid());
}

void MpLobbyState::OnContinueClicked() {
    if (!mpLobbyContext || !mpLobbyContext->CanStartGame()) return;
    const Ref<GameModeConfig> mode = CurrentMode();
    if (mode == GameModeConfig::Freeform()) {
        // Nothing to choose from: the mode cannot be played, and the host stays to pick another.
        if (mpFreeformSelectionContext->OptionCount() == 0)
            return Log::Error("There is no free-form challenge, so the free-form mode cannot start");
        mpLobbyContext->SetUserInteractionEnabled(false);
        SendEvent(RequestFreeformSelectionEvent{mpFreeformSelectionContext->SelectedIndex()}, true);
        return;
    }
    mpLobbyContext->SetUserInteractionEnabled(false);
    SendEvent(StartCountdownEvent{}, true);
}

void MpLobbyState::OnRequestFreeformSelection(const RequestFreeformSelectionEvent&) {
    if (!mpLobbyContext) return;
    mpLobbyContext->SetUserInteractionEnabled(false);
    mpFreeformSelectionContext->Start(0);
}

void MpLobbyState::OnFreeformSelectionConfirmed(const FreeformSelectionConfirmedEvent& event) {
    if (!mpLobbyContext) return;
    const Ref<FreeformSequenceConfig> config = event.miniGameSequenceConfig.As<FreeformSequenceConfig>();
    if (!config) return Log::Warning("The host chose a free-form challenge that this game does not have");
    mpFreeformSelectionContext->Stop(false);
    mpLobbyContext->SetUserInteractionEnabled(false);
    if (const std::shared_ptr<IPlayer> local = NetworkSystem()->LocalPlayer()) local->AssignSequence(config);
    GameController()->StartSession(config, false, false);
    SendEvent(StartCountdownEvent{});
}

void MpLobbyState::OnStartCountdown(const StartCountdownEvent&) {
    // In Classic only the host starts it; in Free-form everybody does once the theme is chosen: the table of game
    // messages says which holds now.
    if (countDown) countDown->Start();
}

void MpLobbyState::OnCountDownFinished() {
    // A room lost meanwhile leads where the player answers, not to the game.
    if (IsProcessingDisconnect()) return;
    SessionTracker()->UpdateSession();
    if (CurrentMode() == GameModeConfig::Freeform())
        Routine::StopAndStart(transitionRoutine, TransitionToPreSession(), this);
    else
        Routine::StopAndStart(transitionRoutine, TransitionToReveal(), this);
}

Steps MpLobbyState::TransitionToReveal() {
    co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::MpLobby());
    GoOn(GameStates::MpLocationReveal);
}

Steps MpLobbyState::TransitionToPreSession() {
    co_yield Svc::Window()->OpenAndWaitForShown(WindowID::Loading());
    co_yield UnloadScene(SceneConfig::MainMenu());
    Svc::Window()->Close(WindowID::Background());
    co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::MpLobby());
    GoOn(GameStates::MpPreSession);
}

void MpLobbyState::OnRoomChanged(std::shared_ptr<IPlayer>) {
    CancelCountdown();
}

void MpLobbyState::OnPlayerEnteredState(std::shared_ptr<IPlayer>, GameStates state) {
    // A quicker device that has already moved on must not stop the countdown of those still counting; one that has
    // stopped its own, or never had one, goes after it.
    if (state == GameStates::MpLocationReveal || state == GameStates::MpPreSession) {
        FollowThoseWhoMovedOn();
        return;
    }
    CancelCountdown();
}

GameStates MpLobbyState::NextState() const {
    return CurrentMode() == GameModeConfig::Freeform() ? GameStates::MpPreSession : GameStates::MpLocationReveal;
}

bool MpLobbyState::SomeoneHasMovedOn() const {
    const Ref<INetworkSystem>& network = NetworkSystem();
    const std::shared_ptr<ILobby> lobby = network ? network->CurrentLobby() : nullptr;
    const Ref<IMultiplayerStateTracker> tracker = StateTracker();
    if (!lobby || !tracker) return false;
    const GameStates next = NextState();
    return std::ranges::any_of(lobby->KnownPlayers(), [&](const std::shared_ptr<IPlayer>& player) {
        return player && !player->IsMine() && player->IsConnected() && !player->IsReconnecting() &&
               tracker->IsInState(*player, next);
    });
}

bool MpLobbyState::FollowThoseWhoMovedOn() {
    // While it opens, the end of the opening looks again.
    if (!mpLobbyContext || !lobbyShown || transitionRoutine.Running() || IsProcessingDisconnect() ||
        !SomeoneHasMovedOn())
        return false;
    // Its own countdown is about to end in the same way.
    if (countDown && countDown->IsRunning()) return true;
    // A free-form game starts on the challenge that the host confirmed; without it there is nothing to go on to.
    if (NextState() == GameStates::MpPreSession && !GameController()->CurrentMiniGameSequence()) return false;
    if (mpFreeformSelectionContext->IsActive()) mpFreeformSelectionContext->Stop(false);
    goBackQuestion.Cancel();
    mpLobbyContext->SetUserInteractionEnabled(false);
    OnCountDownFinished();
    return true;
}

void MpLobbyState::CancelCountdown() {
    if (!mpLobbyContext) return;
    SessionTracker()->UpdateSession();
    // Once one device has gone on, the start stands: calling it off here would leave that one alone in the game, and
    // the others in the lobby. Whoever came or went meets the game as it is.
    if (SomeoneHasMovedOn()) return;
    if (countDown && countDown->IsRunning()) countDown->Cancel(true);
    if (mpFreeformSelectionContext->IsActive()) mpFreeformSelectionContext->Stop(true);
    mpLobbyContext->SetUserInteractionEnabled(true);
}

void MpLobbyState::OnDisconnected(const ResultError& reason, bool userInitiated) {
    if (userInitiated) return;
    const bool kicked = dynamic_cast<const KickedReason*>(&reason) != nullptr;
    const bool neverInRoom = dynamic_cast<const AlreadyDisconnectedError*>(&reason) != nullptr;
    if (kicked || neverInRoom || currentLobbyCode.empty()) {
        // Put out of the room, the player is only asked: the countdown would otherwise go on to a room he is not in.
        if (countDown) countDown->Cancel(false);
        if (mpFreeformSelectionContext) mpFreeformSelectionContext->Stop(false);
        return NetworkedGameState::OnDisconnected(reason, false);
    }
    if (handleDisconnectRoutine.Running()) return;
    // As any other interruption, a lost connection stops the countdown or the selection and says so, here before the
    // question, which would otherwise take the place of that message.
    const bool interrupted =
        (countDown && countDown->IsRunning()) || (mpFreeformSelectionContext && mpFreeformSelectionContext->IsActive());
    if (countDown) countDown->Cancel(false);
    if (mpFreeformSelectionContext) mpFreeformSelectionContext->Stop(false);
    if (mpLobbyContext) mpLobbyContext->SetUserInteractionEnabled(true);
    handleDisconnectRoutine = Run(HandleDisconnect(interrupted));
}

Steps MpLobbyState::HandleDisconnect(bool interrupted) {
    if (interrupted) co_yield Tell(GenericMessageConfig::MpCancelCountdown());
    bool rejoin = false;
    co_yield Ask(GenericMessageConfig::MpDisconnectReconnect(), GenericMessageButtonConfig::Yes(),
                 {this, [&rejoin](bool answer) { rejoin = answer; }});
    if (!rejoin) {
        co_yield CleanUpUtilities::CleanUpEnumerator(true);
        co_yield LoadScene(SceneConfig::MainMenu());
        TransitionTo(GameStates::MainMenu);
        co_return;
    }
    co_yield Svc::Window()->OpenAndWaitForShown(WindowID::Loading());
    co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::MpLobby());
    co_yield Ignoring(NetworkSystem()->LeaveLobbyAsync(),
                      "the room is forgotten here either way, and joined again next");
    auto connected = WaitForCompleted(NetworkSystem()->ConnectAsync());
    co_yield connected;
    if (!connected.IsSuccess() || connected.Result().IsFailed()) {
        co_yield LoadScene(SceneConfig::MainMenu());
        GenericMessageConfig::MpUnableToReconnectConnect()->GetMessageContext()->WaitForResponse();
        SessionTracker()->EndSession();
        TransitionTo(GameStates::MainMenu);
        co_return;
    }
    auto joined = WaitForCompleted(NetworkSystem()->JoinLobbyAsync(currentLobbyCode));
    co_yield joined;
    if (joined.IsSuccess() && joined.Result().IsSuccess()) {
        const std::shared_ptr<IPlayer> local = NetworkSystem()->LocalPlayer();
        local->SetDisplayName(localPlayerDisplayName);
        local->SetAvatar(localPlayerAvatar);
        local->MarkReady();
        // The room is a new object now: hear its comings and goings, not the old one's.
        ListenToLobby(NetworkSystem()->CurrentLobby());
        StateTracker()->SendEnterState(GameStates::MpLobby);
        // The way to a free-form pre-session may have put the kitchen away already.
        co_yield LoadScene(SceneConfig::MainMenu());
        Svc::Camera()->Transition().SetCamera(CameraID::WM_Avatar_Camera());
        co_yield Svc::Window()->OpenAndWaitForShown(WindowID::Background());
        co_yield Svc::Window()->OpenAndWaitForShown(WindowID::MpLobby(), mpLobbyContext);
        Svc::Window()->Close(WindowID::Loading());
        handleDisconnectRoutine = {};
        RoomRegained();
        // The others may have started meanwhile.
        FollowThoseWhoMovedOn();
        co_return;
    }
    co_yield Ignoring(NetworkSystem()->DisconnectAsync(), "the room is lost already; the player goes to the menu");
    co_yield LoadScene(SceneConfig::MainMenu());
    Svc::Window()->Close(WindowID::Loading());
    co_yield Tell(GenericMessageConfig::MpUnableToReconnectJoin());
    SessionTracker()->EndSession();
    TransitionTo(GameStates::MainMenu);
}

void MpPreSessionState::EnterState(GameStates previousState) {
    NetworkedWithMpDeepLinkConfirmationGameState::EnterState(previousState);
    // Ready was for the lobby. From here on this player is in the game, and a lobby that another comes back to first,
    // after it, shows this one as on the way until they come to it, wherever they are held.
    if (const auto me = NetworkSystem() ? NetworkSystem()->LocalPlayer() : nullptr) me->MarkNotReady();
    Svc::MultiplayerReactionTracker()->Clear();
    if (const Ref<IMultiplayerDistractionTracker> distractions = Svc::MultiplayerDistractionTracker())
        distractions->Clear();
    Svc::MultiplayerVoteTracker()->Clear();
    Svc::MultiplayerScoreManager()->Clear();
    CakeSnapshotCache::Clear();
    loadPreSceneRoutine = Run(LoadPreScene());
    const Ref<MiniGameSequence> sequence = GameController()->CurrentMiniGameSequence();
    if (!sequence) return;
    if (const Ref<CountryConfig>& country = sequence->Config()->GetCountryConfig())
        Svc::Audio()->SetBackgroundMusic(country->CountryMiniGameMusic());
}

void MpPreSessionState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    Routine::StopAndClear(loadPreSceneRoutine);
}

Steps MpPreSessionState::LoadPreScene() {
    co_yield Svc::PreGameController()->LoadPreGameScene();
    GameController()->AdvanceToNextStep();
    GoOn(GameStates::MpPreGame);
}

}
