/*
 * Takes a multiplayer room through one step of the game: preview, mini-game, waiting room, an
 * optional wait for rejoining players, and the exchange of results, which leads back to the
 * preview or on to the reveal. Each device runs the same states and learns from callbacks when
 * everybody has entered or is ready; the host then gives the word to go on. Since the host may
 * vanish at any of these points, the states remember how far the room has come, and HostSwitched
 * lets the new host repeat an order that may be lost. Timeouts keep an absent player from holding
 * up the room.
 */
#include "game/multiplayer/steps/StepStates.h"

#include "app/config/GlobalConfiguration.h"
#include "app/scenes/SceneService.h"
#include "engine/core/Time.h"
#include "framework/core/time/TimeScaleController.h"
#include "game/distractions/DistractionConfig.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/GameStateMachine.h"
#include "game/hud/ingame/InGameWindow.h"
#include "game/minigames/core/configs/IMiniGameConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/session/MiniGameTimeTracker.h"
#include "game/minigames/core/session/PreGameController.h"
#include "game/minigames/core/storage/MiniGameStorage.h"
#include "game/multiplayer/distractions/DistractionProtocol.h"
#include "game/multiplayer/session/GameDataSyncer.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/multiplayer/session/ReconnectCurrentIndexEvent.h"
#include "game/multiplayer/session/TimeInBackgroundController.h"
#include "game/multiplayer/steps/StepScreens.h"
#include "game/ui/animation/PlayPauseResumeTimeline.h"
#include "presentation/audio/AudioService.h"

