/*
 * Takes a dropped player back into the room of the saved session, or to the main menu when that
 * fails. One routine drives the way: disconnect, connect in the room's region, rejoin, then either
 * the lobby or a wait for the host's position and a rebuild of the steps played so far. A lost
 * connection stops that routine and starts another that leaves for the menu. Both depend on the
 * saved session, which supplies the room code, name and avatar, so it is ended only once those
 * have been read, and kept where another attempt should stay possible.
 */
#include "game/multiplayer/entry/MpReconnectState.h"

#include "app/cloud/WaitForTask.h"
#include "app/config/GlobalConfiguration.h"
#include "app/reports/AnalyticsEvents.h"
#include "app/scenes/SceneConfig.h"
#include "engine/core/Time.h"
#include "game/Svc.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/sequence/MiniGameSequenceRepository.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/session/PreGameController.h"
#include "game/minigames/core/storage/MiniGameStorage.h"
#include "game/multiplayer/session/MultiplayerGateKeeper.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/steps/StepScreens.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/windows/WindowService.h"
#include "net/NetworkUtilities.h"
#include "net/Region.h"
#include "presentation/audio/AudioService.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/TimelineCamera.h"

namespace Corvane::Project {
namespace {

// Read from the saved session at the moment of sending, so both events must go out while that
// record still exists; Start is sent once the room is rejoined, Stop when catching up is done.
AnalyticsEvents::MpReconnect::SavedSession SavedSessionFacts() {
    const Ref<IMultiplayerSessionTracker> session = Svc::MultiplayerSessionTracker();
    return {session->PreviousPlayerCount(), session->PreviousNetworkRegion(), session->PreviousCakeName()};
}

/// Whether a wait that began at `since` has run longer than a rejoining player waits.
bool TimedOut(float since) {
    // Strictly longer: with a limit of 30 seconds, a wait of exactly 30 goes on for another frame.
    return Time::UnscaledNow() - since > float(GlobalConfiguration::Instance()->ReconnectTimeout().Seconds());
}

}

MpReconnectState::MpReconnectState() : context(std::make_shared<MpReconnectContext>()) {}
MpReconnectState::~MpReconnectState() = default;

void MpReconnectState::EnterState(GameStates previousState) {
    // Normally there is no connection here: the base then reports one lost already, which is ignored below.
    NetworkedGameState::EnterState(previousState);
    // The state object can serve several visits, and a position left from an earlier one would end
    // the wait for the host at once.
    currentIndex.reset();
    Svc::Window()->Open(WindowID::MpReconnect(), context);
    context->DispatchStatusChanged("MpReconnectWindow.Connecting");
    if (!NetworkSystem()) return;
    currentIndexSubscription =
        NetworkSystem()->Subscribe<ReconnectCurrentIndexEvent>({this, [this](const ReconnectCurrentIndexEvent& event) {
                                                                    // Only the host knows where the game is, and only
                                                                    // its first word counts.
                                                                    if (currentIndex) return;
                                                                    currentIndex = event;
                                                                }});
    // Started after the subscription, so the host's word cannot arrive before there is someone to
    // take it.
    reconnectRoutine = Run(ReconnectRoutine());
}

void MpReconnectState::ExitState(GameStates nextState) {
    NetworkedGameState::ExitState(nextState);
    currentIndexSubscription.Reset();
    Routine::StopAndClear(reconnectRoutine);
    Routine::StopAndClear(disconnectRoutine);
    Svc::Window()->Close(WindowID::MpReconnect());
}

void MpReconnectState::OnDisconnected(const ResultError& reason, bool userInitiated) {
    // The report of entering without a room, and this state's own disconnects, are part of the way back.
    if (userInitiated || dynamic_cast<const AlreadyDisconnectedError*>(&reason)) return;
    // A second loss while the first is being handled is dropped, so the message and the clean-up
    // run once.
    if (disconnectRoutine.Running()) return;
    Log::Info("[MP] Lost the connection while rejoining: {}", reason.Message());
    // Left running, the routine could meet the same loss as a failed call or a timeout and run
    // GiveUp beside DisconnectRoad, ending the record that DisconnectRoad keeps.
    Routine::StopAndClear(reconnectRoutine);
    disconnectRoutine = Run(DisconnectRoad());
}

Steps MpReconnectState::ReconnectRoutine() {
    const Ref<INetworkSystem> network = NetworkSystem();
    const Ref<IMultiplayerSessionTracker> session = SessionTracker();
    // Relies on the order of WindowState: a loading window that is past Initial and not yet hiding
    // is closed and waited for, one not yet begun or already on its way out is left alone.
    if (const Ref<Window> loading = Svc::Window()->GetWindow(WindowID::Loading());
        loading && loading->State() > WindowState::Initial && loading->State() < WindowState::Hiding)
        co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::Loading());

