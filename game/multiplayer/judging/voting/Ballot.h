#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Project {

/// The medals that one player lays on the others' cakes, as the vote screen's drags and drops build them. Medals and
/// players are counted from 0 in the order given. Each medal lies on one player at most and each player holds one
/// medal at most; a medal that is let go anywhere but on a player goes back where it came from.
///
///     Ballot ballot(1);              // one medal
///     ballot.PickUpFromTray(0);
///     ballot.DropOn(1);              // ballot.IsWhole()
class Ballot {
public:
    /// The number of medals for `otherPlayers` listed players, when `medalKinds` exist.
    static int MedalCount(int otherPlayers, int medalKinds);

    explicit Ballot(int medals);

    /// False for a medal that lies on a player already.
    bool PickUpFromTray(int medal);
    /// False when the player holds nothing.
    bool PickUpFromPlayer(int player);
    /// The medal carried goes back to the tray, or to the player who held it.
    void LetGo();
    /// Lays the carried medal on the player; a medal he held goes back to the tray. Nothing without a carried medal.
    void DropOn(int player);

    std::optional<int> Carried() const { return carried; }
    std::optional<int> HeldBy(int player) const;
    bool InTray(int medal) const { return !owner[medal]; }
    /// Every medal lies on a player, and nothing is carried.
    bool IsWhole() const;
    /// Each placed medal with its player, in medal order.
    std::vector<std::pair<int, int>> Votes() const;

private:
    std::vector<std::optional<int>> owner;
    std::optional<int> carried;
};

/// What is kept of a ballot as received: a vote needs a medal and a player that this device knows, each medal and each
/// player counts once (the first), and a vote for the voter's own cake counts only when `allowSelfVotes`.
struct BallotEntry {
    std::string medal, player;
};
std::vector<BallotEntry> KeepValidVotes(const std::string& voter, std::vector<BallotEntry> votes,
                                        bool allowSelfVotes);

/// The ranking of players from their scores, best first. `scores` and `guids` are in the room's known-player order.
/// Equal scores keep that order, except at the top, where a tie is shuffled by `SeededRandom` seeded with the last
/// character of `roomCode`, after ordering the tied players by their GUIDs, so that every device ranks them alike.
struct Ranking {
    std::vector<int> order;
    bool multipleTop = false;
};
Ranking RankByScore(const std::vector<int>& scores, const std::vector<std::string>& guids,
                    const std::string& roomCode);

}
