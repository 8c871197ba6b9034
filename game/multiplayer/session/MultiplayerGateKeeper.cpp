/*
 * Handles both ends of asking to come into a room. The joiner's IsAllowedToJoin sends a request to
 * the host and polls until OnResponse has filled `answer`; on the host, OnRequestToJoin takes the
 * game's state and the session record to Decide and sends back the verdict. Every device
 * subscribes to both messages once the network is ready, and each handler drops what is not its
 * business. `result` keeps the outcome after the task has ended.
 */
#include "game/multiplayer/session/MultiplayerGateKeeper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/tasks/MainThread.h"
#include "game/Svc.h"
#include "game/flow/GameStateMachine.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"

namespace Corvane::Project {

namespace {

bool BeforeTheGame(GameStates state) {
    return state == GameStates::MpHostGame || state == GameStates::MpLobby || state == GameStates::MpCreateAvatar;
}

// The states in which even a member of the session is turned away. A state that is not listed
// counts as one that can still be rejoined, so a new late state has to be added here.
bool IsTooFarAlong(GameStates state) {
    switch (state) {
    case GameStates::MpPostSession:
    case GameStates::MpReveal:
    case GameStates::MpVote:
    case GameStates::MpResults:
    case GameStates::MpCountVotes:
    case GameStates::MpRevealSnapshot: return true;
    default: return false;
    }
}

}

// The order matters. Before the game everybody gets Allowed, members of the session too; after
// that a stranger gets GameStarted whatever the state. Only a member's answer depends on how far
// the game is: in MpVote he gets GameTooFarAlong, in a state listed in neither helper Reconnect.
RequestJoinReason MultiplayerGateKeeper::Decide(GameStates state, bool isPartOfSession) {
    if (BeforeTheGame(state)) return RequestJoinReason::Allowed;
    if (!isPartOfSession) return RequestJoinReason::GameStarted;
    return IsTooFarAlong(state) ? RequestJoinReason::GameTooFarAlong : RequestJoinReason::Reconnect;
}

bool MultiplayerGateKeeper::IsBeforeTheGame() const {
    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    const Ref<GameState> state = machine ? machine->CurrentState() : nullptr;
    return state && BeforeTheGame(state->StateType());
}

void MultiplayerGateKeeper::OnCreate() {
    MultiplayerService::OnCreate();
    // Registered under the narrower interface as well, for code that knows only IJoinGate.
    // OnDestroy has to take it out again, or the locator would keep an entry for a destroyed
    // object.
    ServiceLocator::RegisterInstance<IJoinGate>(this);
}

void MultiplayerGateKeeper::OnStart() {
    Svc::NetworkSystem.WaitForInstanceReady(
        {this, [this](Ref<INetworkSystem> network) {
             requests = network->Subscribe<RequestJoinEvent>({this, &MultiplayerGateKeeper::OnRequestToJoin});
             responses = network->Subscribe<RequestJoinResponseEvent>({this, &MultiplayerGateKeeper::OnResponse});
         }});
}

void MultiplayerGateKeeper::OnDestroy() {
    requests.Reset();
    responses.Reset();
    ServiceLocator::RemoveInstance<IJoinGate>(this);
    MultiplayerService::OnDestroy();
}

Task<Result<>> MultiplayerGateKeeper::IsAllowedToJoin() {
    // Cleared before the request goes out, so that an answer to an earlier request does not end
    // this wait. `result` stays Pending if there is no host, sending fails or the time runs out.
    // Both fields belong to the object, so calls must not overlap.
    result = RequestJoinReason::Pending;
    answer.reset();
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const std::shared_ptr<ILobby> lobby = network ? network->CurrentLobby() : nullptr;
    const std::shared_ptr<IPlayer> host = lobby ? lobby->Host() : nullptr;
    if (!host) co_return TimeoutError("The room has no host to ask to come in");
    if (Result<> sent = network->SendEvent(RequestJoinEvent{network->LocalPlayer()->GetGuid()}, false, {host});
        sent.IsFailed())
        co_return sent;
    const float end = Time::UnscaledNow() + TIMEOUT;
    // The answer is looked at before the clock, so one that came in by the last turn still counts
    // even if the time is up.
    while (!answer) {
        if (Time::UnscaledNow() >= end) co_return TimeoutError("The host did not answer the request to come in");
        co_await NextTurn();
    }
    result = *answer;
    // `default` takes Pending and any value outside the enum, since the reason arrives in a
    // message.
    switch (result) {
    case RequestJoinReason::Allowed: co_return Result<>::Succeeded("Allowed because game has not started yet");
    case RequestJoinReason::Reconnect: co_return Result<>::Succeeded("Allowed because this is a reconnecting player");
    case RequestJoinReason::GameStarted: co_return GameStartedError();
    case RequestJoinReason::GameTooFarAlong: co_return GameTooFarAlongError();
    default: co_return ResultError("An answer to a join that is none");
    }
}

void MultiplayerGateKeeper::OnResponse(const RequestJoinResponseEvent& response) {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    // The host decides, and only this player's answer is for this player.
    if (!me || response.targetPlayer != me->GetGuid()) return;
    // Only hands the answer over; `result` changes when the waiting task next runs.
    answer = response.reason;
}

void MultiplayerGateKeeper::OnRequestToJoin(const RequestJoinEvent& request) {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const std::shared_ptr<IPlayer> me = network->LocalPlayer();
    const std::optional<EventSender> sender = network->CurrentEventSender();
    const std::shared_ptr<ILobby> lobby = network->CurrentLobby();
    if (!me || !me->IsHost() || !sender || !lobby) return;
    // Not yet admitted, so not yet known to the lobby's lists.
    const std::shared_ptr<IPlayer> requester = lobby->FindMember(sender->guid);
    if (!requester) return Log::Error("Player is requesting to join but requesting player is NULL");
    // Once a player's allowance is used up he gets no reply at all, only a warning is logged here,
    // and his own wait ends by timeout.
    if (!answers.Take(sender->guid)) return answers.WarnUnanswered(sender->guid, "to come in");
    // A host in no state at all has no game to let anyone into.
    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    // A host who opened Settings from MpLobby is judged by MpLobby, so a newcomer gets Allowed;
    // judged by Settings itself, he would get GameStarted.
    GameStates state = machine && machine->CurrentState() ? machine->CurrentState()->StateType() : GameStates::Settings;
    // Settings lies over the state that decides.
    if (state == GameStates::Settings && machine && machine->PreviousState())
        state = machine->PreviousState()->StateType();
    // Without a tracker nobody counts as part of the session, so once the game has begun everybody
    // is answered GameStarted.
    const Ref<IMultiplayerSessionTracker> tracker = Svc::MultiplayerSessionTracker();
    const bool isPartOfSession = tracker && tracker->IsPartOfCurrentSession(*requester);
    network->SendEvent(RequestJoinResponseEvent{sender->guid, Decide(state, isPartOfSession)}, false, {requester})
        .WarnIfFailed("Answering a join request");
}

}