    co_yield Ignoring(network->DisconnectAsync(), "the old connection goes before a fresh one is made");
    const std::string code = session->PreviousLobbyCode();
    const Ref<Region> region = NetworkUtilities::GetRegionFromRoomCode(code);
    if (!region) {
        Log::Warning("[MP] No region has the room code {}", code);
        co_yield GiveUp(GenericMessageConfig::MpUnableToConnect(), false);
        co_return;
    }
    network->SetRegion(region);
    auto connected = WaitForCompleted(network->ConnectAsync());
    co_yield connected;
    if (connected.ResultOrFailure().IsFailed()) {
        co_yield GiveUp(GenericMessageConfig::MpUnableToConnect(), false);
        co_return;
    }

    context->DispatchStatusChanged("MpReconnectWindow.Joining");
    auto rejoined = WaitForCompleted(network->RejoinLobbyAsync(code));
    co_yield rejoined;
    if (const INetworkSystem::LobbyResult result = rejoined.ResultOrFailure(); result.IsFailed()) {
        Log::Info("[MP] Unable to rejoin {}: {}", code, result.Errors().front()->Message());
        co_yield GiveUp(GenericMessageConfig::MpUnableToJoin(), true);
        co_return;
    }
    AnalyticsEvents::MpReconnect::Start::Send(SavedSessionFacts());

    if (Svc::MultiplayerGateKeeper()->RequestJoinResult() == RequestJoinReason::Allowed) {
        co_yield LobbyRoad();
        co_return;
    }

    // A game under way: everybody's values, then the host's word of where the room is.
    const std::shared_ptr<ILobby> lobby = network->CurrentLobby();
    for (const auto& player : lobby ? lobby->KnownPlayers() : ILobby::Players()) player->RequestPropertiesUpdate();
    context->DispatchStatusChanged("MpReconnectWindow.WaitingForOthers");
    // Each wait takes its own start, so this one and the one for the others' results in CatchUp
    // can each use the full limit.
    const float since = Time::UnscaledNow();
    while (!currentIndex) {
        if (TimedOut(since)) {
            Log::Warning("[MP] The host never said where the game is");
            co_yield GiveUp(GenericMessageConfig::MpUnableToReconnect(), true);
            co_return;
        }
        co_yield NextFrame;
    }
    co_yield CatchUp(*currentIndex);
}

