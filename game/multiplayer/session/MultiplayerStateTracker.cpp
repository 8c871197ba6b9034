/*
 * Keeps, for each admitted player of the room, the last state he reported and whether he is ready
 * there, fed only by the messages that come in from the network system. The Send methods only
 * broadcast; the handlers write the records, which the queries and the frame-by-frame waits then
 * read. An order to move arrives the same way and goes through checks before it reaches the game
 * state machine. All records belong to one lobby: Watch ties them to it, and ForgetLobby drops
 * them together.
 */
#include "game/multiplayer/session/MultiplayerStateTracker.h"

#include "engine/core/Log.h"
#include "engine/core/reflection/EnumInfo.h"
#include "game/Svc.h"
#include "game/flow/GameState.h"
#include "game/flow/GameStateMachine.h"
#include "game/multiplayer/NetworkedGameState.h"

#include <cmath>
#include <stdexcept>

namespace Corvane::Project {

using namespace StateTrackerEvents;

// Without a network system nothing is subscribed, so the handlers may use networkSystem unchecked,
// while the public methods have to test it.
void MultiplayerStateTracker::OnStart() {
    networkSystem = Svc::NetworkSystem();
    gameStateMachine = Svc::GameStateMachine();
    if (!networkSystem) return;
    enterStateSubscription = networkSystem->Subscribe<EnterStateEvent>({this, &MultiplayerStateTracker::OnEnterState});
    readyStateSubscription = networkSystem->Subscribe<ReadyStateEvent>({this, &MultiplayerStateTracker::OnReadyState});
    stillInStateSubscription =
        networkSystem->Subscribe<StillInStateEvent>({this, &MultiplayerStateTracker::OnStillInState});
    doTransitionSubscription =
        networkSystem->Subscribe<DoTransitionEvent>({this, &MultiplayerStateTracker::OnDoTransition});
    requestStateSubscription =
        networkSystem->Subscribe<RequestStateEvent>({this, &MultiplayerStateTracker::OnRequestState});
    // The room may be there before this service starts, and then no event would announce it.
    Watch(networkSystem->CurrentLobby());
    lobbyJoined = networkSystem->LobbyJoined += {this, &MultiplayerStateTracker::OnLobbyJoined};
    currentLobbyChanged = networkSystem->CurrentLobbyChanged += {this, &MultiplayerStateTracker::Watch};
    leftLobby = networkSystem->LeftLobby += {this, &MultiplayerStateTracker::ForgetLobby};
    disconnected = networkSystem->Disconnected += {this, &MultiplayerStateTracker::OnDisconnected};
}

// The handlers are bound to this object, so every subscription ends before the base class tears
// down.
void MultiplayerStateTracker::OnDestroy() {
    for (auto* subscription : {&enterStateSubscription, &readyStateSubscription, &doTransitionSubscription,
                               &requestStateSubscription, &stillInStateSubscription})
        subscription->Reset();
    lobbyJoined.Reset();
    currentLobbyChanged.Reset();
    leftLobby.Reset();
    disconnected.Reset();
    playerLeft.Reset();
    MultiplayerService::OnDestroy();
}

// Goes by the sender of the event being handled, not by the GUID written in the message, so a peer
// cannot report for somebody else. It has a meaning only inside a handler.
std::shared_ptr<IPlayer> MultiplayerStateTracker::AdmittedSender() const {
    const std::optional<EventSender> sender = networkSystem->CurrentEventSender();
    const std::shared_ptr<ILobby> lobby = networkSystem->CurrentLobby();
    if (!sender || !lobby) return nullptr;
    // The lobby knows only those whom the host let in.
    return lobby->GetPlayer(sender->guid);
}

const IReadyState* MultiplayerStateTracker::Find(const IPlayer& player) const {
    const auto found = playerToState.find(player.GetGuid());
    return found == playerToState.end() ? nullptr : found->second.state.get();
}

void MultiplayerStateTracker::OnEnterState(const EnterStateEvent& message) {
    const std::shared_ptr<IPlayer> player = AdmittedSender();
    if (!player) return;
    // A repeated report must not reach the assignment below, which would take away the readiness:
    // a player ready in a state stays ready when he announces that state again.
    if (const IReadyState* entry = Find(*player); entry && entry->State() == message.state) {
        return odd.Warn("again|" + player->GetGuid(), [&] {
            return fmt::format("Received EnterStateEvent from '{}' for state '{}' but player was already in that state",
                               player->GetGuid(), EnumName(message.state));
        });
    }
    playerToState[player->GetGuid()] = {player, ReadyStateFactory::FromState(message.state)};
    // He has just come into a new state, so what he said about being still in one belongs to an
    // earlier visit.
    stillThere.erase(player->GetGuid());
    PlayerEnteredState.Dispatch(player, message.state);
}

void MultiplayerStateTracker::OnReadyState(const ReadyStateEvent& message) {
    const std::shared_ptr<IPlayer> player = AdmittedSender();
    if (!player) return;
    // The subscript makes an empty entry for a player not heard of before. Its state has to be
    // filled before the comparison, which dereferences it.
    Entry& entry = playerToState[player->GetGuid()];
    entry.player = player;
    if (!entry.state) entry.state = ReadyStateFactory::FromState(message.state);
    if (entry.state->State() != message.state) {
        odd.Warn("other|" + player->GetGuid(), [&] {
            return fmt::format("State for player '{}' doesn't match, expected '{}' but had '{}'", player->GetGuid(),
                               EnumName(message.state), EnumName(entry.state->State()));
        });
        // The ready report wins over the record: whoever is ready in a state must have entered it.
        // So both events go out, entry first, as if the two reports had come one after the other.
        entry.state = ReadyStateFactory::CreateInstance(true, message.state);
        PlayerEnteredState.Dispatch(player, message.state);
        PlayerReadyInState.Dispatch(player, message.state);
    } else if (!entry.state->IsReady()) {
        // Only the change from not ready to ready is announced; a second ready report for the same
        // state passes without an event.
        entry.state->MarkReady();
        PlayerReadyInState.Dispatch(player, message.state);
    }
}

void MultiplayerStateTracker::OnStillInState(const StillInStateEvent& message) {
    const std::shared_ptr<IPlayer> player = AdmittedSender();
    // A peer's number is not taken as it comes: NaN and infinity drop the message, and a negative
    // time such as -2.5 is stored as 0.
    if (!player || !std::isfinite(message.seconds)) return;
    stillThere[player->GetGuid()] = {message.state, std::max(message.seconds, 0.0f), DateTime::UtcNow()};
}

// The record and the word must both name `state`. A player without a record gives nothing, however
// fresh his word is.
std::optional<IMultiplayerStateTracker::StillThere> MultiplayerStateTracker::LastHeardStillIn(const IPlayer& player,
                                                                                              GameStates state) const {
    const IReadyState* entry = Find(player);
    const auto word = stillThere.find(player.GetGuid());
    // A word for an earlier visit of the state counts for nothing once he has been elsewhere since.
    if (!entry || entry->State() != state || word == stillThere.end() || word->second.state != state)
        return std::nullopt;
    return word->second;
}

void MultiplayerStateTracker::SendStillInState(GameStates state, float seconds) {
    const std::shared_ptr<IPlayer> me = networkSystem ? networkSystem->LocalPlayer() : nullptr;
    if (me)
        networkSystem->SendEvent(StillInStateEvent{me->GetGuid(), state, seconds}, false, {})
            .WarnIfFailed("Telling that we are still in a state");
}

void MultiplayerStateTracker::OnDoTransition(const DoTransitionEvent& message) {
    // An order is the host's alone: the table of game messages lets nobody else's through.
    const std::shared_ptr<IPlayer> me = networkSystem->LocalPlayer();
    // An order that comes during a reconnect is dropped, not kept for later.
    if (me && me->IsReconnecting()) return;
    if (!gameStateMachine) return;
    // A player who has lost the room, kicked as the order came, is asked about that first and goes where he answers.
    const auto current = dynamic_cast<const NetworkedGameState*>(gameStateMachine->CurrentState().Get());
    // The cast gives null for a state that is not a networked one, and the order then goes on to
    // the checks below.
    if (current && current->IsProcessingDisconnect()) return;
    // An order that the game's own roads do not allow from here is a stale one, or a hostile host's: it is refused,
    // and the machine's error stays for the game's own wrong turns.
    const Ref<GameState> state = gameStateMachine->CurrentState();
    if (!state || !gameStateMachine->HasState(message.state) || !gameStateMachine->CanTransitionTo(message.state)) {
        const std::string from = state ? std::string(EnumName(state->StateType())) : "no state";
        return odd.Warn("order|" + from + "|" + std::string(EnumName(message.state)), [&] {
            return fmt::format("The host ordered a transition from {} to {}, which is not allowed: it is ignored", from,
                               EnumName(message.state));
        });
    }
    gameStateMachine->TransitionTo(message.state);
}

void MultiplayerStateTracker::OnRequestState(const RequestStateEvent&) {
    const std::shared_ptr<IPlayer> asker = AdmittedSender();
    if (!asker) return;
    // The allowance is asked before this device looks at its own state, and it is kept per asker,
    // so one member's many asks do not use up another's.
    if (!stateAnswers.Take(asker->GetGuid()))
        return stateAnswers.WarnUnanswered(asker->GetGuid(), "for the room's state");
    const std::shared_ptr<IPlayer> me = networkSystem->LocalPlayer();
    if (!me || !gameStateMachine || !gameStateMachine->CurrentState()) return;
    // Not yet let in, this device would not be heard: it tells its state once it is, when it asks for everybody's.
    if (!me->HasFullyJoined()) return;
    const GameStates current = gameStateMachine->CurrentState()->StateType();
    // The own record can lag behind the machine, as it changes only when our report comes back. If
    // it says ready in the last state while the machine is in the next, only the entry into the
    // next is sent. Peers who already have us ready there ignore that as a repeat.
    const IReadyState* entry = Find(*me);
    // Ready only in the state that the game is in now.
    if (entry && entry->IsReady() && entry->State() == current)
        SendReadyInState(current);
    else
        SendEnterState(current);
}

void MultiplayerStateTracker::OnLobbyJoined(std::shared_ptr<ILobby> lobby) {
    RequestStateUpdate();
    Watch(std::move(lobby));
}

void MultiplayerStateTracker::Watch(std::shared_ptr<ILobby> lobby) {
    // Start, joining and a change of lobby can all bring the same room. Without this check the
    // second call would wipe the reports received since the first.
    if (lobby == watchedLobby.lock()) return;
    // A room of one's own or one joined alike: its leavers' reports no longer count, nor any earlier room's.
    ForgetLobby();
    // Set after ForgetLobby, which empties it.
    watchedLobby = lobby;
    if (lobby) playerLeft = lobby->PlayerLeft += {this, &MultiplayerStateTracker::OnPlayerLeft};
}

void MultiplayerStateTracker::OnPlayerLeft(std::shared_ptr<IPlayer> player) {
    // Having no such word is normal and passes in silence; having no state record is logged.
    if (player) stillThere.erase(player->GetGuid());
    if (player && !playerToState.erase(player->GetGuid()))
        Log::Error("Failed to remove player ({}) from state cache", player->GetGuid());
}

// Can run several times in a row, as leaving, disconnecting and Watch may each call it: clearing
// what is already empty does nothing. No event tells listeners of it.
void MultiplayerStateTracker::ForgetLobby() {
    playerLeft.Reset();
    watchedLobby.reset();
    playerToState.clear();
    stillThere.clear();
    stateAnswers.Clear();
}

void MultiplayerStateTracker::RequestStateUpdate() {
    if (networkSystem)
        networkSystem->SendEvent(RequestStateEvent{}, false, {}).WarnIfFailed("Asking for the room's state");
}

bool MultiplayerStateTracker::AllPlayers(const std::function<bool(const IPlayer&)>& test) const {
    const std::shared_ptr<ILobby> lobby = networkSystem ? networkSystem->CurrentLobby() : nullptr;
    if (!lobby) return false;
    for (const std::shared_ptr<IPlayer>& player : lobby->KnownPlayers()) {
        // These are skipped before the test, since IsInState throws for a reconnecting player.
        // With three players, one of them reconnecting, the other two decide; if everybody is
        // skipped, the answer is true.
        if (player->IsReconnecting() || !player->IsConnected()) continue;
        if (!test(*player)) return false;
    }
    return true;
}

bool MultiplayerStateTracker::AreAllInState(GameStates state) const {
    return AllPlayers([&](const IPlayer& player) { return IsInState(player, state); });
}

bool MultiplayerStateTracker::AreAllInStateAndReady(GameStates state) const {
    return AllPlayers([&](const IPlayer& player) { return IsInStateAndReady(player, state); });
}

// A player who has not reported yet is in no state, so he holds up a wait until his first report.
bool MultiplayerStateTracker::IsInState(const IPlayer& player, GameStates state) const {
    if (player.IsReconnecting())
        throw std::logic_error("Given player is reconnecting and should not be queried for state checks");
    const IReadyState* entry = Find(player);
    return entry && entry->State() == state;
}

bool MultiplayerStateTracker::IsInStateAndReady(const IPlayer& player, GameStates state) const {
    // The order matters: IsInState being true means that there is a record to dereference.
    return IsInState(player, state) && Find(player)->IsReady();
}

void MultiplayerStateTracker::TransitionToState(GameStates state) {
    const std::shared_ptr<IPlayer> me = networkSystem ? networkSystem->LocalPlayer() : nullptr;
    if (!me || !me->IsHost()) {
        Log::Warning("Trying to transition everybody to a different state when not the host");
        return;
    }
    // The host's own machine does not move here. It takes the order in OnDoTransition like the
    // others, and may refuse it there.
    networkSystem->SendEvent(DoTransitionEvent{state}, false, {}).WarnIfFailed("Ordering a transition");
}

// The lobby is read anew at each frame, so players who join or leave during the wait count at
// once. Outside a room the condition is false and the wait goes on.
Steps MultiplayerStateTracker::WaitForPlayersInState(GameStates state) {
    while (!AreAllInState(state)) co_yield NextFrame;
}

// All must be ready at the same frame: one who was ready and then reports another state holds the
// wait up again.
Steps MultiplayerStateTracker::WaitForPlayersReadyInState(GameStates state) {
    while (!AreAllInStateAndReady(state)) co_yield NextFrame;
}

void MultiplayerStateTracker::SendEnterState(GameStates state) {
    const std::shared_ptr<IPlayer> me = networkSystem ? networkSystem->LocalPlayer() : nullptr;
    if (me)
        networkSystem->SendEvent(EnterStateEvent{me->GetGuid(), state}, false, {})
            .WarnIfFailed("Telling of our entry into a state");
}

// A peer who has us recorded in another state takes this as entry and readiness in one, so a
// missed entry report does not leave him behind.
void MultiplayerStateTracker::SendReadyInState(GameStates state) {
    const std::shared_ptr<IPlayer> me = networkSystem ? networkSystem->LocalPlayer() : nullptr;
    if (me)
        networkSystem->SendEvent(ReadyStateEvent{me->GetGuid(), state}, false, {})
            .WarnIfFailed("Telling that we are ready in a state");
}

}
