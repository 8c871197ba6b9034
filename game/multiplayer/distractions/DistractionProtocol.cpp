/*
 * Runs a distraction turn over network events and counts what became of it. Handing out, accepting
 * and rejecting merely send an event; the manager's state changes in the handlers that receive it,
 * which then signal the tracker. An assignment opens the turn and starts its time limit, and the
 * first answer to arrive closes it. The tracker keeps the assigned player and config from one
 * signal to the next, so that the answer is counted against the right pair. Its tables get their
 * zero entries on entering MpPreSession, and players who join before MpReveal are added as they
 * come.
 */
#include "game/multiplayer/distractions/DistractionProtocol.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/distractions/DistractionConfig.h"
#include "game/flow/GameStateMachine.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {
namespace {

using Manager = MultiplayerDistractionManager;

// Asked anew at each use instead of being stored, because the host can change during a turn.
// Without a network or a local player the answer is false.
bool IsLocalHost(const Ref<INetworkSystem>& network) {
    const auto me = network ? network->LocalPlayer() : nullptr;
    return me && me->IsHost();
}

}

// The events.

void Manager::AssignDistractionEvent::Reflect(TypeBuilder<AssignDistractionEvent>& type) {
    type.Field("playerGuid", &AssignDistractionEvent::playerGuid)
        .Field("distractionConfig", &AssignDistractionEvent::distractionConfig);
}

// Searches the lobby of the moment of the call, so the same event can give a player at one time
// and null at another. OnAssign therefore resolves it once and keeps the result.
std::shared_ptr<IPlayer> Manager::AssignDistractionEvent::Player() const {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const auto lobby = network ? network->CurrentLobby() : nullptr;
    if (!lobby) return nullptr;
    for (const auto& player : lobby->KnownPlayers()) {
        if (player->GetGuid() == playerGuid) return player;
    }
    return nullptr;
}

void Manager::AcceptDistractionEvent::Reflect(TypeBuilder<AcceptDistractionEvent>& type) {
    type.Field("players", &AcceptDistractionEvent::players);
}

// The manager.

void Manager::Reflect(TypeBuilder<MultiplayerDistractionManager>& type) {
    type.Base<Component>();
}

void Manager::OnStart() {
    Svc::NetworkSystem.WaitForInstanceReady(
        {this, [this](Ref<INetworkSystem> system) {
             network = system;
             // Drops the handlers of an earlier instance first, so that no event is handled twice.
             subscriptions.clear();
             subscriptions.push_back(network->Subscribe<AssignDistractionEvent>({this, &Manager::OnAssign}));
             subscriptions.push_back(network->Subscribe<AcceptDistractionEvent>({this, &Manager::OnAccept}));
             subscriptions.push_back(network->Subscribe<RejectDistractionEvent>({this, &Manager::OnReject}));
             subscriptions.push_back(network->CurrentLobbyChanged += {this, &Manager::OnLobbyChanged});
             // Called by hand for the lobby that may exist already when the system becomes ready;
             // the subscription above covers the later changes.
             OnLobbyChanged(network->CurrentLobby());
         }});
}

void Manager::OnDestroy() {
    subscriptions.clear();
    // Going through the handler with null ends the PlayerLeft subscription and releases the lobby
    // in one step.
    OnLobbyChanged(nullptr);
    MultiplayerService::OnDestroy();
}

void Manager::OnLobbyChanged(std::shared_ptr<ILobby> next) {
    // Let go before the lobby is replaced, so that departures from the former lobby no longer
    // reach OnPlayerLeft. A null lobby leaves it unset.
    playerLeft.Reset();
    lobby = std::move(next);
    if (lobby) playerLeft = lobby->PlayerLeft += {this, &Manager::OnPlayerLeft};
}

// Changes nothing here: the turn opens in OnAssign, on the host as well. The player travels as a
// GUID, which each device resolves for itself.
void Manager::AssignDistraction(const std::shared_ptr<IPlayer>& receivingPlayer, Ref<DistractionConfig> given) {
    if (!network || !receivingPlayer) return;
    network->SendEvent(AssignDistractionEvent{receivingPlayer->GetGuid(), std::move(given)})
        .WarnIfFailed("Handing out a distraction");
}

void Manager::AcceptDistraction(const Players& chosen) {
    if (!network) return;
    AcceptDistractionEvent event;
    for (const auto& player : chosen) {
        // Null entries are skipped, so the event may carry fewer targets than were chosen, or none
        // at all.
        if (player) event.players.push_back(player->GetGuid());
    }
    network->SendEvent(std::move(event)).WarnIfFailed("Accepting a distraction");
}

void Manager::RejectDistraction() {
    if (network) network->SendEvent(RejectDistractionEvent{}).WarnIfFailed("Refusing a distraction");
}

