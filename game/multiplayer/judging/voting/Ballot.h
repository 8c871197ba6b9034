#pragma once

#include <string>
#include <vector>

namespace Corvane::Project {

/// What is kept of a ballot as received: a vote needs a medal and a player that this device knows, each medal and each
/// player counts once (the first), and a vote for the voter's own cake counts only when `allowSelfVotes`.
struct BallotEntry {
    std::string medal, player;
};
std::vector<BallotEntry> KeepValidVotes(const std::string& voter, std::vector<BallotEntry> votes, bool allowSelfVotes);

/// The ranking of players from their scores, best first. `scores` and `guids` are in the room's known-player order.
/// Equal scores keep that order, except at the top, where a tie is shuffled by `SeededRandom` seeded with the last
/// character of `roomCode`, after ordering the tied players by their GUIDs, so that every device ranks them alike.
struct Ranking {
    std::vector<int> order;
    bool multipleTop = false;
};
Ranking RankByScore(const std::vector<int>& scores, const std::vector<std::string>& guids, const std::string& roomCode);

}