// The position is taken by value: the coroutine keeps its own copy across its yields, so it does
// not depend on the currentIndex member that it came from.
Steps MpReconnectState::CatchUp(ReconnectCurrentIndexEvent position) {
    const Ref<INetworkSystem> network = NetworkSystem();
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    const Ref<MiniGameSequenceConfig> config = position.Config();
    // The last step to rebuild from records; the step after it is the one just played. -1 means
    // there is nothing to rebuild. In a challenge of four steps, -1 to 2 are accepted, while 3 is
    // refused because its next step would be index 4, past the last index of 3.
    const int lastRebuilt = position.CurrentStepIndex;
    // The step the others have just played has to be one of the challenge's.
    if (!config || lastRebuilt < -1 || lastRebuilt + 1 >= int(config->Steps().size())) {
        Log::Warning("[MP] The host named step {} of {}, which cannot be caught up to", lastRebuilt + 1,
                     config ? config->Name() : position.config);
        co_yield GiveUp(GenericMessageConfig::MpUnableToJoin(), true);
        co_return;
    }
    const Ref<Project::GameController> controller = GameController();
    me->AssignSequence(config);
    controller->StartSession(config, false, true);
    controller->AdvanceToNextStep();
    // The others hear the country's music since their session began.
    if (const Ref<CountryConfig>& country = config->GetCountryConfig())
        Svc::Audio()->SetBackgroundMusic(country->CountryMiniGameMusic());
    co_yield UnloadScene(SceneConfig::MainMenu());

    context->DispatchStatusChanged("MpReconnectWindow.Syncing");
    if (lastRebuilt >= 0) {
        std::vector<std::shared_ptr<IPlayer>> others;
        if (const std::shared_ptr<ILobby> lobby = network->CurrentLobby()) {
            for (const auto& player : lobby->ConnectedPlayers()) {
                // Those who are rejoining too are left out: they may be waiting for results
                // themselves, and two such players would hold each other up until the time ran
                // out.
                if (!player->IsMine() && !player->IsReconnecting()) others.push_back(player);
            }
        }
        // Asked again now that there is a sequence here to rebuild their results into.
        for (const auto& player : others) player->RequestPropertiesUpdate();
        const float since = Time::UnscaledNow();
        while (!OthersHaveStep(others, lastRebuilt)) {
            if (TimedOut(since)) {
                Log::Warning("[MP] The others' results of step {} never arrived", lastRebuilt);
                co_yield GiveUp(GenericMessageConfig::MpUnableToReconnect(), true);
                co_return;
            }
            co_yield NextFrame;
        }
    }

    context->DispatchStatusChanged("MpReconnectWindow.MissingMiniGameData");
    if (!controller->CurrentMiniGameSequence()) controller->StartSession(config, false, true);
    const Ref<MiniGameSequence> sequence = controller->CurrentMiniGameSequence();
    // The index and the controller's current step must move together, since the record is read
    // into GetStep(index) while the no-input results and the sending act on the current step. With
    // lastRebuilt = 2 the loop handles steps 0, 1 and 2 and leaves step 3 current; with -1 it does
    // not run and the first step stays current.
    for (int index = 0; index <= lastRebuilt; ++index) {
        const Ref<MiniGameSequenceStep> step = sequence->GetStep(index);
        const std::optional<std::string> published =
            me->TryGetCustomProperty<std::string>(NetworkUtilities::GetStepDataKey(index));
        // What this player made before the drop, or else what doing nothing makes.
        bool restored = false;
        if (published) {
            const Result<> read = step->DataStorage()->ParseJsonRecord(*published);
            read.WarnIfFailed(fmt::format("Reading this player's record of step {}", index));
            restored = read.IsSuccess();
        }
        if (!restored) sequence->GenerateNoInputResultsForCurrentStep();
        // Sent in both cases, so that the others get this player's results for the step whether
        // restored or made up.
        me->SendCurrentStepData();
        controller->AdvanceToNextStep();
    }

    context->DispatchStatusChanged("MpReconnectWindow.CurrentMiniGameData");
    // The current step is now lastRebuilt + 1, which the others played without this player, so it
    // gets no-input results without a look for a record.
    sequence->GenerateNoInputResultsForCurrentStep();
    RestoreNameAndAvatar();

    co_yield Svc::PreGameController()->LoadPreGameScene();
    Svc::PreGameController()->GetPreGameContext()->DispatchSequenceSkipped();
    if (const Ref<TimelineCamera> camera = CameraID::TimelineCamera()->VirtualCamera().As<TimelineCamera>();
        camera && camera->TimelineCameraWeight >= 1)
        camera->TimelineCameraWeight = 0;
    co_yield Svc::Window()->OpenAndWaitForShown(WindowID::Loading());
    AnalyticsEvents::MpReconnect::Stop::Send(SavedSessionFacts());
    // Should the host role come to this device, it must know who may come back; after a restart it knows nobody.
    SessionTracker()->RejoinedSession(position.sessionPlayers);
    // The saved session stays, so that a player who drops out again can come back again.
    TransitionTo(GameStates::MpAllowReconnect);
}

