/*
 * Carries each player's medals from a ballot to a ranking. SendVotes turns the local ballot into
 * one network event, and OnPlayerVoted turns each event it accepts into a stored ballot keyed by
 * the voter. AllVotesAreIn compares those ballots with the connected players, and
 * WaitUntilAllVotesAreIn polls it. CalculateScores then reads the tracker's ballots together with
 * the lobby's known players and rebuilds the totals and the order; the score getters answer from
 * that last calculation, so it has to run first.
 */
#include "game/multiplayer/judging/voting/Votes.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "framework/core/app/BuildEnvironment.h"
#include "game/Svc.h"
#include "game/multiplayer/judging/voting/Ballot.h"
#include "net/INetworkSystem.h"

#include <algorithm>

namespace Corvane::Project {

void VoteConfig::Reflect(TypeBuilder<VoteConfig>& type) {
    type.Base<EnumItem>()
        .Field("icon", &VoteConfig::icon)
        .Field("polaroid", &VoteConfig::polaroid)
        .Field("polaroidFontStyle", &VoteConfig::polaroidFontStyle)
        .Field("points", &VoteConfig::points);
}

Ref<Sprite> VoteConfig::Icon() const {
    // An unset reference gives null, so callers must be ready for a medal without art.
    return icon ? icon.Get() : nullptr;
}

Ref<Sprite> VoteConfig::Polaroid() const {
    return polaroid ? polaroid.Get() : nullptr;
}

std::vector<Ref<VoteConfig>> VoteConfig::ByPoints() {
    std::vector<Ref<VoteConfig>> medals;
    // With no enum values loaded the list stays empty.
    if (const auto values = Values()) medals = values->Items();
    // Stable, so ties don't shuffle: points 1, 3, 3 come out as the first 3, the second 3, then 1.
    std::ranges::stable_sort(
        medals, [](const Ref<VoteConfig>& a, const Ref<VoteConfig>& b) { return a->Points() > b->Points(); });
    return medals;
}

void MultiplayerVoteTracker::Reflect(TypeBuilder<MultiplayerVoteTracker>& type) {
    type.Base<Component>();
}

void MultiplayerVoteTracker::OnStart() {
    SubscribeForLife<PlayerVotedEvent>({this, &MultiplayerVoteTracker::OnPlayerVoted});
}

// Sends the ballot even when no vote survives the checks below. An empty ballot still has to
// arrive, because AllVotesAreIn waits for one from each connected player. Nothing is stored here;
// ballots are added in OnPlayerVoted.
void MultiplayerVoteTracker::SendVotes(const VoteList& votes) {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const auto local = network ? network->LocalPlayer() : nullptr;
    if (!local) return;
    PlayerVotedEvent event{local->GetGuid(), {}};
    for (const std::shared_ptr<IVote>& vote : votes) {
        if (vote && vote->Config() && vote->Player())
            event.votes.push_back({vote->Config(), vote->Player()->GetGuid()});
    }
    if (Result<> sent = network->SendEvent(std::move(event), false, {}); sent.IsFailed())
        Log::Warning("The ballot could not be sent: {}", sent.Errors().front()->Message());
}

void MultiplayerVoteTracker::OnPlayerVoted(const PlayerVotedEvent& event) {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    // The voter is taken from the sender of the event being handled, not from the player field
    // inside it.
    const std::optional<EventSender> sender = network ? network->CurrentEventSender() : std::nullopt;
    const auto lobby = network ? network->CurrentLobby() : nullptr;
    // A ballot is only ever its sender's own, as the table of game messages has checked, and only a player let into
    // the room votes or is voted for; one who has left since stays a player.
    if (!sender || !lobby) return;
    const std::shared_ptr<IPlayer> voter = lobby->GetPlayer(sender->guid);
    if (!voter) return;
    // The first ballot stands and a later one from the same voter is dropped. Players are compared
    // by GUID, not by pointer.
    if (std::ranges::any_of(ballots, [&](const auto& entry) { return entry.first->GetGuid() == voter->GetGuid(); }))
        return;

    std::vector<BallotEntry> entries;
    for (const WireVote& vote : event.votes)
        entries.push_back({vote.config ? vote.config->EnumItemGuid() : std::string(), vote.player});
    VoteList votes;
    for (const BallotEntry& entry :
         KeepValidVotes(voter->GetGuid(), std::move(entries), BuildEnvironment::Instance()->DebugModeEnabled())) {
        Ref<VoteConfig> config = VoteConfigs::GetEnumTypeByGuid(entry.medal);
        std::shared_ptr<IPlayer> player = lobby->GetPlayer(entry.player);
        // A medal or player that can't be resolved on this device costs only that vote; the rest
        // of the ballot is kept.
        if (config && player) votes.push_back(VoteFactory::CreateInstance(std::move(config), std::move(player)));
    }
    // Stored even if no vote is left, so that this voter counts as done.
    ballots.emplace_back(voter, std::move(votes));
}

// Only connected players are asked for, so someone who leaves without voting stops holding up the
// others, and the ballot of someone who voted and left does no harm.
bool MultiplayerVoteTracker::AllVotesAreIn() const {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const auto lobby = network ? network->CurrentLobby() : nullptr;
    if (!lobby) return false;
    return std::ranges::all_of(lobby->ConnectedPlayers(), [&](const std::shared_ptr<IPlayer>& player) {
        return std::ranges::any_of(ballots,
                                   [&](const auto& entry) { return entry.first->GetGuid() == player->GetGuid(); });
    });
}

// Being without a lobby counts as not all in, so leaving the room doesn't end this wait.
Steps MultiplayerVoteTracker::WaitUntilAllVotesAreIn() const {
    while (!AllVotesAreIn()) co_yield NextFrame;
}

void MultiplayerScoreManager::Reflect(TypeBuilder<MultiplayerScoreManager>& type) {
    type.Base<Component>();
}

// Null until CalculateScores has ranked somebody. On a shared top score this is still one player,
// the first in the ranking.
std::shared_ptr<IPlayer> MultiplayerScoreManager::TopScoringPlayer() const {
    return orderedPlayers.empty() ? nullptr : orderedPlayers.front();
}

void MultiplayerScoreManager::Clear() {
    playerToScore.clear();
    orderedPlayers.clear();
    multipleTop = false;
}

void MultiplayerScoreManager::CalculateScores() {
    // Starts from nothing, so repeated calls don't add up, and without a lobby the result is empty
    // rather than stale.
    Clear();
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const auto lobby = network ? network->CurrentLobby() : nullptr;
    if (!lobby) return;
    // Those whom the vote showed, or who took part in it and left since: one lost before it is known only to the
    // devices that were in the room then, and would rank differently from one device to the next.
    const Ref<IMultiplayerVoteTracker> tracker = Svc::MultiplayerVoteTracker();
    // True for a voter and for anyone voted for. Without a tracker it is false, which leaves only
    // the connected players.
    const auto tookPart = [&](const IPlayer& player) {
        return tracker && std::ranges::any_of(tracker->GetVotes(), [&](const auto& ballot) {
                   return ballot.first->GetGuid() == player.GetGuid() ||
                          std::ranges::any_of(ballot.second, [&](const std::shared_ptr<IVote>& vote) {
                              return vote && vote->Player() && vote->Player()->GetGuid() == player.GetGuid();
                          });
               });
    };
    for (const std::shared_ptr<IPlayer>& player : lobby->KnownPlayers()) {
        // Each player enters with 0, so one who got no medal is still ranked.
        if (player->IsConnected() || tookPart(*player)) playerToScore.emplace_back(player, 0);
    }

    if (tracker) {
        for (const auto& [voter, votes] : tracker->GetVotes()) {
            for (const std::shared_ptr<IVote>& vote : votes) {
                if (!vote || !vote->Player() || !vote->Config()) continue;
                const auto entry = std::ranges::find_if(
                    playerToScore, [&](const auto& e) { return e.first->GetGuid() == vote->Player()->GetGuid(); });
                // tookPart has already let in each known player who got a vote, so a miss here
                // means that the lobby no longer lists the player among its known ones.
                if (entry == playerToScore.end()) {
                    Log::Warning("We've got a vote for a player that isn't currently in the game anymore!");
                    continue;
                }
                // Votes add up across ballots: medals worth 3 and 1 from two voters give 4.
                entry->second += vote->Config()->Points();
            }
        }
    }

    // Both lists run parallel to playerToScore, so that the ranking can answer with indexes into
    // it. An order of 2, 0, 1 puts playerToScore[2] first.
    std::vector<int> scores;
    std::vector<std::string> guids;
    for (const auto& [player, score] : playerToScore) {
        scores.push_back(score);
        guids.push_back(player->GetGuid());
    }
    const Ranking ranking = RankByScore(scores, guids, lobby->Code());
    for (int i : ranking.order) orderedPlayers.push_back(playerToScore[i].first);
    multipleTop = ranking.multipleTop;
}

int MultiplayerScoreManager::GetScoreForPlayer(const IPlayer& player) const {
    const auto entry =
        std::ranges::find_if(playerToScore, [&](const auto& e) { return e.first->GetGuid() == player.GetGuid(); });
    return entry == playerToScore.end() ? 0 : entry->second;
}

// The placement is the position in the order, so the third entry gives 2 + 1 = 3. Players with
// equal scores still get different placements.
int MultiplayerScoreManager::GetPlacementForPlayer(const IPlayer& player) const {
    if (orderedPlayers.empty()) return 1;
    const auto at =
        std::ranges::find_if(orderedPlayers, [&](const auto& p) { return p->GetGuid() == player.GetGuid(); });
    return at == orderedPlayers.end() ? 0 : int(at - orderedPlayers.begin()) + 1;
}

}
