/*
 * Two successive states take a room from the lobby to its drawn challenge. In the first,
 * everybody's arrival lets the host draw and send the choice; each device that accepts it starts
 * the session and reports ready, and general readiness leads to the reveal. In the second, a
 * context shared with the scenes and the window signals when to open the window and when to close
 * everything, after which each device goes on to the pre-session. The first state's flags keep
 * draws from repeating and let a new host take over.
 */
#include "game/multiplayer/states/MpChallengeStates.h"

#include "app/config/GlobalConfiguration.h"
#include "app/scenes/SceneConfig.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/Svc.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/challenge/MpChallengeReveal.h"
#include "game/multiplayer/session/LocationProvider.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "presentation/audio/AudioService.h"

namespace Corvane::Project {

void MpLocationRevealState::EnterState(GameStates previousState) {
    started = allArrived = drawn = allReady = false;
    // Subscribed ahead of the base entry, so that a draw arriving during that entry finds its
    // handler.
    subscription =
        Svc::NetworkSystem()->Subscribe<SelectSequenceEvent>({this, &MpLocationRevealState::OnSelectSequence});
    NetworkedGameState::EnterState(previousState);
    const auto lobby = NetworkSystem()->CurrentLobby();
    if (!lobby) return;
    Listen(lobby->HostSwitched, {this, &MpLocationRevealState::OnHostSwitched});
    activityIndicator.Retain();
    // The final false makes arrival alone count: a player who is here but not yet ready is not put
    // out by this timeout.
    stateTransitionTimeout =
        std::make_unique<StateTransitionTimeout>(NetworkSystem(), StateTracker(), GameStates::MpLocationReveal, false);
    stateTransitionTimeout->Start(GlobalConfiguration::Instance()->LobbyToRevealTimeout());
}

void MpLocationRevealState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    subscription.Reset();
    stateTransitionTimeout.reset();
    activityIndicator.Release();
}

void MpLocationRevealState::OnDisconnected(const ResultError& reason, bool userInitiated) {
    if (!userInitiated) activityIndicator.Release();
    NetworkedGameState::OnDisconnected(reason, userInitiated);
}

void MpLocationRevealState::OnAllPlayersInState() {
    if (stateTransitionTimeout) stateTransitionTimeout->Stop();
    // Remembered on every device, host or not, because any of them may become host and must then
    // know that the draw is due.
    allArrived = true;
    Draw();
}

// Suppose the host leaves after everybody arrived but before its draw got here: started is still
// false, so the new host draws. Had the draw been accepted, only the move to the reveal could
// still be owed, and the second check sends it if everybody is ready.
void MpLocationRevealState::OnHostSwitched(std::shared_ptr<IPlayer> host) {
    // A host who left before its draw, or before its order, reached the room leaves the duty to the next one.
    if (allArrived && !started) Draw();
    if (host && host->IsMine() && IsEverybodyReady()) TransitionAllTo(GameStates::MpChallengeReveal);
}

bool MpLocationRevealState::IsEverybodyReady() const {
    // The flag keeps a readiness that was already announced, while the tracker answers for a host
    // that takes over before the announcement reached it.
    return allReady || (StateTracker() && StateTracker()->AreAllInStateAndReady(GameStates::MpLocationReveal));
}

void MpLocationRevealState::Draw() {
    // A device that is not the host returns without setting drawn, so it can still draw if it
    // becomes host later.
    if (drawn || !NetworkSystem()->LocalPlayer() || !NetworkSystem()->LocalPlayer()->IsHost()) return;
    drawn = true;
    const Ref<MiniGameSequenceConfig> challenge = Svc::LocationProvider()->Provide();
    // Without a challenge to play the room cannot go on: the host says so and leaves, which sends everybody home.
    if (!challenge) {
        Run(Tell(GenericMessageConfig::MpGenericFailure()));
        Ignore(NetworkSystem()->DisconnectAsync(), "the host leaves, which ends the room, heard or not");
        return;
    }
    // The host does not start its session here: that happens in OnSelectSequence, as on the other
    // devices.
    SendEvent(SelectSequenceEvent{challenge}, true, true);
}

void MpLocationRevealState::OnSelectSequence(const SelectSequenceEvent& event) {
    if (started) return;
    const Ref<MiniGameSequenceConfig> config = event.config;
    const auto local = NetworkSystem()->LocalPlayer();
    // An empty choice leaves started false and the device not ready, so a later usable draw is
    // still accepted.
    if (!config || !local) return;
    started = true;
    local->AssignSequence(config);
    GameController()->StartSession(config, false, false);
    // Comes last because readiness of all moves the room to the reveal, which reads the current
    // sequence that StartSession has to have set up by then.
    NotifyReady();
}

void MpLocationRevealState::OnAllPlayersReadyInState() {
    activityIndicator.Release();
    allReady = true;
    TransitionAllTo(GameStates::MpChallengeReveal);
}

