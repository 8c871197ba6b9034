#include "game/multiplayer/NetworkedGameState.h"

#include "app/scenes/SceneService.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/FlowSteps.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/ui/messages/GenericMessageConfig.h"

namespace Corvane::Project {

NetworkedGameState::NetworkedGameState() = default;
NetworkedGameState::~NetworkedGameState() = default;

void NetworkedGameState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    isProcessingDisconnect = false;
    ordered = false;
    if (!networkSystem) {
        OnDisconnected(AlreadyDisconnectedError());
        return;
    }
    Listen(networkSystem->Disconnected, {this, [this](const ResultError& reason) { OnDisconnected(reason); }});
    kickedSubscription = networkSystem->Subscribe<KickedEvent>({this, &NetworkedGameState::OnKickedEvent});

    if (!networkSystem->IsConnected() || !networkSystem->CurrentLobby()) {
        OnDisconnected(AlreadyDisconnectedError());
        return;
    }
    if (stateTracker) stateTracker->SendEnterState(StateType());
    waitForEnterRoutine = Run(WaitForEnterRoutine());
    waitForReadyRoutine = Run(WaitForReadyRoutine());
}

void NetworkedGameState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    kickedSubscription.Reset();
    Routine::StopAndClear(waitForEnterRoutine);
    Routine::StopAndClear(waitForReadyRoutine);
    Routine::StopAndClear(disconnectRoutine);
}

void NetworkedGameState::GoOn(GameStates next) {
    if (isProcessingDisconnect) {
        Log::Info("[MP] Staying in {} for the lost room rather than going on to {}", EnumName(StateType()),
                  EnumName(next));
        return;
    }
    TransitionTo(next);
}

void NetworkedGameState::NotifyReady() {
    if (stateTracker) stateTracker->SendReadyInState(StateType());
}

void NetworkedGameState::TransitionAllTo(GameStates state) {
    // A guest's call sends nothing and so spends nothing: once the guest has become the host, the order is his to give.
    if (ordered || !IsLocalHost() || !stateTracker) return;
    ordered = true;
    stateTracker->TransitionToState(state);
}

Steps NetworkedGameState::WaitForPlayers() {
    // Without the tracker nobody can be counted, so the wait never succeeds.
    if (const Ref<IMultiplayerStateTracker> tracker = stateTracker)
        co_yield tracker->WaitForPlayersInState(StateType());
    else
        while (true) co_yield NextFrame;
}

Steps NetworkedGameState::WaitForPlayersReady() {
    if (const Ref<IMultiplayerStateTracker> tracker = stateTracker)
        co_yield tracker->WaitForPlayersReadyInState(StateType());
    else
        while (true) co_yield NextFrame;
}

// Never within the entry itself, though everybody may be there already (the others reported, and this device counts
// at once): a state sets itself up after its base's entry, and what it does once everybody is there needs that.
Steps NetworkedGameState::WaitForEnterRoutine() {
    co_yield NextFrame;
    co_yield WaitForPlayers();
    OnAllPlayersInState();
}

Steps NetworkedGameState::WaitForReadyRoutine() {
    co_yield NextFrame;
    co_yield WaitForPlayersReady();
    OnAllPlayersReadyInState();
}

bool NetworkedGameState::IsLocalHost() const {
    const std::shared_ptr<IPlayer> me = networkSystem ? networkSystem->LocalPlayer() : nullptr;
    return me && me->IsHost();
}

void NetworkedGameState::OnKickedEvent(const KickedEvent& kickedEvent) {
    // Any member of the room may kick a player who holds everybody up, a stuck host too: the table of game messages
    // lets no other through.
    if (disconnectRoutine.Running()) return;
    OnKicked(kickedEvent);
}

void NetworkedGameState::OnKicked(const KickedEvent&) {
    Log::Info("[Kicked] Current state: {}", EnumName(StateType()));
    // Its own report of the loss is the player's doing, so it asks nothing more.
    Ignore(networkSystem->DisconnectAsync(), "the kick has ended the room for this player already");
    OnDisconnected(KickedReason(), false);
}

void NetworkedGameState::OnDisconnected(const ResultError& reason) {
    isProcessingDisconnect = true;
    OnDisconnected(reason, dynamic_cast<const UserInitiatedDisconnectReason*>(&reason) != nullptr);
}

void NetworkedGameState::OnDisconnected(const ResultError& reason, bool userInitiated) {
    if (userInitiated) return;
    // A kick is followed by the loss of the connection, and a connection may be reported lost more than once: the
    // player is asked once.
    if (disconnectRoutine.Running()) return;
    isProcessingDisconnect = true;
    Log::Info("[MP] Lost the room in {}: {}", EnumName(StateType()), reason.Message());
    disconnectRoutine = Run(DisconnectRoutine());
}

Steps NetworkedGameState::DisconnectCleanupEnumerator() {
    co_return;
}

Steps NetworkedGameState::DisconnectRoutine() {
    if (gameController) gameController->StopCurrentMiniGameTimers();
    const bool allowReconnect = AllowReconnect();
    const Ref<GenericMessageConfig> message = allowReconnect ? GenericMessageConfig::MpDisconnectReconnect()
                                                             : GenericMessageConfig::MpDisconnectNoReconnect();
    const auto response = message->GetMessageContext()->WaitForResponse();
    co_yield response;
    const Ref<GenericMessageButtonConfig> pressed = response->SelectedMessageButtonConfig();
    const bool reconnect = allowReconnect ? pressed == GenericMessageButtonConfig::Yes()
                                          : pressed == GenericMessageButtonConfig::OkIconMainMenu();

    co_yield CleanUpUtilities::CleanUpEnumerator(!reconnect);
    co_yield DisconnectCleanupEnumerator();
    co_yield LoadScene(SceneConfig::MainMenu());
    if (!allowReconnect || !reconnect) {
        if (sessionTracker) sessionTracker->EndSession();
        TransitionTo(GameStates::MainMenu);
    } else {
        TransitionTo(GameStates::MpReconnect);
    }
}

}
