#pragma once

#include "framework/core/services/ServiceReference.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "net/ILobby.h"

#include <algorithm>

namespace Corvane::Project::Testing {

/// A ranking of made-up players, in the order given, two points apart.
class SampleScores final : public Object, public IMultiplayerScoreManager {
public:
    explicit SampleScores(std::vector<std::shared_ptr<IPlayer>> players) : players(std::move(players)) {}

    std::shared_ptr<IPlayer> TopScoringPlayer() const override { return players.empty() ? nullptr : players.front(); }
    bool HasMultipleTopScoringPlayers() const override { return false; }
    const std::vector<std::shared_ptr<IPlayer>>& OrderedPlayers() const override { return players; }
    void CalculateScores() override {}
    void Clear() override {}
    int GetScoreForPlayer(const IPlayer& player) const override {
        return 2 * (int(players.size()) - GetPlacementForPlayer(player) + 1);
    }
    int GetPlacementForPlayer(const IPlayer& player) const override {
        const auto at = std::ranges::find_if(players, [&](const auto& p) { return p.get() == &player; });
        return at == players.end() ? 0 : int(at - players.begin()) + 1;
    }

    /// Puts it in the place of the game's own score manager.
    static void Replace(const std::shared_ptr<SampleScores>& scores);

private:
    std::vector<std::shared_ptr<IPlayer>> players;
};

inline void SampleScores::Replace(const std::shared_ptr<SampleScores>& scores) {
    if (const Ref<IMultiplayerScoreManager> real = ServiceLocator::GetInstance<IMultiplayerScoreManager>())
        ServiceLocator::RemoveInstance<IMultiplayerScoreManager>(real.GetObject());
    ServiceLocator::RegisterInstance<IMultiplayerScoreManager>(scores);
    // A handle goes on serving the instance it found while that lives.
    ServiceHandles::ClearCacheFor(scores.get());
}

}
