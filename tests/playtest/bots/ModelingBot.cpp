#include "game/minigames/shaping/modelling/ModelingLazySusan.h"
#include "game/minigames/shaping/modelling/ModelingMiniGame.h"
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

using Game = ModelingMiniGame;

/// The points of an edge of the silhouette now seen, in the world, before the stroke changes them.
std::vector<Vector3> EdgeInWorld(const Game& game, bool leftEdge) {
    const SplineModeler3D& modeller = *game.SplineModeler();
    const auto& edge = leftEdge ? modeller.CurrentlyEditingLeftSpline() : modeller.CurrentlyEditingRightSpline();
    std::vector<Vector3> points;
    const Vector3 centre = game.CurrentResult()->GetWorldPlanePosition({});
    for (const Vector2 point : edge->Points())
        points.push_back(game.CurrentResult()->GetWorldPlanePosition(point * modeller.ModelingShape()->Scale()) -
                         centre);
    return points;
}

/// Along an edge from `from` to `to` (fractions of its length), `reach` times as far from the centre: a pull that
/// begins inside and sweeps along outside it, or a push that begins outside and sweeps along inside it.
void Stroke(Player& player, const Game& game, bool leftEdge, float from, float to, bool pull, float amount,
            float seconds) {
    const std::vector<Vector3> edge = EdgeInWorld(game, leftEdge);
    const Vector3 centre = game.CurrentResult()->GetWorldPlanePosition({});
    const auto at = [&](float along, float reach) {
        const float index = Clamp(along, 0.0f, 1.0f) * float(edge.size() - 1);
        const size_t i = size_t(index);
        const Vector3 point = LerpUnclamped(edge[i], edge[std::min(i + 1, edge.size() - 1)], index - float(i));
        return Spot(centre + point * reach);
    };
    const float start = pull ? 0.7f : 1.5f, depth = pull ? 1 + amount : 1 - amount;
    player.Press(at(from, start));
    player.Trace(seconds * 0.3f, [&](float t) { return at(from, LerpUnclamped(start, depth, t)); });
    player.Trace(seconds * 0.35f, [&](float t) { return at(LerpUnclamped(from, to, t * 0.5f), depth); });
    player.Shot(pull ? "pulling" : "pushing");
    player.Trace(seconds * 0.35f, [&](float t) { return at(LerpUnclamped(from, to, 0.5f + t * 0.5f), depth); });
    player.Release();
}

/// A drag along the front of the turntable, which turns it by one side.
void TurnTable(Player& player, const Game& game, bool right) {
    const Vector3 front = game.LazySusan()->Owner()->Position() + Vector3(0, 0.05f, -0.7f);
    const Vector3 side = front + Axis::Right * (right ? 0.45f : -0.45f);
    player.Drag(Spot(front), Spot(side), 0.3f);
}

void MouldCarefully(Player& player, Game& game) {
    // Belly out and a slimmer neck, on both edges: something of a pear or a heart from any side.
    for (const bool left : {true, false}) {
        Stroke(player, game, left, 0.15f, 0.45f, true, 0.12f, 0.9f);
        Stroke(player, game, left, 0.6f, 0.85f, false, 0.2f, 0.8f);
    }
}

void PlayModeling(Player& player, Ref<Game> game) {
    std::pair<int, int> done{-1, -1};
    for (;; player.Frame()) {
        const std::pair<int, int> round{game->CurrentStepIndex(), game->CurrentMultiStepIndex()};
        if (round == done || !game->IsModelling()) continue;
        done = round;
        if (player.IsSloppy()) {
            // One hasty swipe that digs deep into an edge, and done.
            Stroke(player, *game, player.random.Value() < 0.5f, 0.2f, 0.8f, false, 0.45f, 0.3f);
        } else {
            MouldCarefully(player, *game);
            player.Shot("moulded");
            if (game->LazySusan()->CanInteract()) {
                TurnTable(player, *game, true);
                player.WaitUntil([&] { return game->IsModelling(); });
                MouldCarefully(player, *game);
                player.Shot("other side");
            }
        }
        player.SlideToFinish();
    }
}

}

void AddModelingBot(Bots& bots) {
    bots.Add<Game>(&PlayModeling);
}

}
