#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/minigames/mixing/distribution/CuttingController.h"
#include "game/minigames/mixing/distribution/DistributionMiniGame.h"
#include "game/minigames/mixing/distribution/DistributionSpawner.h"
#include "game/minigames/mixing/distribution/IngredientPart.h"
#include "game/minigames/mixing/distribution/Knife.h"
#include "game/minigames/mixing/distribution/Mixer.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

using Game = IngredientDistributionMiniGame;
using Part = Ref<IngredientPart>;

/// The length that a careful player doesn't bother about, since no knife cuts a sliver that thin.
constexpr float Slack = IngredientCuttingController::SHORTEST_PIECE;

Bounds BoundsOf(const Part& part) {
    return part->Visual()->GetComponent<BoxCollider>()->WorldBounds();
}

/// On the board, not held and not on its way into a mixer.
std::vector<Part> LyingParts(const Ref<Game>& game) {
    std::vector<Part> lying;
    for (const Part& part : game->Spawner()->IngredientParts()) {
        const auto& body = part->InteractiveObject()->Rigidbody();
        if (!body->isKinematic && part->Owner()->LocalScale().x > 0.99f) lying.push_back(part);
    }
    return lying;
}

/// Until everything has landed and come to rest.
void AwaitStillness(Player& player, const Ref<Game>& game) {
    player.WaitUntil(
        [&] {
            return std::ranges::all_of(LyingParts(game), [](const Part& part) {
                return part->Owner()->Position().y < 0.8f &&
                       Length(part->InteractiveObject()->Rigidbody()->Velocity()) < 0.05f;
            });
        },
        4);
    player.Wait(0.1f);
}

/// Takes the knife, brings it over the part well above everything, and goes down through the part until it falls
/// apart or the knife is below it.
void CutAt(Player& player, const Ref<Game>& game, const Part& part, float fraction) {
    const Bounds bounds = BoundsOf(part);
    // The knife first meets the bar at its top back edge, and a cut is measured down to a hundredth, so it aims there,
    // a little past the mark.
    const float x = Lerp(bounds.Min().x, bounds.Max().x, fraction + 0.004f), front = bounds.Max().z;
    const Ref<SceneObject> knife = game->CuttingController()->GetKnife()->Owner();
    player.Press(knife->TransformPoint({0.03f, 0.3f, 0}));
    player.MoveTo(Vector3(knife->Position().x, 1.1f, front), 0.25f);
    player.MoveTo(Vector3(x, 1.1f, front), 0.3f);
    player.MoveTo(Vector3(x, bounds.Max().y + 0.05f, front), 0.15f);
    // Seen from above, the bar hides what lies below its back edge, so the finger goes on well below it.
    for (float y = bounds.Max().y + 0.05f; part && y > bounds.Min().y - 0.4f; y -= 0.012f)
        player.MoveTo(Vector3(x, y, front), Player::FrameTime);
    player.Shot("cutting");
    player.Release();
    player.Wait(0.25f);
}

void Feed(Player& player, const Part& part, const Ref<Mixer>& mixer) {
    player.Press(part->Owner());
    player.MoveTo(mixer->Owner()->TransformPoint({0, 0.45f, 0}), 0.35f);
    player.Hold(0.1f);
    player.Shot("feeding");
    player.Release();
    player.Wait(0.3f);
}

/// The highest part that still has a spoiled stretch's edge inside it, and where.
std::optional<std::pair<Part, float>> NextSpoiledEdge(const std::vector<Part>& parts) {
    std::optional<std::pair<Part, float>> found;
    float highest = -Infinity;
    for (const Part& part : parts) {
        for (const BadPart& bad : part->BadParts()) {
            for (const float edge : {bad.Start(), bad.End()}) {
                const float fraction = edge / part->Length();
                if (edge < Slack || part->Length() - edge < Slack || BoundsOf(part).Max().y <= highest) continue;
                highest = BoundsOf(part).Max().y;
                found = {part, fraction};
            }
        }
    }
    return found;
}

/// Cuts the spoiled stretches off, then feeds each mixer the good pieces that make up its share, cutting the last to
/// size. A piece that the knife can't reach, under another, is passed over.
void PlayCarefully(Player& player, const Ref<Game>& game) {
    AwaitStillness(player, game);
    player.Shot("bars");
    std::vector<Part> missed;
    const auto reachable = [&] {
        std::vector<Part> parts = LyingParts(game);
        std::erase_if(parts, [&](const Part& part) { return std::ranges::count(missed, part) > 1; });
        return parts;
    };
    const auto cut = [&](const Part& part, float fraction) {
        CutAt(player, game, part, fraction);
        if (part) missed.push_back(part);
        AwaitStillness(player, game);
    };
    while (const auto edge = NextSpoiledEdge(reachable())) cut(edge->first, edge->second);
    for (const Ref<Mixer>& mixer : game->Spawner()->Mixers()) {
        for (int tries = 0; tries < 12 && mixer->RequiredFill() - mixer->CurrentFill() > Slack; ++tries) {
            const float need = mixer->RequiredFill() - mixer->CurrentFill();
            // The piece that fits, else the largest that goes in whole, else the shortest that can be cut to size.
            Part fits, whole, larger;
            for (const Part& part : reachable()) {
                if (part->BadPartsLength() > Slack) continue;
                const float length = part->Length();
                if (part->IsMixable() && std::abs(length - need) < Slack) fits = part;
                if (part->IsMixable() && length < need && (!whole || length > whole->Length())) whole = part;
                if (length > need && (!larger || length < larger->Length())) larger = part;
            }
            if (fits || whole)
                Feed(player, fits ? fits : whole, mixer);
            else if (larger)
                cut(larger, need / larger->Length());
            else
                break;
        }
    }
}

/// Chops wherever, and stuffs whatever it gets into the first mixer, leaving the last one short.
void PlaySloppily(Player& player, const Ref<Game>& game) {
    AwaitStillness(player, game);
    const std::vector<Part> bars = LyingParts(game);
    for (const Part& bar : bars) {
        if (bar) CutAt(player, game, bar, 0.5f);
    }
    AwaitStillness(player, game);
    const auto& mixers = game->Spawner()->Mixers();
    int fed = 0;
    for (const Part& part : LyingParts(game)) {
        if (!part->IsMixable()) continue;
        Feed(player, part, mixers[fed++ % 3 == 2 && mixers.size() > 1 ? 1 : 0]);
    }
}

void PlayDistribution(Player& player, Ref<Game> game) {
    for (;;) {
        player.Await("the bars of a step", [&] { return game->IsStepSpawned(); });
        const int step = game->CurrentStepIndex();
        if (player.IsSloppy())
            PlaySloppily(player, game);
        else
            PlayCarefully(player, game);
        player.Shot("shared");
        player.SlideToFinish();
        player.Await("the next step", [&] { return game->CurrentStepIndex() != step; });
    }
}

}

void AddDistributionBot(Bots& bots) {
    bots.Add<IngredientDistributionMiniGame>(&PlayDistribution);
}

}