namespace Corvane::Project {
namespace {

const GlobalConfiguration& Config() {
    return *GlobalConfiguration::Instance();
}

/// The players that a step waits for: in the room, and not on their way back into it.
std::vector<std::shared_ptr<IPlayer>> CountedPlayers(const ILobby& lobby) {
    std::vector<std::shared_ptr<IPlayer>> counted;
    for (const auto& player : lobby.KnownPlayers()) {
        // Known players can include some who have dropped out, so the connection is tested as well
        // as the rejoining flag.
        if (player->IsConnected() && !player->IsReconnecting()) counted.push_back(player);
    }
    return counted;
}

// Accepts null, so a host switch that names nobody is simply not me.
bool IsMe(const std::shared_ptr<IPlayer>& player) {
    return player && player->IsMine();
}

/// How often, on this device's own clock, it tells the others that its game is still at the step's preview.
constexpr float StillThereSeconds = 2;

}

// The preview of the step.

void MpPreGameState::EnterState(GameStates previousState) {
    NetworkedGameState::EnterState(previousState);
    // With the connection already on its way out nothing is set up, and timeout stays empty; the
    // reset in ExitState copes with that.
    if (IsProcessingDisconnect()) return;
    movedOn = false;
    const Ref<PreGameContext> context = Svc::PreGameController()->GetPreGameContext();
    context->ShowContinueButton = false;
    context->ShowTimer = true;
    if (const auto lobby = NetworkSystem()->CurrentLobby()) {
        Listen(lobby->HostSwitched, {this, &MpPreGameState::OnHostSwitched});
    }
    // Only created here. It is started at the end of LoadSceneAndPresent, so the time this device
    // spends loading does not count against the limit.
    timeout = std::make_unique<StateTransitionTimeout>(NetworkSystem(), Svc::MultiplayerStateTracker(),
                                                       GameStates::MpPreGame, true);
    sceneLoadingRoutine = Run(LoadSceneAndPresent());
    stillThereRoutine = Run(SayStillThere());
    Listen(context->SequenceCompleted, {this, &MpPreGameState::OnSequenceDone});
    Listen(context->SequenceSkipped, {this, &MpPreGameState::OnSequenceDone});
}

// Brings up the preview in a fixed order: the scene, the mini-game instance that the scene
// provides, the window, and only then the end of the loading screen and the start of the sequence.
// The player therefore never sees a half-built step, and the sequence does not run unseen.
Steps MpPreGameState::LoadSceneAndPresent() {
    const Ref<Project::GameController> controller = Svc::GameController();
    const Ref<PreGameContext> context = Svc::PreGameController()->GetPreGameContext();
    co_yield Svc::Scene()->LoadScene(controller->CurrentStep()->Config()->Scene());
    while (!controller->CurrentMiniGameInstance()) co_yield NextFrame;
    co_yield Svc::Window()->OpenAndWaitForShown(WindowID::PreGame(), context);
    context->DispatchSequenceReset();
    // The instance is fetched anew on each pass, as it may disappear during the wait; the loop
    // then ends instead of reading it.
    while (controller->CurrentMiniGameInstance() && !controller->CurrentMiniGameInstance()->IsDrawnAhead())
        co_yield NextFrame;
    co_yield HideLoading();
    context->DispatchSequenceStarted();
    // A preview without a timeline counts as 0 seconds. With a timeline of 5 seconds and an
    // intermission timeout of 10, the room has 15 seconds from here.
    const float timeline = context->CurrentTimeline ? context->CurrentTimeline->Timeline()->Duration() : 0;
    timeout->Start(TimeSpan::FromSeconds(timeline) + TimeSpan(Config().IntermissionTimeout()));
}

Steps MpPreGameState::SayStillThere() {
    // On the unscaled clock: a lost connection stops the game's own.
    const float entered = Time::UnscaledNow();
    // The next time is reckoned from the moment of sending and not from the previous due time, so
    // a long frame causes no burst. Entered at 100, it first sends at 102; if the next frame comes
    // only at 105, it sends once and waits until 107.
    for (float next = entered + StillThereSeconds;; co_yield NextFrame) {
        const float now = Time::UnscaledNow();
        if (now < next) continue;
        next = now + StillThereSeconds;
        // A lost connection skips the message but not the loop, so the messages resume if the room
        // comes back.
        if (!IsProcessingDisconnect() && NetworkSystem()->CurrentLobby())
            Svc::MultiplayerStateTracker()->SendStillInState(GameStates::MpPreGame, now - entered);
    }
}

// Completing and skipping the preview end alike. The device stops reporting that it is still at
// the preview, shows that it is waiting, and tells the room it is ready.
void MpPreGameState::OnSequenceDone() {
    Routine::StopAndClear(stillThereRoutine);
    activityIndicator.Retain();
    NotifyReady();
}

void MpPreGameState::OnAllPlayersReadyInState() {
    activityIndicator.Release();
    timeout->Stop();
    // Every device stops waiting, but only the host chooses the next state, so that the room does
    // not split over whether there is a distraction turn.
    if (NetworkSystem()->LocalPlayer()->IsHost()) MoveEverybodyOn();
}

void MpPreGameState::OnHostSwitched(std::shared_ptr<IPlayer> host) {
    // Covers a host lost after everybody was ready, when the callback above has already passed. If
    // somebody is still missing, that callback will find the new host in the role.
    if (IsMe(host) && Svc::MultiplayerStateTracker()->AreAllInStateAndReady(GameStates::MpPreGame)) MoveEverybodyOn();
}

void MpPreGameState::MoveEverybodyOn() {
    // Two paths lead here, the ready callback and the host switch; the flag lets only the first
    // start a transition in each visit to the state.
    if (std::exchange(movedOn, true)) return;
    Run(CloseWindowAndTransition(ShouldTransitionToSelectDistraction() ? GameStates::MpDistraction
                                                                       : GameStates::MpInGame));
}

Steps MpPreGameState::CloseWindowAndTransition(GameStates next) {
    // The distraction turn plays over the preview, and closes it before the mini-game.
    if (next != GameStates::MpDistraction) co_yield HideWindow(WindowID::PreGame());
    TransitionAllTo(next);
}

bool MpPreGameState::ShouldTransitionToSelectDistraction() const {
    // A distraction needs somebody to receive it, so with no such player the room goes straight to
    // the mini-game.
    if (IsEverybodyElseReconnecting()) return false;
    // The flow of distractions exists only where the game has its states.
    if (!Svc::GameStateMachine()->HasState(GameStates::MpDistraction)) return false;
    const auto provider = ServiceLocator::GetInstance<IDistractionProvider>();
    // No provider means no distractions, and the turn is skipped.
    return provider && provider->HasDistractionsAvailable();
}

bool MpPreGameState::IsEverybodyElseReconnecting() const {
    const auto lobby = NetworkSystem()->CurrentLobby();
    if (!lobby) return true;
    // Also true when the local player is alone, since none_of holds for an empty range.
    return std::ranges::none_of(lobby->ConnectedPlayers(),
                                [](const auto& player) { return !player->IsMine() && !player->IsReconnecting(); });
}

void MpPreGameState::OnDisconnected(const ResultError& reason, bool userInitiated) {
    // Through the game's time control, whose reset on the way back to the menu sets it going again.
    if (!userInitiated) TimeControl::Set(0);
    NetworkedGameState::OnDisconnected(reason, userInitiated);
}

void MpPreGameState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    activityIndicator.Release();
    Routine::StopAndClear(sceneLoadingRoutine);
    Routine::StopAndClear(stillThereRoutine);
    // The distraction turn is played over this window, so it stays open for that state alone.
    if (nextState != GameStates::MpDistraction) Svc::Window()->Close(WindowID::PreGame());
    timeout.reset();
}

