/*
 * Counts who sent and who received which reaction, in two tables keyed by player GUID. An incoming
 * DisplayReactionEvent is checked against the current sender and lobby, then Count enters it once
 * in each table, from which the queries read. The tables are vectors searched from the front, and
 * their insertion order decides ties and the order of the lists handed out.
 */
#include "game/multiplayer/judging/reactions/ReactionTracker.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "net/INetworkSystem.h"

#include <algorithm>

namespace Corvane::Project {
namespace {

// Finds or appends the player's entry. The reference points into the vector, so a later append to
// the same table may invalidate it: use it at once, as Count does.
ReactionAmountDictionary& EntryOf(MultiplayerReactionTracker::Table& table, const std::string& player) {
    const auto at = std::ranges::find_if(table, [&](const auto& entry) { return entry.first == player; });
    if (at != table.end()) return at->second;
    return table.emplace_back(player, ReactionAmountDictionary{}).second;
}

}

void ReactionAmountDictionary::Increment(const Ref<Reaction>& reaction) {
    const auto at = std::ranges::find_if(entries, [&](const auto& entry) { return entry.first == reaction; });
    if (at != entries.end()) {
        ++at->second;
    } else {
        entries.emplace_back(reaction, 1);
    }
}

int ReactionAmountDictionary::CalculateTotalAmount() const {
    int total = 0;
    for (const auto& entry : entries) total += entry.second;
    return total;
}

void MultiplayerReactionTracker::Reflect(TypeBuilder<MultiplayerReactionTracker>& type) {
    type.Base<Component>();
}

void MultiplayerReactionTracker::OnStart() {
    SubscribeForLife<DisplayReactionEvent>({this, &MultiplayerReactionTracker::OnDisplayReaction});
}

void MultiplayerReactionTracker::Clear() {
    sent.clear();
    received.clear();
}

// The sender named in the event is not read; the network's stamp alone says who is counted as
// sending.
void MultiplayerReactionTracker::OnDisplayReaction(const DisplayReactionEvent& event) {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const std::optional<EventSender> sender = network ? network->CurrentEventSender() : std::nullopt;
    const auto lobby = network ? network->CurrentLobby() : nullptr;
    // The one who reacts is the sender, as the table of game messages has checked; the one reacted to must be a player
    // let into the room too, and one who has left since stays a player.
    if (!sender || !lobby || !lobby->GetPlayer(event.receiver)) return;
    if (const Ref<Reaction> reaction = event.reaction) Count(sender->guid, event.receiver, reaction);
}

// If A reacts twice to B and once to C, `sent` holds 3 for A, while `received` holds 2 for B and 1
// for C.
void MultiplayerReactionTracker::Count(const std::string& from, const std::string& to, const Ref<Reaction>& reaction) {
    EntryOf(sent, from).Increment(reaction);
    EntryOf(received, to).Increment(reaction);
}

// The strict comparison keeps the earlier player on a tie: totals of 3, 5, 5 give the second
// player. An empty table never enters the loop and gives no value.
std::optional<std::string> MultiplayerReactionTracker::Most(const Table& table) {
    std::optional<std::string> best;
    int bestTotal = -1;
    for (const auto& [player, amounts] : table) {
        if (const int total = amounts.CalculateTotalAmount(); total > bestTotal) {
            bestTotal = total;
            best = player;
        }
    }
    return best;
}

// Looks up without adding, unlike EntryOf, so asking about a player with no entry gives an empty
// list and leaves the tie order alone.
std::vector<ReactionAmount> MultiplayerReactionTracker::Amounts(const Table& table, const std::string& player) {
    std::vector<ReactionAmount> amounts;
    const auto at = std::ranges::find_if(table, [&](const auto& entry) { return entry.first == player; });
    if (at == table.end()) return amounts;
    for (const auto& [reaction, amount] : at->second.Entries()) amounts.push_back({amount, reaction});
    return amounts;
}

}