// Clears just the two answers and sends nothing. The distractor, config and targets stay readable
// until the next assignment, and whether the turn is open does not change.
void Manager::ConsumeDistraction() {
    accepted = rejected = false;
}

void Manager::OnAssign(const AssignDistractionEvent& event) {
    // Only the host hands out distractions, as the table of game messages has checked.
    targets.clear();
    // An assignment replaces whatever turn came before, even an open one, so every trace of the
    // old answer has to go.
    accepted = rejected = false;
    distractor = event.Player();
    // Kept beside the resolved player, which may be null here: OnPlayerLeft and the log still need
    // to know whom the host named.
    distractorGuid = event.playerGuid;
    config = event.distractionConfig;
    isOpen = true;
    // Allows the host's one rejection again for the new turn.
    sentRejection = false;
    // Restarts the countdown, or the time left from a previous turn would cut this one short.
    Routine::StopAndStart(timeLimit, TimeLimit(), this);
    // Comes last, so that a listener which reads the manager's getters finds the new turn
    // complete.
    DistractionAssigned.Dispatch(distractor, config);
}

void Manager::OnAccept(const AcceptDistractionEvent& event) {
    // Only the distractor takes it, as the table of game messages has checked, and only while the turn is open: a late
    // word changes nothing.
    if (!isOpen) return;
    targets.clear();
    for (const std::string& guid : event.players) {
        // GUIDs that the lobby cannot resolve are dropped: of three sent with one unknown, two
        // targets remain. The listeners can thus rely on targets that are not null.
        if (const auto player = lobby ? lobby->FindMember(guid) : nullptr) targets.push_back(player);
    }
    accepted = true;
    isOpen = false;
    Routine::StopAndClear(timeLimit);
    DistractionAccepted.Dispatch(targets);
}

// The distractor's own rejection and the host's can both be under way. The first one closes the
// turn, and the second stops at the check below without a second signal.
void Manager::OnReject(const RejectDistractionEvent&) {
    // The distractor turns it down, or the host does in their place.
    if (!isOpen) return;
    rejected = true;
    isOpen = false;
    Routine::StopAndClear(timeLimit);
    DistractionRejected.Dispatch();
}

void Manager::OnPlayerLeft(std::shared_ptr<IPlayer> player) {
    // Departures matter only on the host's device and during an open turn; elsewhere they are left
    // to the host.
    if (!IsLocalHost(network) || !config || !isOpen) return;
    // If the distractor is unknown here, any departure is enough to turn the distraction down.
    // Otherwise the GUID of the one who left has to match.
    if (!distractor || (player && player->GetGuid() == distractorGuid)) RejectForTheDistractor();
}

void Manager::RejectForTheDistractor() {
    // Sets the flag and reads its old value in one go. TimeLimit comes here on every frame until
    // the turn closes, and without the flag it would send a rejection each time.
    if (std::exchange(sentRejection, true)) return;
    Log::Info("The distractor {} cannot decide any more: the host turns the distraction down", distractorGuid);
    RejectDistraction();
}

// Never closes the turn itself: it has the host send a rejection, and OnAccept or OnReject stops
// this routine when an answer arrives. An acceptance that comes in before the rejection therefore
// still counts.
Steps Manager::TimeLimit() {
    co_yield Routine::WaitForSecondsRoutine(DecisionTimeLimit, true);
    // Whoever is the host once the time is up turns it down, and a new host does if the old one left first.
    while (isOpen) {
        if (IsLocalHost(network)) RejectForTheDistractor();
        co_yield NextFrame;
    }
}

// The tracker's tables.

void DistractionAmountDictionary::Add(const Ref<DistractionConfig>& config) {
    // Lookups stop at the first match, so a second entry for the same config would never be
    // counted up. Null is a key like any other here.
    if (Contains(config)) throw ArgumentError("{} is counted already", config ? config->Name() : "null");
    entries.emplace_back(config, 0);
}

bool DistractionAmountDictionary::Contains(const Ref<DistractionConfig>& config) const {
    return std::ranges::any_of(entries, [&](const auto& entry) { return entry.first == config; });
}

// A config not seen before enters at 0 and leaves at 1. Because of the Add, the search below
// always finds an entry and can be dereferenced.
void DistractionAmountDictionary::Increment(const Ref<DistractionConfig>& config) {
    if (!Contains(config)) Add(config);
    ++std::ranges::find_if(entries, [&](const auto& entry) { return entry.first == config; })->second;
}

// Gives 0 both for a config that stands at zero and for one that was never added; Contains tells
// them apart.
int DistractionAmountDictionary::Amount(const Ref<DistractionConfig>& config) const {
    const auto found = std::ranges::find_if(entries, [&](const auto& entry) { return entry.first == config; });
    return found == entries.end() ? 0 : found->second;
}

int DistractionAmountDictionary::CalculateTotal() const {
    int total = 0;
    for (const auto& [config, amount] : entries) total += amount;
    return total;
}