// The mini-game.

MpInGameState::MpInGameState() : context(std::make_shared<InGameWindowContext>()) {}

void MpInGameState::EnterState(GameStates previousState) {
    NetworkedGameState::EnterState(previousState);
    if (IsProcessingDisconnect()) return;
    // Cleared on every visit, because the room comes through this state once for each step.
    allEntered = false;
    startGameSubscription = NetworkSystem()->Subscribe<StartGameEvent>({this, &MpInGameState::OnStartGame});
    if (const auto lobby = NetworkSystem()->CurrentLobby())
        Listen(lobby->HostSwitched, {this, &MpInGameState::OnHostSwitched});
    // Held until the host's start event arrives in OnStartGame, or until the state is left.
    activityIndicator.Retain();
    context->HidePauseButton();
    // Created now but opened only when the mini-game reports Ready, so the subscriptions below
    // must be in place first.
    window = CheckedCast<InGameWindow>(Svc::Window()->InstantiateWindow(WindowID::InGame()));
    currentMiniGame = Svc::GameController()->CurrentMiniGameInstance();
    if (currentMiniGame) {
        Listen(currentMiniGame->Finished, {this, &MpInGameState::OnMiniGameFinished});
        Listen(currentMiniGame->Stopped, {this, &MpInGameState::OnMiniGameStopped});
        Listen(currentMiniGame->Ready, {this, [this] { Svc::Window()->Open(WindowID::InGame(), context); }});
    }
    timeout = std::make_unique<StateTransitionTimeout>(NetworkSystem(), Svc::MultiplayerStateTracker(),
                                                       GameStates::MpInGame, false);
    // Limits the wait for everybody to enter, not the mini-game itself: OnAllPlayersInState stops
    // it.
    timeout->Start(Config().StartMiniGameTimeout());
    ServiceLocator::GetInstance<ITimeInBackgroundController>()->Start(
        TimeSpan(Config().WaitingRoomTimeout()).TotalSeconds());
}

void MpInGameState::OnAllPlayersInState() {
    timeout->Stop();
    // Remembered on guests too, since any of them may become host and must know whether the start
    // is due.
    allEntered = true;
    if (NetworkSystem()->LocalPlayer()->IsHost())
        NetworkSystem()->SendEvent(StartGameEvent()).WarnIfFailed("Starting the game");
}

void MpInGameState::OnHostSwitched(std::shared_ptr<IPlayer> host) {
    // The host may have gone before its word: the new one gives it, unless the mini-game has begun already.
    if (IsMe(host) && allEntered && currentMiniGame && currentMiniGame->State() == MiniGameState::NotStarted)
        NetworkSystem()->SendEvent(StartGameEvent()).WarnIfFailed("Starting the game");
}

void MpInGameState::OnStartGame(const StartGameEvent&) {
    // Only the host's word counts, and only once: a late copy must not start the mini-game again.
    if (!currentMiniGame || currentMiniGame->State() != MiniGameState::NotStarted) return;
    activityIndicator.Release();
    // Applied before the start, so that the mini-game begins with the distraction already in it.
    ApplyAcceptedDistraction();
    Svc::GameController()->StartCurrentMiniGame(DateTime::UtcNow());
}

