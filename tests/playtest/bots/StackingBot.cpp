#include "game/minigames/building/stacking/StackingCakesMiniGame.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

using Game = StackingCakesMiniGame;

/// The careful player taps as the layer passes over the stack; the sloppy one, every other time, at the end of its
/// swing.
void Drop(Player& player, Ref<Game> game) {
    const Ref<StackingLayer> layer = game->CurrentLayer();
    const float reach = layer->LayerConfig().dropConfig->movementWiggleOffset;
    const float aim = !player.IsSloppy() ? 0 : reach * (game->CurrentLayerIndex() % 2 == 1 ? 0.97f : -0.25f);
    player.Shot("aiming");
    float previous = layer->Owner()->LocalPosition().x;
    // A person who watches the layer swing learns its beat and taps ahead of it, by about the time a finger takes;
    // the finger's own lag then scatters the drop about the mark. The tap arrives a frame later in any case.
    const float ahead = player.IsHand() ? Player::MeanReaction / Player::FrameTime : 0;
    const auto isThere = [&] {
        const float now = layer->Owner()->LocalPosition().x, step = now - std::exchange(previous, now);
        return step != 0 && std::abs(now + step * (1 + ahead) - aim) <= std::max(std::abs(step) * 0.6f, 0.004f);
    };
    player.WaitUntil(isThere, 6);
    player.Tap(Spot::OnScreen({0.5f, 0.2f}));
    player.Wait(0.45f);
    player.Shot("dropped");
}

void Spread(Player& player, Ref<Game> game) {
    const Ref<StackingButterCreamLayer> surface = game->CurrentLayer()->ButterCreamLayer();
    const float half = surface->GetCollider()->size.x / 2;
    const auto at = [&](float x, float z) {
        return Spot(surface->Owner()->TransformPoint({x * half, surface->ColliderHeight() / 2, z * half}));
    };
    player.Wait(0.6f);
    player.Press(at(0, 0));
    const bool isSloppy = player.IsSloppy();
    player.Trace(isSloppy ? 0.4f : 1.2f, [&](float t) {
        const float angle = t * (isSloppy ? 2 : 9), radius = t * 0.7f;
        return at(std::cos(angle) * radius, std::sin(angle) * radius);
    });
    player.Shot("spreading");
    if (!isSloppy) {
        for (const Vector2 corner : {Vector2(-1, 1), Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
            player.MoveTo(at(corner.x * 0.72f, corner.y * 0.72f), 0.22f);
    }
    player.Release();
}

void PlayStacking(Player& player, Ref<Game> game) {
    for (;; player.Frame()) {
        if (game->CurrentGameStep() == Game::GameStep::ButterCream)
            Spread(player, game);
        else if (game->DropController()->State() == StackingDropController::DropState::Aiming)
            Drop(player, game);
    }
}

}

void AddStackingBot(Bots& bots) {
    bots.Add<Game>(&PlayStacking);
}

}
