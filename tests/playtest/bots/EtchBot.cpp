#include "game/minigames/building/etch/EtchMiniGames.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

/// A point of the slab's face, in its drawing plane.
Spot OnSlab(const EtchBaseMiniGame& game, Vector2 local) {
    return game.Cutter()->CutTarget()->GetWorldPlanePosition(local);
}

/// One loop round `centre`, closing on itself a little past where it began. A sloppy hand wobbles, and may run off the
/// slab or lift too soon.
void DrawLoop(Player& player, const EtchBaseMiniGame& game, Vector2 centre, Vector2 radius, float turns) {
    const float wobble = player.IsSloppy() ? 0.25f : 0;
    const float phase = player.random.Range(0.0f, 6.28f);
    auto at = [&](float t) {
        const float angle = t * turns * 6.2832f;
        const float scale = 1 + wobble * std::sin(angle * 3 + phase);
        return OnSlab(game, centre + Vector2(std::cos(angle) * radius.x, std::sin(angle) * radius.y) * scale);
    };
    player.Press(at(0));
    player.Trace(player.IsSloppy() ? 0.5f : 1.1f, at);
    player.Shot("lasso");
    player.Release();
}

/// The pictured shape, as a careful hand follows it: a point of its outline at 0..1 round it, about 1 across.
Vector2 TargetOutline(const std::string& picture, float t) {
    const float angle = t * 6.2832f;
    if (picture == "EtchHeart") {
        const float s = std::sin(angle);
        return Vector2(16 * s * s * s,
                       13 * std::cos(angle) - 5 * std::cos(2 * angle) - 2 * std::cos(3 * angle) - std::cos(4 * angle)) /
               34.0f;
    }
    if (picture == "EtchStar") {
        // Five points, the first straight up.
        const float radius = 0.5f * (0.62f + 0.38f * std::cos(5 * (angle - 1.5708f)));
        return Vector2(std::cos(angle), std::sin(angle)) * radius;
    }
    return Vector2(std::cos(angle), std::sin(angle)) * 0.5f;
}

void AwaitCut(Player& player, const EtchBaseMiniGame& game) {
    player.Await("the slab", [&] { return game.IsReadyToCut(); }, 30);
}

/// Up to four loops, wide ones first so that the tower stands, then the slider; until a step ends by itself.
void StackOneSlab(Player& player, const Ref<EtchStackingMiniGame>& game) {
    const int step = game->CurrentStepIndex();
    const Vector2 area = game->CurrentStepConfig().cutArea;
    for (int cut = 0; cut < 4; ++cut) {
        // A tower that reached the lamp has ended the step.
        player.Await("the slab", [&] { return game->IsReadyToCut() || game->IsAdvancingStep(); }, 30);
        if (!game->IsReadyToCut()) return;
        const Vector2 radius = Vector2(area.x * (0.36f - 0.05f * float(cut)), area.y * 0.34f);
        const Vector2 centre = player.IsSloppy() ? Vector2(player.random.Range(-0.3f, 0.3f), 0.1f) : Vector2();
        DrawLoop(player, *game, centre, radius, player.IsSloppy() ? 1.0f : 1.12f);
        player.Await("the pieces to land", [&] { return !game->IsDropping() && !game->Cutter()->IsGenerating(); }, 30);
        player.Shot("tower");
    }
    if (game->CurrentStepIndex() == step && !game->IsAdvancingStep()) player.SlideToFinish();
}

void PlayEtchStacking(Player& player, Ref<EtchStackingMiniGame> game) {
    player.Watch(game);
    for (;;) {
        player.Await("a slab", [&] { return game->IsReadyToCut(); }, 60);
        StackOneSlab(player, game);
        player.Await("the next slab", [&] { return game->IsAdvancingStep(); }, 10);
    }
}

void PlayEtchCollecting(Player& player, Ref<EtchCollectingMiniGame> game) {
    player.Watch(game);
    for (;;) {
        AwaitCut(player, *game);
        const Vector2 area = game->CurrentStepConfig().cutArea;
        const auto& step = static_cast<const EtchCollectingStepConfig&>(game->CurrentStepConfig());
        if (player.IsSloppy()) {
            DrawLoop(player, *game, {}, area * 0.3f, 1.0f);
        } else {
            // Round the pictured shape once, and a little past the start so that the loop closes on itself.
            const std::string picture = step.targetShapeSprite.FileNameWithoutExtension();
            const float size = std::min(area.x, area.y) * 0.8f;
            const auto at = [&](float t) { return OnSlab(*game, TargetOutline(picture, t * 1.08f) * size); };
            player.Press(at(0));
            player.Trace(1.4f, at);
            player.Shot("lasso");
            player.Release();
        }
        player.Await("the piece to land", [&] { return !game->IsDropping() && !game->Cutter()->IsGenerating(); }, 30);
        player.Shot("collected");
        player.Await("the next slab", [&] { return game->IsAdvancingStep() || game->IsFinished(); }, 10);
    }
}

}

void AddEtchBot(Bots& bots) {
    bots.Add<EtchStackingMiniGame>(&PlayEtchStacking);
    bots.Add<EtchCollectingMiniGame>(&PlayEtchCollecting);
}

}