void MpInGameState::ApplyAcceptedDistraction() {
    const Ref<IMultiplayerDistractionManager> manager = Svc::MultiplayerDistractionManager();
    if (!manager || !manager->Accepted()) return;
    const auto me = NetworkSystem()->LocalPlayer();
    // Targets are matched by GUID, so a different object for the same player still counts.
    const bool targeted = me && std::ranges::any_of(manager->Targets(), [&](const std::shared_ptr<IPlayer>& target) {
                              return target->GetGuid() == me->GetGuid();
                          });
    if (!targeted) return;
    // Consumed first, so that nothing applies it twice; a config that does not fit the game is logged, and the
    // game starts without it.
    manager->ConsumeDistraction();
    try {
        Svc::GameController()->ApplyDistraction(manager->GetDistractionConfig());
    } catch (const std::exception& error) {
        Log::Error("The distraction could not be applied: {}", error.what());
    }
}

void MpInGameState::OnMiniGameFinished(bool fromTimerElapsed) {
    window->ShowStageFinished(fromTimerElapsed, WhileCurrent<>({currentMiniGame, &MiniGameBase::OnFinishBannerShown}));
}

void MpInGameState::OnMiniGameStopped() {
    // While the connection is being given up, the way out belongs to the disconnect handling, and
    // a move to the waiting room would cross it.
    if (ServiceLocator::GetInstance<ITimeInBackgroundController>()->IsDisconnecting() || IsProcessingDisconnect())
        return;
    // A repeated stop replaces the running routine, so two transitions never run side by side.
    Routine::StopAndClear(toWaitingRoomRoutine);
    toWaitingRoomRoutine = Run(TransitionToWaitingRoom());
}

Steps MpInGameState::TransitionToWaitingRoom() {
    co_yield HideWindow(WindowID::InGame());
    // Moves this device alone, as players finish at different moments; the room is gathered again
    // in the waiting room.
    TransitionTo(GameStates::MpWaitingRoom);
}

void MpInGameState::OnKicked(const KickedEvent& event) {
    // Takes a function and not a value, so that the reading itself happens inside the try. A value
    // that throws costs only its own line, which then carries the error's message.
    const auto logLine = [](const std::function<std::string()>& value) {
        try {
            Log::Info("[Kicked] {}", value());
        } catch (const std::exception& error) {
            Log::Info("[Kicked] {}", error.what());
        }
    };
    const Ref<Project::GameController> controller = Svc::GameController();
    logLine([&] { return currentMiniGame->Sequence()->Config()->Name(); });
    logLine([&] { return currentMiniGame->Config()->Name(); });
    logLine([&] { return controller->LastPlayedMiniGameStartTime.ToRoundTripString(); });
    logLine([&] {
        return fmt::format("{}", (DateTime::UtcNow() - controller->LastPlayedMiniGameStartTime).TotalSeconds());
    });
    // Called after the logging, because leaving the state clears currentMiniGame, which the lines
    // above read.
    NetworkedGameState::OnKicked(event);
}

void MpInGameState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    activityIndicator.Release();
    startGameSubscription.Reset();
    Routine::StopAndClear(toWaitingRoomRoutine);
    // Entered with the room already lost, the state made no window.
    if (window) Svc::Window()->Close(window);
    // The window and the mini-game belong to this step only; the next visit fetches its own.
    window = nullptr;
    currentMiniGame = nullptr;
    timeout.reset();
    ServiceLocator::GetInstance<ITimeInBackgroundController>()->Stop();
}

// The wait for the others.

