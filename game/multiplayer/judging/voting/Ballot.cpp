/*
 * Drops the votes a ballot may not contain, and ranks entries by score with a seeded draw among
 * tied leaders.
 */
#include "game/multiplayer/judging/voting/Ballot.h"

#include "game/multiplayer/judging/voting/SeededRandom.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace Corvane::Project {

std::vector<BallotEntry> KeepValidVotes(const std::string& voter, std::vector<BallotEntry> votes, bool allowSelfVotes) {
    std::set<std::string> medals, players;
    // The first vote for a medal or player wins: of gold to B, gold to C and silver to C, the
    // second goes. A refused vote reserves nothing, so its medal can still be given.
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
    // Sorts indices, best first: scores 3, 5, 5, 1 give 1, 2, 0, 3. Ties below the top stay in
    // index order.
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
    // Sorting by guid first keeps the draw from depending on the order in which players are
    // listed.
    std::ranges::stable_sort(tied, [&](int a, int b) { return guids[a] < guids[b]; });
    // Shuffles from the back; the result then overwrites the front of the order, where the leaders
    // already stand.
    for (int k = int(tied.size()); k > 1; --k) std::swap(tied[random.Below(k)], tied[k - 1]);
    std::ranges::copy(tied, ranking.order.begin());
    return ranking;
}

}
