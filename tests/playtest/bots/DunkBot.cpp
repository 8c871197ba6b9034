#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/minigames/mixing/dunk/IngredientFallingBehaviour.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/tins/MixingTin.h"
#include "tests/playtest/Bots.h"
#include "tests/playtest/Player.h"

namespace Corvane::Project {
namespace {

using Flying = Ref<IngredientFallingBehaviour>;

/// Where a flying ingredient is easy to reach and the tin is not far: inside the screen, above the finger's floor.
bool IsWithinReach(const Flying& flying, float tinX) {
    const Vector3 position = flying->Owner()->Position();
    return std::abs(position.x - tinX) < 0.75f && position.y > 0.8f && position.y < 1.9f;
}

/// What was batted towards the tin lately, and when. A yolk or a splash takes a moment to be counted.
struct OnTheirWay {
    std::vector<std::pair<Ref<MixingIngredientBase>, float>> swipes;

    int Count(const Ref<MixingIngredientBase>& item) const {
        return int(std::ranges::count_if(
            swipes, [&](const auto& swipe) { return swipe.first == item && Time::Now() - swipe.second < 2.5f; }));
    }
};

/// How many of that item the recipe still lacks, less those already on their way.
int StillWanted(const MixingDunkMiniGame& game, const OnTheirWay& sent, const Ref<MixingIngredientBase>& item) {
    const MixingDunkRecipe& recipe = *game.CurrentRecipe();
    const MixingResult& result = *game.CurrentMixingResult();
    int wanted = 0;
    for (int i = 0; i < std::ssize(recipe.RequiredItems()); ++i) {
        if (recipe.RequiredItems()[size_t(i)].ingredient == item)
            wanted += std::max(0, recipe.RequiredItems()[size_t(i)].requiredAmount - result.GetIngredientAmount(i));
    }
    return wanted - sent.Count(item);
}

/// The first unswiped ingredient within reach that passes the test. A careful player waits until it is clear of the
/// others, so as not to bat those in too.
Flying FindFlying(const MixingDunkMiniGame& game, bool alone,
                  FunctionRef<bool(const Ref<MixingIngredientBase>&)> isWanted) {
    const Vector3 tin = game.CurrentTin()->Owner()->Position();
    const std::vector<Flying> all = Scenes::FindComponents<IngredientFallingBehaviour>();
    // Nothing else near the stroke, nor on the way down to the tin.
    const auto isAlone = [&](const Flying& flying) {
        const Vector3 from = flying->Owner()->Position(), way = Normalized(tin - from);
        return std::ranges::none_of(all, [&](const Flying& other) {
            const Vector3 offset = other->Owner()->Position() - (from - way * 0.4f);
            const float along = Clamp(Dot(offset, way), 0, Distance(tin, from) + 0.4f);
            return other != flying && Distance(offset, way * along) < 0.45f;
        });
    };
    for (const Flying& flying : all) {
        if (!flying->IsSwiped() && IsWithinReach(flying, tin.x) &&
            isWanted(flying->IngredientObject()->IngredientConfig()) && (!alone || isAlone(flying)))
            return flying;
    }
    return nullptr;
}

/// A quick stroke through it, from behind it towards the middle of the tin.
void Swipe(Player& player, const MixingDunkMiniGame& game, const Flying& flying, float aim) {
    const Vector3 tin = game.CurrentTin()->Owner()->Position() + Vector3(aim, 0.25f, 0);
    const Vector3 start = flying->Owner()->Position();
    const Vector3 way = Normalized(tin - start);
    player.Press(start - way * 0.4f);
    player.Trace(0.15f, [&](float t) {
        const Vector3 at = flying ? flying->Owner()->Position() : start;
        return Spot(at + way * (-0.4f + 0.75f * t));
    });
    player.Release();
}

void FollowRecipe(Player& player, Ref<MixingDunkMiniGame> game) {
    const Ref<MixingResult> result = game->CurrentMixingResult();
    OnTheirWay sent;
    while (!result->CompletedAllIngredients()) {
        const Flying flying =
            FindFlying(*game, true, [&](const auto& item) { return StillWanted(*game, sent, item) > 0; });
        if (!flying) {
            player.Frame();
            continue;
        }
        sent.swipes.emplace_back(flying->IngredientObject()->IngredientConfig(), Time::Now());
        Swipe(player, *game, flying, 0);
        player.Shot("dunking");
        player.Wait(0.2f);
        player.Shot("landing");
    }
}

/// Bats whatever comes along, the unwanted sooner than the wanted, until the tin is a mess.
void MakeAMess(Player& player, Ref<MixingDunkMiniGame> game, int strokes) {
    const MixingDunkRecipe& recipe = *game->CurrentRecipe();
    const auto isUnwanted = [&](const Ref<MixingIngredientBase>& item) {
        return std::ranges::none_of(recipe.RequiredItems(),
                                    [&](const IngredientAmount& line) { return line.ingredient == item; });
    };
    for (int i = 0; i < strokes; ++i) {
        Flying flying;
        const float since = Time::Now();
        player.Await("something to bat", [&] {
            flying = FindFlying(*game, false, isUnwanted);
            const bool anything = i % 3 == 2 || Time::Now() - since > 3;
            if (!flying && anything) flying = FindFlying(*game, false, [](const auto&) { return true; });
            return bool(flying);
        });
        Swipe(player, *game, flying, player.random.Range(-0.35f, 0.35f));
        player.Wait(0.3f);
    }
    player.Wait(1);
}

void PlayDunk(Player& player, Ref<MixingDunkMiniGame> game) {
    while (const Ref<const MixingDunkRecipe> recipe = game->CurrentRecipe()) {
        player.Await("the tin",
                     [&] { return game->CurrentTin() && game->CurrentTin()->Owner()->Position().x > -0.05f; });
        if (player.IsSloppy())
            MakeAMess(player, game, 7);
        else
            FollowRecipe(player, game);
        player.Wait(0.5f);
        player.Shot("mixed");
        player.SlideToFinish();
        player.Await("the next tin", [&] { return game->CurrentRecipe() != recipe; });
    }
}

}

void AddDunkBot(Bots& bots) {
    bots.Add<MixingDunkMiniGame>(&PlayDunk);
}

}