void MpWaitingRoomState::EnterState(GameStates previousState) {
    NetworkedGameState::EnterState(previousState);
    movedOn = false;
    // Done before the disconnect check, because ExitState unmutes in every case and the two calls
    // must stay paired.
    Svc::Audio()->MuteMixerGroup(AudioMixerGroup::Sfx, 0);
    Svc::Window()->Open(WindowID::Background());
    if (IsProcessingDisconnect()) return;

    const auto lobby = NetworkSystem()->CurrentLobby();
    const Ref<IMultiplayerStateTracker> tracker = Svc::MultiplayerStateTracker();
    // The players still awaited are fewer than those shown. With four connected, one of them
    // rejoining and one already here, two are still playing while the window lists all four.
    std::vector<std::shared_ptr<IPlayer>> stillPlaying;
    for (const auto& player : CountedPlayers(*lobby)) {
        if (!tracker->IsInState(*player, GameStates::MpWaitingRoom)) stillPlaying.push_back(player);
    }
    context = std::make_shared<WaitingRoomContext>(std::move(stillPlaying), lobby->ConnectedPlayers());
    Svc::Window()->Open(WindowID::MpWaitingRoom(), context);
    Listen(tracker->PlayerEnteredState, {this, &MpWaitingRoomState::OnPlayerEnteredState});
    Listen(lobby->HostSwitched, {this, &MpWaitingRoomState::OnHostSwitched});

    const auto times = ServiceLocator::GetInstance<IMiniGameTimeTracker>();
    // What is left of the longest mini-game is added to the configured wait, as others may still
    // be playing by right. With a maximum of 90 seconds and 60 gone, 30 are added; with 100 gone
    // the difference is negative and counts as 0.
    const double rest = times ? std::max(times->MaxDuration() - times->SecondsSinceStart(), 0.0) : 0;
    timeout = std::make_unique<StateTransitionTimeout>(NetworkSystem(), tracker, GameStates::MpWaitingRoom, false);
    timeout->Start(TimeSpan(Config().WaitingRoomTimeout()) + TimeSpan::FromSeconds(rest));
}

void MpWaitingRoomState::OnPlayerEnteredState(std::shared_ptr<IPlayer> player, GameStates state) {
    // The tracker reports entries into every state, and only those into the waiting room mean that
    // a player has finished.
    if (state == GameStates::MpWaitingRoom && context) context->DispatchPlayerFinishedPlaying(player);
}

void MpWaitingRoomState::OnAllPlayersInState() {
    if (timeout) timeout->Stop();
    // Called on guests as well, because each device has its own window to close.
    MoveEverybodyOn();
}

void MpWaitingRoomState::OnHostSwitched(std::shared_ptr<IPlayer> host) {
    // On a former guest the first run has ended without an order, so this starts it again, now as
    // host.
    if (IsMe(host) && Svc::MultiplayerStateTracker()->AreAllInState(GameStates::MpWaitingRoom)) MoveEverybodyOn();
}

void MpWaitingRoomState::MoveEverybodyOn() {
    // movedOn is set only once the host's order is due, so a guest whose routine has finished can
    // still run it again. A routine in progress is left alone, as it reads the role after its
    // window has closed.
    if (movedOn || movingOn.Running()) return;
    movingOn = Run(CloseWindowAndTransition());
}

Steps MpWaitingRoomState::CloseWindowAndTransition() {
    co_yield HideWindow(WindowID::MpWaitingRoom());
    // Every device closes its window, but only the host gives the order: a guest waits for it, and gives it itself if
    // the host is lost and the role comes to it.
    const auto me = NetworkSystem()->LocalPlayer();
    if (!me || !me->IsHost()) co_return;
    movedOn = true;
    const auto lobby = NetworkSystem()->CurrentLobby();
    // A player marked as rejoining who has lost the connection again does not count. If nobody
    // else is on the way back, the room skips the reconnect state and goes directly to the
    // results.
    const bool anyRejoining = lobby && std::ranges::any_of(lobby->KnownPlayers(), [](const auto& player) {
                                  return player->IsReconnecting() && player->IsConnected();
                              });
    TransitionAllTo(anyRejoining ? GameStates::MpAllowReconnect : GameStates::MpPostGame);
}

void MpWaitingRoomState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    Svc::Audio()->UnMuteMixerGroup(AudioMixerGroup::Sfx, 0);
    Svc::Window()->Close(WindowID::MpWaitingRoom());
    // Stopped so that a routine still hiding the window cannot order a transition from a state
    // already left.
    Routine::StopAndClear(movingOn);
    context = nullptr;
    timeout.reset();
}