// Creates an empty table for a new GUID. The reference points into a vector, so use it before the
// next call that may add a player, which can move the entries.
DistractionAmountDictionary& PlayerDistractionAmountDictionary::For(const std::string& playerGuid) {
    const auto found = std::ranges::find_if(entries, [&](const auto& entry) { return entry.first == playerGuid; });
    if (found != entries.end()) return found->second;
    return entries.emplace_back(playerGuid, DistractionAmountDictionary()).second;
}

void PlayerDistractionAmountDictionary::Increment(const std::string& playerGuid, const Ref<DistractionConfig>& config) {
    For(playerGuid).Increment(config);
}

// The tracker.

void MultiplayerDistractionTracker::Reflect(TypeBuilder<MultiplayerDistractionTracker>& type) {
    type.Base<Component>();
}

void MultiplayerDistractionTracker::OnStart() {
    Svc::MultiplayerDistractionManager.WaitForInstanceReady(
        {this, [this](Ref<IMultiplayerDistractionManager> found) {
             manager = found;
             distractionAssigned = manager->DistractionAssigned += {this, &MultiplayerDistractionTracker::OnAssign};
             distractionAccepted = manager->DistractionAccepted += {this, &MultiplayerDistractionTracker::OnAccept};
             distractionRejected = manager->DistractionRejected += {this, &MultiplayerDistractionTracker::OnReject};
         }});
    Svc::GameStateMachine.WaitForInstanceReady({this, [this](Ref<GameStateMachine> machine) {
                                                    // Watches the state changes because the tables must
                                                    // be filled before the session starts. The entered
                                                    // state can be null, and is then ignored.
                                                    machine->OnAnyStateChangedEvent.Subscribe(
                                                        {this, [this](Ref<IState>, Ref<IState> entered) {
                                                             if (entered)
                                                                 OnStateEntered(GameStates(entered->StateId()));
                                                         }});
                                                }});
}

void MultiplayerDistractionTracker::OnDestroy() {
    MultiplayerService::OnDestroy();
    distractionAssigned.Reset();
    distractionAccepted.Reset();
    distractionRejected.Reset();
    playerJoined.Reset();
}

void MultiplayerDistractionTracker::OnStateEntered(GameStates state) {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    if (state == GameStates::MpPreSession) {
        // Takes in the players known so far; the subscription below adds those who join later.
        PopulateData();
        playerJoined.Reset();
        watchedLobby = network ? network->CurrentLobby() : nullptr;
        if (watchedLobby)
            playerJoined = watchedLobby->PlayerJoined += {this, &MultiplayerDistractionTracker::OnPlayerJoined};
    } else if (state == GameStates::MpReveal && watchedLobby) {
        // From the reveal on, joining players no longer get zero entries in advance.
        playerJoined.Reset();
        watchedLobby = nullptr;
    }
}

// Needs distractionToAmount to hold none of the configs yet, since Add throws on a repeated one;
// Clear empties it. The configs go in before the players, whose tables copy their keys from it.
void MultiplayerDistractionTracker::PopulateData() {
    if (const auto configs = DistractionConfigs::Values()) {
        for (const Ref<DistractionConfig>& config : configs->Items()) distractionToAmount.Add(config);
    }
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    if (const auto lobby = network ? network->CurrentLobby() : nullptr) {
        for (const auto& player : lobby->KnownPlayers()) PopulateDictionaries(*player);
    }
}

void MultiplayerDistractionTracker::PopulateDictionaries(const IPlayer& player) {
    for (PlayerDistractionAmountDictionary* table : {&playerToAcceptedDistractions, &playerToDistractionsReceived,
                                                     &playerToRejectedDistractions, &playerToTargetedAmount}) {
        DistractionAmountDictionary& inner = table->For(player.GetGuid());
        for (const auto& [config, amount] : distractionToAmount.Entries()) {
            // Adds only what is missing, so a player who joins again keeps their counts: a config
            // at 2 stays at 2.
            if (!inner.Contains(config)) inner.Add(config);
        }
    }
}

void MultiplayerDistractionTracker::OnPlayerJoined(std::shared_ptr<IPlayer> player) {
    if (player) PopulateDictionaries(*player);
}

void MultiplayerDistractionTracker::OnAssign(std::shared_ptr<IPlayer> distractor, Ref<DistractionConfig> config) {
    // A player whom this device does not know cannot be counted, nor can the turn that follows.
    if (!distractor) {
        // Remembered so that the answer to this turn is passed over quietly instead of being
        // logged as an answer without a turn.
        droppedTurn = true;
        currentPlayerGuid.clear();
        currentDistraction = nullptr;
        return Log::Warning("Not tracking a distraction assigned to an unknown player");
    }
    droppedTurn = false;
    // An unfinished turn is only warned about and then overwritten. It stays counted as handed out
    // and received, but gets no outcome.
    if (currentDistraction)
        Log::Warning("Assigning distraction for tracking but a previous distraction is still assigned!");
    if (!currentPlayerGuid.empty())
        Log::Warning("Assigning player for distraction tracking but a previous player is still assigned!");
    currentPlayerGuid = distractor->GetGuid();
    currentDistraction = config;
    distractionToAmount.Increment(config);
    playerToDistractionsReceived.Increment(currentPlayerGuid, config);
}

