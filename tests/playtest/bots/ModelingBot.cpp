#include "game/minigames/shaping/modelling/ModelingLazySusan.h"
#include "game/minigames/shaping/modelling/ModelingMiniGame.h"
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

using Game = ModelingMiniGame;

/// A point of an edge of the silhouette now seen, scaled out from the shape's centre by `reach`.
Spot EdgePoint(const Game& game, bool leftEdge, float along, float reach) {
    const SplineModeler3D& modeller = *game.SplineModeler();
    const auto& edge = leftEdge ? modeller.CurrentlyEditingLeftSpline() : modeller.CurrentlyEditingRightSpline();
    const auto& points = edge->Points();
    const Vector2 point = points[size_t(Clamp(int(along * float(points.size() - 1)), 0, int(points.size()) - 1))];
    return Spot(game.CurrentResult()->GetWorldPlanePosition(point * modeller.ModelingShape()->Scale() * reach));
}

/// Pulls from inside the edge out past it, or pushes from outside in.
void Stroke(Player& player, const Game& game, bool leftEdge, float along, bool pull, float amount, float seconds) {
    const float from = pull ? 0.75f : 1.45f, to = pull ? 1 + amount : 1 - amount;
    player.Press(EdgePoint(game, leftEdge, along, from));
    player.Trace(seconds, [&](float t) { return EdgePoint(game, leftEdge, along, LerpUnclamped(from, to, t)); });
    player.Release();
}

/// A drag along the front of the turntable, which turns it by one side.
void TurnTable(Player& player, const Game& game, bool right) {
    const Vector3 front = game.LazySusan()->Owner()->Position() + Vector3(0, 0.05f, -0.7f);
    const Vector3 side = front + Axis::Right * (right ? 0.45f : -0.45f);
    player.Drag(Spot(front), Spot(side), 0.3f);
}

void MouldCarefully(Player& player, Game& game) {
    // Waist in, belly out, and a narrower top: something of a pear or a heart from any side.
    Stroke(player, game, true, 0.3f, true, 0.18f, 0.5f);
    Stroke(player, game, false, 0.3f, true, 0.18f, 0.5f);
    Stroke(player, game, true, 0.7f, false, 0.3f, 0.5f);
    Stroke(player, game, false, 0.72f, false, 0.3f, 0.5f);
}

void PlayModeling(Player& player, Ref<Game> game) {
    std::pair<int, int> done{-1, -1};
    for (;; player.Frame()) {
        const std::pair<int, int> round{game->CurrentStepIndex(), game->CurrentMultiStepIndex()};
        if (round == done || !game->IsModelling()) continue;
        done = round;
        if (player.IsSloppy()) {
            // One wild swipe across the middle, and done.
            Stroke(player, *game, player.random.Value() < 0.5f, 0.5f, true, 0.5f, 0.25f);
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