// The wait for rejoining players.

void MpAllowReconnectState::EnterState(GameStates previousState) {
    NetworkedGameState::EnterState(previousState);
    if (IsProcessingDisconnect()) return;
    waitingForReconnects = true;
    allEntered = indexSent = false;
    if (const auto lobby = NetworkSystem()->CurrentLobby())
        Listen(lobby->HostSwitched, {this, &MpAllowReconnectState::OnHostSwitched});
    // Measured on the unscaled clock, like the check in UpdateState; the two must use the same
    // one.
    giveUpAt = Time::UnscaledNow() + float(Config().AllowReconnectTimeout().Seconds());
    context = std::make_shared<AllowReconnectContext>();
    Svc::Window()->Open(WindowID::MpAllowReconnect(), context);
    const auto me = NetworkSystem()->LocalPlayer();
    // Done before the list below is built, so that a player who has just come back is not waited
    // for on their own device.
    if (me && me->IsReconnecting()) me->MarkReconnectingFinished();
    reconnectingPlayers.clear();
    if (const auto lobby = NetworkSystem()->CurrentLobby()) {
        for (const auto& player : lobby->KnownPlayers()) {
            if (player->IsReconnecting()) reconnectingPlayers.push_back(player);
        }
    }
}

void MpAllowReconnectState::OnAllPlayersInState() {
    // Kept on every device, so that a later host knows the index is due.
    allEntered = true;
    if (NetworkSystem()->LocalPlayer()->IsHost()) SendCurrentIndex();
}

void MpAllowReconnectState::OnHostSwitched(std::shared_ptr<IPlayer> host) {
    if (IsMe(host) && allEntered) SendCurrentIndex();
}

void MpAllowReconnectState::SendCurrentIndex() {
    // The flag is local to the device. A host who takes over has not set it, so the room may
    // receive the index twice if the old host had already sent it.
    if (std::exchange(indexSent, true)) return;
    const Ref<MiniGameSequence> sequence = Svc::GameController()->CurrentMiniGameSequence();
    // The index sent is one below the sender's current step: at index 3, rejoining players are
    // told 2. The sequence and the session's players travel with it.
    NetworkSystem()
        ->SendEvent(ReconnectCurrentIndexEvent(sequence->CurrentStepIndex() - 1, sequence->Config(),
                                               SessionTracker()->SessionPlayers()))
        .WarnIfFailed("Telling a rejoining player the step");
}

void MpAllowReconnectState::UpdateState() {
    // Guests keep their list but never act on it here; one who becomes host goes on with the same
    // list and its own deadline.
    if (!waitingForReconnects || !NetworkSystem()->LocalPlayer() || !NetworkSystem()->LocalPlayer()->IsHost()) return;
    // One who dropped again while rejoining is waited for no longer, and nobody is waited for for ever.
    const bool stillRejoining = std::ranges::any_of(
        reconnectingPlayers, [](const auto& player) { return player->IsReconnecting() && player->IsConnected(); });
    // Leaves as soon as nobody is coming back, and at the latest at the deadline. With an empty
    // list the host moves on at the first update; with a limit of 30 seconds and one player still
    // rejoining, it goes on at 30.
    if (stillRejoining && Time::UnscaledNow() < giveUpAt) return;
    // Cleared before the kicks and the transition, so that a further update cannot repeat them.
    waitingForReconnects = false;
    // One still on the way back after all that time is put out, so that he holds up no later step: he may rejoin.
    for (const auto& player : reconnectingPlayers) {
        if (player->IsReconnecting() && player->IsConnected()) NetworkSystem()->KickPlayer(player);
    }
    TransitionAllTo(GameStates::MpPostGame);
}

void MpAllowReconnectState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    Svc::Window()->Close(WindowID::MpAllowReconnect());
    context = nullptr;
}

// The exchange of results.

