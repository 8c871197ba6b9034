#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/painting/brushes/ModelPainterBrushSelector.h"
#include "game/minigames/painting/stencil/StencilPaintingMiniGame.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

using Game = StencilPaintingMiniGame;

/// A point on the front of the layer's side: `turn` degrees round from the front, `up` of its height.
Vector3 OnSide(const Ref<Game>& game, float turn, float up) {
    const Ref<SceneObject> layer = game->CurrentLayer()->GetSceneObject();
    // The sheet is a copy of its sponge, a little larger, whatever the sponge's shape.
    const auto slot = layer->GetComponent<ShapeCuttingSlotManager>()->GetSlot<StencilPaintingStencilSlot>(
        ShapeCuttingSlotTarget::SpecialSlot1);
    const Ref<SceneObject> sheet = slot->Container();
    const Bounds bounds = sheet->GetComponent<MeshRenderer>()->mesh->LocalBounds();
    const Vector3 scale = sheet->LocalScale();
    const float radius = bounds.Extents().x * scale.x, bottom = bounds.Min().y * scale.y;
    const float height = bounds.size.y * scale.y, angle = turn * Pi / 180;
    return layer->Position() + Vector3(std::sin(angle) * radius, bottom + up * height, -std::cos(angle) * radius);
}

/// The careful player cuts three round holes and paints over each with a steady hand; the sloppy one slashes once and
/// dabs.
void Cut(Player& player, Ref<Game> game) {
    if (player.IsSloppy()) {
        player.Press(OnSide(game, -40, 0.3f));
        player.Trace(
            0.4f, [&](float t) { return Spot(OnSide(game, -40 + 80 * t, 0.3f + 0.4f * std::abs(std::sin(t * 9)))); });
    } else {
        for (const float turn : {-28.0f, 0.0f, 28.0f}) {
            player.Press(OnSide(game, turn + 9, 0.5f));
            player.Trace(1.0f, [&](float t) {
                const float around = t * 2 * Pi;
                return Spot(OnSide(game, turn + 9 * std::cos(around), 0.5f + 0.22f * std::sin(around)));
            });
            player.Release();
        }
    }
    player.Shot("cut");
    player.Release();
}

/// A second painting step takes the second pot.
void ChoosePot(Player& player, BrushChannel channel) {
    for (const auto& pot : Scenes::FindComponents<ModelPainterBrushSelector>()) {
        if (pot->Owner()->ActiveInHierarchy() && pot->BrushChannel() == channel) return player.Tap(Spot(pot->Owner()));
    }
}

void Paint(Player& player, Ref<Game> game, bool again) {
    player.Shot(again ? "lifted" : "to-paint");
    if (again) ChoosePot(player, BrushChannel::Color2);
    const int passes = player.IsSloppy() ? 1 : 4;
    for (int pass = 0; pass < passes; ++pass) {
        const float up = 0.35f + 0.1f * float(pass % 3);
        player.Press(OnSide(game, -45, up));
        player.Trace(player.IsSloppy() ? 0.3f : 1.4f, [&](float t) { return Spot(OnSide(game, -45 + 90 * t, up)); });
        player.Release();
    }
    player.Shot("painted");
}

void PlayStencil(Player& player, Ref<Game> game) {
    bool painted = false;
    for (int done = -1;; player.Frame()) {
        if (!game->IsInStep() || game->CurrentStepIndex() == done) continue;
        player.Wait(0.8f);
        done = game->CurrentStepIndex();
        if (game->CurrentStepConfig()->StepType() == StencilPaintingStepType::Painting)
            Paint(player, game, std::exchange(painted, true));
        else
            Cut(player, game);
        player.SlideToFinish();
    }
}

}

void AddStencilBot(Bots& bots) {
    bots.Add<Game>(&PlayStencil);
}

}