// Polled once a frame by CatchUp. An empty list counts as ready, so a player with nobody to wait
// for goes straight on. Only the given step is asked about, not those before it.
bool MpReconnectState::OthersHaveStep(const std::vector<std::shared_ptr<IPlayer>>& others, int stepIndex) const {
    return std::ranges::all_of(others, [stepIndex](const std::shared_ptr<IPlayer>& player) {
        // One who has left since is waited for no longer.
        if (!player->IsConnected()) return true;
        const Ref<MiniGameSequence> sequence = player->Sequence();
        const Ref<MiniGameSequenceStep> step = sequence ? sequence->GetStep(stepIndex) : nullptr;
        return step && step->DataStorage() && step->DataStorage()->HasParsedSerializableData();
    });
}

Steps MpReconnectState::LobbyRoad() {
    const std::shared_ptr<IPlayer> me = NetworkSystem()->LocalPlayer();
    me->MarkReconnectingFinished();
    // Has to come before EndSession, because it fills the gaps from the saved session.
    RestoreNameAndAvatar();
    // The lobby writes a fresh record when it is entered.
    SessionTracker()->EndSession();
    // Checked after restoring: a player whom neither the room nor the record gave both a name and
    // an avatar is sent to make them, and is not marked ready.
    if (me->DisplayName().empty() || !me->Avatar()) {
        TransitionTo(GameStates::MpCreateAvatar);
        co_return;
    }
    me->MarkReady();
    TransitionTo(GameStates::MpLobby);
}

void MpReconnectState::RestoreNameAndAvatar() {
    const std::shared_ptr<IPlayer> me = NetworkSystem()->LocalPlayer();
    // A name the player still has in the room wins; the saved one fills in only an empty one.
    if (me->DisplayName().empty()) me->SetDisplayName(SessionTracker()->PreviousPlayerDisplayName());
    if (!me->Avatar()) {
        if (const Ref<Texture> avatar = SessionTracker()->PreviousPlayerAvatar()) me->SetAvatar(avatar);
    }
}

// Ends the attempt for good: unlike DisconnectRoad it ends the saved session, so that rejoining is
// not offered again. The flag is false where the connection was never made, and true once
// rejoining has been tried.
Steps MpReconnectState::GiveUp(Ref<GenericMessageConfig> message, bool disconnect) {
    co_yield Tell(message);
    SessionTracker()->EndSession();
    if (disconnect) co_yield Ignoring(NetworkSystem()->DisconnectAsync(), "the player gives up the room either way");
    if (GameController()->CurrentMiniGameSequence()) {
        co_yield CleanUpUtilities::CleanUpEnumerator(true);
    } else {
        // No game was begun here, but what the room left behind must not serve the next one.
        NetworkSystem()->ClearPlayerProperties();
        MiniGameSequenceRepository::Clear();
    }
    co_yield LoadScene(SceneConfig::MainMenu());
    TransitionTo(GameStates::MainMenu);
}

Steps MpReconnectState::DisconnectRoad() {
    co_yield Tell(GenericMessageConfig::MpUnableToReconnect());
    // The record stays, so that the main menu offers to rejoin again while it is recent.
    co_yield CleanUpUtilities::CleanUpEnumerator(false);
    co_yield LoadScene(SceneConfig::MainMenu());
    TransitionTo(GameStates::MainMenu);
}

}