void MpPostGameState::EnterState(GameStates previousState) {
    // Created before the base class is entered, because OnAllPlayersInState uses the syncer
    // without a check and must find it whenever it is called.
    syncer = std::make_shared<GameDataSyncer>(Svc::NetworkSystem());
    syncer->SyncFinished.Subscribe({this, &MpPostGameState::OnSyncFinished});
    allReady = revealReady = false;
    NetworkedGameState::EnterState(previousState);
    if (const auto lobby = NetworkSystem()->CurrentLobby())
        Listen(lobby->HostSwitched, {this, &MpPostGameState::OnHostSwitched});
    // A player who came back during the step has nothing of it to publish but what doing nothing makes.
    const Ref<MiniGameSequence> sequence = Svc::GameController()->CurrentMiniGameSequence();
    if (const Ref<MiniGameSequenceStep> step = sequence ? sequence->CurrentStep() : nullptr) {
        if (!step->DataStorage()->HasParsedSerializableData()) sequence->GenerateNoInputResultsForCurrentStep();
    }
    Svc::Window()->Open(WindowID::Loading());
}

void MpPostGameState::OnAllPlayersInState() {
    // The exchange waits until everybody is here, since each device prepares its syncer, and any
    // missing results, only on entering.
    syncer->Start();
}

void MpPostGameState::OnSyncFinished() {
    // Should the sync finish twice, the earlier run is dropped, so that two routines do not both
    // advance the step.
    Routine::StopAndClear(unloadAndAdvanceRoutine);
    unloadAndAdvanceRoutine = Run(UnloadAndAdvance());
}

Steps MpPostGameState::UnloadAndAdvance() {
    // The step goes behind the loading screen; without one there is nothing to wait for.
    const Ref<Window> loading = Svc::Window()->GetWindow(WindowID::Loading());
    while (loading && loading->State() != WindowState::Shown) co_yield NextFrame;
    // The waiting room opened this background and left it up. It is hidden only if it got beyond
    // its initial state, otherwise there is nothing to hide.
    if (const Ref<Window> background = Svc::Window()->GetWindow(WindowID::Background());
        background && background->State() > WindowState::Initial)
        co_yield HideWindow(WindowID::Background());
    const Ref<Project::GameController> controller = Svc::GameController();
    // The scene is taken from the current step, so it must be unloaded before the controller
    // advances; afterwards the same call would name the next step's scene.
    co_yield Svc::Scene()->UnloadScene(controller->CurrentStep()->Config()->Scene(), true);
    controller->AdvanceToNextStep();
    // Announced after the advance, because OnAllPlayersReadyInState asks IsFinished, which has to
    // reflect the new position.
    NotifyReady();
}

void MpPostGameState::OnAllPlayersReadyInState() {
    allReady = true;
    // This closes the loop of steps. In a sequence of three, the first two lead back to the
    // preview and the third goes on to the reveal.
    if (!Svc::GameController()->IsFinished()) return TransitionAllTo(GameStates::MpPreGame);
    Routine::StopAndClear(unloadPreGameRoutine);
    unloadPreGameRoutine = Run(UnloadPreGameAndReveal());
}

void MpPostGameState::OnHostSwitched(std::shared_ptr<IPlayer> host) {
    // Before everybody is ready there is no order to repeat, and OnAllPlayersReadyInState will
    // still come.
    if (!IsMe(host) || !allReady) return;
    if (!Svc::GameController()->IsFinished()) return TransitionAllTo(GameStates::MpPreGame);
    // If this device is still unloading, nothing is ordered yet: UnloadPreGameAndReveal gives the
    // order itself when it is done.
    if (revealReady) TransitionAllTo(GameStates::MpReveal);
}

Steps MpPostGameState::UnloadPreGameAndReveal() {
    // The preview's scene serves all the steps and is unloaded only after the last one.
    co_yield Svc::PreGameController()->UnloadPreGameScene();
    revealReady = true;
    TransitionAllTo(GameStates::MpReveal);
}

void MpPostGameState::ExitState(GameStates nextState) {
    // Both routines stop first, so that neither advances the step nor orders a transition after
    // the state has been left.
    Routine::StopAndClear(unloadAndAdvanceRoutine);
    Routine::StopAndClear(unloadPreGameRoutine);
    if (syncer) syncer->CleanUp();
    syncer.reset();
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
}

}
