#include "game/multiplayer/judging/voting/Ballot.h"

#include "game/multiplayer/judging/voting/SeededRandom.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace Corvane::Project {

int Ballot::MedalCount(int otherPlayers, int medalKinds) {
    return std::clamp(otherPlayers - 1, 0, medalKinds);
}

Ballot::Ballot(int medals) : owner(std::max(medals, 0)) {}

bool Ballot::PickUpFromTray(int medal) {
    if (medal < 0 || medal >= int(owner.size()) || owner[medal]) return false;
    carried = medal;
    return true;
}

bool Ballot::PickUpFromPlayer(int player) {
    const std::optional<int> held = HeldBy(player);
    if (!held) return false;
    carried = held;
    return true;
}

void Ballot::LetGo() {
    carried.reset();
}

void Ballot::DropOn(int player) {
    if (!carried) return;
    const int medal = *carried;
    carried.reset();
    if (owner[medal] == player) return;
    if (const std::optional<int> held = HeldBy(player)) owner[*held].reset();
    owner[medal] = player;
}

std::optional<int> Ballot::HeldBy(int player) const {
    for (size_t medal = 0; medal < owner.size(); ++medal) {
        if (owner[medal] == player) return int(medal);
    }
    return std::nullopt;
}

bool Ballot::IsWhole() const {
    return !carried && std::ranges::all_of(owner, [](const std::optional<int>& o) { return o.has_value(); });
}

std::vector<std::pair<int, int>> Ballot::Votes() const {
    std::vector<std::pair<int, int>> votes;
    for (size_t medal = 0; medal < owner.size(); ++medal) {
        if (owner[medal]) votes.emplace_back(int(medal), *owner[medal]);
    }
    return votes;
}

std::vector<BallotEntry> KeepValidVotes(const std::string& voter, std::vector<BallotEntry> votes,
                                        bool allowSelfVotes) {
    std::set<std::string> medals, players;
    std::erase_if(votes, [&](const BallotEntry& vote) {
        if (vote.medal.empty() || vote.player.empty()) return true;
        if (vote.player == voter && !allowSelfVotes) return true;
        if (medals.contains(vote.medal) || players.contains(vote.player)) return true;
        medals.insert(vote.medal);
        players.insert(vote.player);
        return false;
    });
    return votes;
}

Ranking RankByScore(const std::vector<int>& scores, const std::vector<std::string>& guids,
                    const std::string& roomCode) {
    Ranking ranking;
    ranking.order.resize(scores.size());
    std::iota(ranking.order.begin(), ranking.order.end(), 0);
    std::ranges::stable_sort(ranking.order, [&](int a, int b) { return scores[a] > scores[b]; });
    if (ranking.order.empty()) return ranking;

    const int top = scores[ranking.order.front()];
    std::vector<int> tied;
    for (size_t i = 0; i < scores.size(); ++i) {
        if (scores[i] == top) tied.push_back(int(i));
    }
    ranking.multipleTop = tied.size() > 1;
    if (!ranking.multipleTop) return ranking;

    SeededRandom random(roomCode.empty() ? 0 : int32_t(static_cast<unsigned char>(roomCode.back())));
    std::ranges::stable_sort(tied, [&](int a, int b) { return guids[a] < guids[b]; });
    for (int k = int(tied.size()); k > 1; --k) std::swap(tied[random.Below(k)], tied[k - 1]);
    std::ranges::copy(tied, ranking.order.begin());
    return ranking;
}

}
