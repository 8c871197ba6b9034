#include "engine/render/Sprite.h"
#include "game/minigames/decorating/fondant/FondantDecorationMiniGame.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

using Game = FondantDecorationMiniGame;
using Path = std::vector<Vector2>;

/// The shapes on the clipboard, as lines across the sheet in its own units from the bottom left. A line that starts and
/// ends off the sheet cuts it in two.
Path GuideOf(const Ref<Sprite>& shape) {
    const std::string name = shape ? shape->AssetName() : "";
    Path path;
    if (name == "FondantStar") {
        // The drawing's points, 240 to a side and from the top.
        const std::array<Vector2, 10> star{Vector2(120, 30), {146, 92}, {212, 96}, {161, 138}, {178, 202},
                                           {120, 166},       {62, 202}, {79, 138}, {28, 96},   {94, 92}};
        for (int i = 0; i <= 10; ++i) path.push_back({star[size_t(i % 10)].x / 240, 1 - star[size_t(i % 10)].y / 240});
        return path;
    }
    const bool zigzag = name == "FondantZigzag";
    for (int i = 0; i <= 48; ++i) {
        const float x = -0.04f + 1.08f * float(i) / 48;
        const float wave = zigzag ? std::abs(std::fmod(x * 6.6f + 10, 2.0f) - 1) : std::abs(std::sin(x * 8 * Pi));
        path.push_back({x, (zigzag ? 0.54f : 0.5f) + (zigzag ? 0.17f : 0.14f) * wave});
    }
    return path;
}

/// The careful player follows the guide at a steady hand; the sloppy one slashes low across the sheet in a hurry.
void Cut(Player& player, Ref<Game> game) {
    const Ref<ShapeCuttingDrawAreaUI> sheet = game->DrawArea();
    Path path = GuideOf(game->CurrentStepConfig()->GetShapeCuttingStepConfig().PreviewImage());
    if (player.IsSloppy()) {
        const float tilt = player.random.Range(-0.1f, 0.1f);
        path = {{-0.05f, 0.3f + tilt}, {0.45f, 0.12f}, {1.05f, 0.32f - tilt}};
    }
    const auto at = [&](Vector2 point) { return Spot(sheet->ScreenPointOf(point)); };
    player.Press(at(path.front()));
    const float seconds = player.IsSloppy() ? 0.5f : 3.2f;
    player.Trace(seconds, [&](float t) {
        const float along = t * float(path.size() - 1);
        const size_t from = std::min(size_t(along), path.size() - 2);
        return at(Lerp(path[from], path[from + 1], along - float(from)));
    });
    player.Shot("cutting");
    player.Release();
    player.Wait(0.3f);
}

void PlayFondant(Player& player, Ref<Game> game) {
    for (int done = -1;; player.Frame()) {
        if (!game->IsCutting() || game->CurrentStepIndex() == done) continue;
        player.Wait(1.1f);
        Cut(player, game);
        done = game->CurrentStepIndex();
        player.Shot("dressed");
        player.SlideToFinish();
    }
}

}

void AddFondantBot(Bots& bots) {
    bots.Add<Game>(&PlayFondant);
}

}