void MpChallengeRevealState::EnterState(GameStates previousState) {
    NetworkedGameState::EnterState(previousState);
    const Ref<MiniGameSequence> sequence = GameController()->CurrentMiniGameSequence();
    const Ref<MiniGameSequenceConfig> current = sequence ? sequence->Config() : nullptr;
    const Ref<CountryConfig> country = current ? current->GetCountryConfig() : nullptr;
    std::vector<Ref<MiniGameSequenceConfig>> configs;
    if (country) configs = country->GetMiniGameSequenceConfigs();
    // Brings the drawn challenge to the front and keeps the others in order: with B drawn, A, B, C
    // becomes B, A, C. A list without the drawn one stays as it is, and without a country it is
    // empty.
    std::ranges::stable_partition(configs, [&](const auto& config) { return config == current; });
    context = std::make_shared<MpChallengeRevealContext>(std::move(configs), country);
    // Registered as a raw pointer, so this state must keep the context alive until ExitState has
    // removed it.
    ServiceLocator::RegisterInstance<MpChallengeRevealContext>(context.get());
    // Each is heard once.
    showUi = context->ShowUi += WhileCurrent<>({this, &MpChallengeRevealState::OnShowUi});
    finishShowingUi = context->FinishShowingUi += WhileCurrent<>({this, &MpChallengeRevealState::OnFinishShowingUi});
    // Started after both subscriptions, since the routine sets off the animation and its signals
    // need their listeners.
    openScenesAndWindowRoutine = Run(OpenScenesAndWindow());
    if (country) Svc::Audio()->SetBackgroundMusic(country->CountryLobbyMusic());
}

void MpChallengeRevealState::ExitState(GameStates nextState) {
    NetworkedWithMpDeepLinkConfirmationGameState::ExitState(nextState);
    // The routines use the context, so they are stopped before it is cleared below.
    for (Routine* routine : {&openScenesAndWindowRoutine, &closeScenesAndWindowRoutine, &openWindowRoutine})
        Routine::StopAndClear(*routine);
    showUi.Reset();
    finishShowingUi.Reset();
    if (context) ServiceLocator::RemoveInstance<MpChallengeRevealContext>(context.get());
    context = nullptr;
}

Steps MpChallengeRevealState::OpenScenesAndWindow() {
    co_yield ShowLoading();
    co_yield UnloadScene(SceneConfig::MainMenu());
    co_yield LoadScene(SceneConfig::MpChallengeReveal());
    if (context->GetCountryConfig()) co_yield Svc::Scene()->LoadScene(*context->GetCountryConfig());
    // Sent only once the scenes are loaded, so that what they contain can react; the loading
    // screen is lifted afterwards.
    context->DispatchStartRevealAnimation();
    co_yield HideWindow(WindowID::Background());
    co_yield HideLoading();
}

void MpChallengeRevealState::OnShowUi() {
    showUi.Reset();
    if (!NetworkSystem()->IsConnected()) return;
    openWindowRoutine =
        Run(Svc::Window()->OpenAndWaitForShown(WindowID::MpChallengeReveal(), Held<MpChallengeRevealContext>(context)));
}

void MpChallengeRevealState::OnFinishShowingUi() {
    // Dropped before the checks, so a finish signal that comes while disconnected or leaving is
    // used up, not acted on later.
    finishShowingUi.Reset();
    if (!NetworkSystem()->IsConnected() || IsLeaving()) return;
    Leave(CloseScenesAndWindow());
}

Steps MpChallengeRevealState::CloseScenesAndWindow() {
    co_yield HideWindow(WindowID::MpChallengeReveal());
    co_yield ShowLoading();
    co_yield UnloadScene(SceneConfig::MpChallengeReveal());
    if (context->GetCountryConfig()) co_yield Svc::Scene()->UnloadScene(*context->GetCountryConfig(), true);
    // The loading screen stays up for the pre-session.
    GoOn(GameStates::MpPreSession);
}

void MpChallengeRevealState::OnDisconnected(const ResultError& reason, bool userInitiated) {
    // On a lost connection an unfinished opening must not go on loading scenes while the clean-up
    // unloads them.
    if (!userInitiated) {
        for (Routine* routine : {&openScenesAndWindowRoutine, &closeScenesAndWindowRoutine, &openWindowRoutine})
            Routine::StopAndClear(*routine);
    }
    NetworkedGameState::OnDisconnected(reason, userInitiated);
}

Steps MpChallengeRevealState::DisconnectCleanupEnumerator() {
    co_yield HideWindow(WindowID::MpChallengeReveal());
    co_yield UnloadScene(SceneConfig::MpChallengeReveal());
    // The context is tested here because ExitState clears it, and without it there is no country
    // scene to name.
    if (context && context->GetCountryConfig()) co_yield Svc::Scene()->UnloadScene(*context->GetCountryConfig(), true);
}

}
