#pragma once

#include "framework/core/services/ServiceReference.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "net/ILobby.h"

#include <algorithm>

namespace Corvane::Project::Testing {

/// A ranking of made-up players, in the order given, two points apart, or with the first two tied.
class SampleScores final : public Object, public IMultiplayerScoreManager {
public:
    /// Ranked in the order given, two points apart; tied at the top, the first two share the best score.
    explicit SampleScores(std::vector<std::shared_ptr<IPlayer>> players, bool tiedAtTop = false)
        : players(std::move(players)), tiedAtTop(tiedAtTop && this->players.size() > 1) {}

    std::shared_ptr<IPlayer> TopScoringPlayer() const override { return players.empty() ? nullptr : players.front(); }
    bool HasMultipleTopScoringPlayers() const override { return tiedAtTop; }
    const std::vector<std::shared_ptr<IPlayer>>& OrderedPlayers() const override { return players; }
    void CalculateScores() override {}
    void Clear() override {}
    int GetScoreForPlayer(const IPlayer& player) const override {
        const int placement = GetPlacementForPlayer(player);
        return 2 * (int(players.size()) - (tiedAtTop && placement == 2 ? 1 : placement) + 1);
    }
    int GetPlacementForPlayer(const IPlayer& player) const override {
        const auto at = std::ranges::find_if(players, [&](const auto& p) { return p.get() == &player; });
        return at == players.end() ? 0 : int(at - players.begin()) + 1;
    }

    /// Puts it in the place of the game's own score manager.
    static void Replace(const std::shared_ptr<SampleScores>& scores);

private:
    std::vector<std::shared_ptr<IPlayer>> players;
    bool tiedAtTop = false;
};

inline void SampleScores::Replace(const std::shared_ptr<SampleScores>& scores) {
    if (const Ref<IMultiplayerScoreManager> real = ServiceLocator::GetInstance<IMultiplayerScoreManager>())
        ServiceLocator::RemoveInstance<IMultiplayerScoreManager>(real.GetObject());
    ServiceLocator::RegisterInstance<IMultiplayerScoreManager>(scores);
    // A handle goes on serving the instance it found while that lives.
    ServiceHandles::ClearCacheFor(scores.get());
}

}