void MultiplayerDistractionTracker::OnAccept(const IMultiplayerDistractionManager::Players& targets) {
    // Uses up the mark, so that it covers one answer only.
    if (std::exchange(droppedTurn, false)) return;
    if (!currentDistraction)
        return Log::Error("Trying to increment trackers for accepting distraction but there is no active distraction");
    if (currentPlayerGuid.empty())
        return Log::Error("Trying to increment tracker for accepting distraction but there is no active distractor");
    playerToAcceptedDistractions.Increment(currentPlayerGuid, currentDistraction);
    // With three targets, the distractor gets one acceptance and each target one count of their
    // own.
    for (const auto& player : targets) playerToTargetedAmount.Increment(player->GetGuid(), currentDistraction);
    // Forgetting the pair makes a second answer to the same turn end in the errors above instead
    // of being counted twice.
    currentPlayerGuid.clear();
    currentDistraction = nullptr;
}

void MultiplayerDistractionTracker::OnReject() {
    if (std::exchange(droppedTurn, false)) return;
    if (!currentDistraction)
        return Log::Error("Trying to increment trackers for rejecting distraction but there is no active distraction");
    if (currentPlayerGuid.empty())
        return Log::Error("Trying to increment tracker for rejecting distraction but there is no active distractor");
    playerToRejectedDistractions.Increment(currentPlayerGuid, currentDistraction);
    currentPlayerGuid.clear();
    currentDistraction = nullptr;
}

// Counts of 2, 5 and 5 give the second config. While everything stands at zero, the first config
// is the answer.
Ref<DistractionConfig> MultiplayerDistractionTracker::GetMostUsedDistraction() const {
    const auto& entries = distractionToAmount.Entries();
    if (entries.empty()) throw InvalidOperationError("Sequence contains no elements");
    // The first of the highest: a later entry wins only with more.
    return std::ranges::max_element(entries, std::ranges::less{}, [](const auto& entry) { return entry.second; })
        ->first;
}

Ref<DistractionConfig> MultiplayerDistractionTracker::GetLeastUsedDistraction() const {
    const auto& entries = distractionToAmount.Entries();
    if (entries.empty()) throw InvalidOperationError("Sequence contains no elements");
    // Configs that were never handed out take part with their zero: counts of 2, 0 and 0 give the
    // second config.
    return std::ranges::min_element(entries, std::ranges::less{}, [](const auto& entry) { return entry.second; })
        ->first;
}

// Ranks by the total of distractions received, not by playerToTargetedAmount, and returns the
// first whom the lobby can still find. With totals A 4, B 4 and C 1, the most is A, or B if A is
// gone; the least is C.
std::shared_ptr<IPlayer> MultiplayerDistractionTracker::RankedPlayer(bool most) const {
    std::vector<std::pair<std::string, int>> ranked;
    for (const auto& [guid, amounts] : playerToDistractionsReceived.Entries())
        ranked.emplace_back(guid, amounts.CalculateTotal());
    // Has to be stable, so that players with equal totals keep the order in which they entered the
    // table.
    std::ranges::stable_sort(
        ranked, [most](const auto& a, const auto& b) { return most ? a.second > b.second : a.second < b.second; });
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const auto lobby = network ? network->CurrentLobby() : nullptr;
    if (!lobby) return nullptr;
    for (const auto& [guid, total] : ranked) {
        if (auto player = lobby->GetPlayer(guid)) return player;
    }
    return nullptr;
}

std::shared_ptr<IPlayer> MultiplayerDistractionTracker::GetMostTargetedPlayer() const {
    return RankedPlayer(true);
}

std::shared_ptr<IPlayer> MultiplayerDistractionTracker::GetLeastTargetedPlayer() const {
    return RankedPlayer(false);
}

// Empties the tables instead of setting them to zero, which lets PopulateData add the configs
// again. A running turn is forgotten too, so its answer will be logged as an error and not
// counted.
void MultiplayerDistractionTracker::Clear() {
    droppedTurn = false;
    currentPlayerGuid.clear();
    currentDistraction = nullptr;
    distractionToAmount = {};
    playerToDistractionsReceived.Clear();
    playerToAcceptedDistractions.Clear();
    playerToRejectedDistractions.Clear();
    playerToTargetedAmount.Clear();
}

}
