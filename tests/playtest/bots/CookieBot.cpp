/*
 * Plays the cookie game one step at a time, as steps become ready for shaping or icing. Shaping
 * drags across the cookie's outline, read afresh for each stroke; icing traces spirals over the
 * top of its collider. Careful and sloppy players share these gestures and differ in their number,
 * depth and speed. Each step ends with the slide to finish.
 */
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/minigames/decorating/cookie/CookieDecorationMiniGame.h"
#include "game/minigames/painting/brushes/ModelPainter.h"
#include "game/minigames/painting/brushes/ModelPainterBrushSelector.h"
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

using Game = CookieDecorationMiniGame;

/// The outline's points in the world, as the stroke finds them.
std::vector<Vector3> OutlineInWorld(const Game& game) {
    const SplineModeler2D& modeller = *game.SplineModeler();
    std::vector<Vector3> points;
    // Points are scaled by the shape before they are placed on the target's plane, so they match
    // the size in the world.
    for (const Vector2 point : modeller.EditableRingSpline()->Points())
        points.push_back(game.CurrentResultTarget()->GetWorldPlanePosition(point * modeller.ModelingShape()->Scale()));
    return points;
}

/// Along the outline from `from` to `to` (fractions of the way round), `reach` times as far from the centre: a pull
/// begins inside and sweeps outside, a push begins outside and sweeps inside.
void Stroke(Player& player, const Game& game, float from, float to, bool pull, float amount, float seconds) {
    // Taken once per stroke, so the path keeps to the outline as it was at the press, while the
    // next stroke sees what this one changed.
    const std::vector<Vector3> outline = OutlineInWorld(game);
    const Vector3 centre = game.CurrentResultTarget()->GetWorldPlanePosition({});
    const auto at = [&](float along, float reach) {
        // Wrapping lets a stroke cross the start of the ring: -0.03 becomes 0.97, which is index
        // 97 of 100 points. The modulo on the next point closes the ring from last to first. The
        // outline must not be empty, as its size is the divisor.
        const float index = Repeat(along, 1.0f) * float(outline.size());
        const size_t i = size_t(index) % outline.size();
        const Vector3 point = LerpUnclamped(outline[i], outline[(i + 1) % outline.size()], index - std::floor(index));
        return Spot(centre + (point - centre) * reach);
    };
    // Reach 1 is the outline itself: a pull of 0.05 sweeps at 1.05, a push of 0.1 at 0.9.
    const float start = pull ? 0.6f : 1.5f, depth = pull ? 1 + amount : 1 - amount;
    player.Press(at(from, start));
    player.Trace(seconds * 0.3f, [&](float t) { return at(from, LerpUnclamped(start, depth, t)); });
    // The sweep is split in two at its midpoint so that the shot between them catches the finger
    // still down.
    player.Trace(seconds * 0.35f, [&](float t) { return at(LerpUnclamped(from, to, t * 0.5f), depth); });
    player.Shot(pull ? "pulling" : "pushing");
    player.Trace(seconds * 0.35f, [&](float t) { return at(LerpUnclamped(from, to, 0.5f + t * 0.5f), depth); });
    player.Release();
}

// Taps the first pot with this channel; if none has it, nothing is tapped.
void PickPot(Player& player, int channel) {
    for (const auto& pot : Scenes::FindComponents<ModelPainterBrushSelector>()) {
        if (int(pot->BrushChannel()) != channel) continue;
        player.Tap(pot->GetComponent<Collider>()->WorldBounds().center);
        return;
    }
}

/// A spiral over the cookie's top, from its rim inwards.
void IceSpiral(Player& player, const Game& game, float from, float to, float turns, float seconds) {
    const auto collider = game.CurrentResultTarget()->Owner()->GetComponentInChildren<Collider>();
    if (!collider) return;
    const Bounds bounds = collider->WorldBounds();
    // Half the shorter side keeps the circle within the bounds. `from` and `to` are fractions of
    // this radius: 0.9 to 0.55 over three turns sets the rings about 0.12 of it apart.
    const float radius = std::min(bounds.size.x, bounds.size.z) / 2;
    const auto onTop = [&](float t) {
        const float angle = t * turns * 2 * Pi, reach = radius * Lerp(from, to, t);
        return Spot(Vector3(bounds.center.x + std::cos(angle) * reach, bounds.Max().y,
                            bounds.center.z + std::sin(angle) * reach));
    };
    player.Press(onTop(0));
    player.Trace(seconds, onTop);
    player.Release();
}

void PlayCookie(Player& player, Ref<Game> game) {
    int done = -1;
    for (;; player.Frame()) {
        // Skipping still advances a frame through the loop header. Recording the index before
        // playing keeps a step from being played twice while the game has yet to move on.
        if (game->CurrentStepIndex() == done || !(game->IsShaping() || game->IsIcing())) continue;
        done = game->CurrentStepIndex();
        if (game->IsShaping()) {
            if (player.IsSloppy()) {
                // One hasty swipe that digs deep into one side.
                Stroke(player, *game, player.random.Value(), player.random.Value() + 0.3f, false, 0.4f, 0.3f);
            } else {
                // Every other point pulled out and the ones between pushed in: a sharper star.
                for (int point = 0; point < 5; ++point) {
                    // For point 1, `at` is 0.2: the pull covers 0.17 to 0.23 and the push 0.27 to
                    // 0.33, centred halfway to the next point at 0.4.
                    const float at = float(point) / 5;
                    Stroke(player, *game, at - 0.03f, at + 0.03f, true, 0.05f, 0.5f);
                    Stroke(player, *game, at + 0.07f, at + 0.13f, false, 0.1f, 0.5f);
                }
                player.Shot("shaped");
            }
        } else {
            if (player.IsSloppy()) {
                IceSpiral(player, *game, 0.3f, 0.1f, 1, 0.4f);
            } else {
                // The second spiral starts at 0.5, inside the 0.55 where the first one stops, so
                // the two paths don't cross.
                PickPot(player, 0);
                IceSpiral(player, *game, 0.9f, 0.55f, 3, 1.6f);
                PickPot(player, 2);
                IceSpiral(player, *game, 0.5f, 0.05f, 3, 1.2f);
                player.Shot("iced");
            }
        }
        player.SlideToFinish();
    }
}

}

void AddCookieBot(Bots& bots) {
    bots.Add<Game>(&PlayCookie);
}

}
