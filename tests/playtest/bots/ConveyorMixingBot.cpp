#include "engine/physics/Rigidbody.h"
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingMiniGame.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/tins/MixingTin.h"
#include "tests/playtest/Bots.h"
#include "tests/playtest/Player.h"
#include "tests/playtest/bots/MixingBot.h"

namespace Corvane::Project {
namespace {

using Ingredient = Ref<MixingIngredientObject>;

/// Where the finger holds something over a tin, from the tin's middle, and where it waits above it first.
const Vector3 OverTin{0, 0.7f, 0}, AboveTin{0, 0.95f, 0};

struct Work {
    Player& player;
    const ConveyorBeltMixingMiniGame& game;
    Ref<MixingTin> tin;

    bool IsOnBelt() const { return tin && std::ranges::count(game.TinsOnBelt(), tin) > 0; }
    Vector3 Over(Vector3 offset) const {
        const Vector3 middle = tin ? tin->Owner()->Position() : Vector3();
        return {middle.x + offset.x, offset.y, 0};
    }

    /// Keeps the finger over the moving tin, `offset` from its middle, until `done` or the tin is gone.
    void Follow(Vector3 offset, FunctionRef<bool()> done, float limit) {
        for (float waited = 0; waited < limit && IsOnBelt() && !done(); waited += Player::FrameTime)
            player.Trace(Player::FrameTime, [&](float) { return Spot(Over(offset)); });
    }

    /// Carries it to the tin and uses it there, pouring it all out. Leaves the finger up.
    void Add(const Ingredient& ingredient, Vector3 offset = OverTin) {
        if (!IsOnBelt()) return;
        const bool pours = ingredient->IngredientConfig()->IsLiquid();
        player.Press(ingredient);
        player.Trace(0.35f, [&, from = player.FingerPosition()](float t) {
            return Spot(Lerp(from, Spot(Over(AboveTin)).pixels, t));
        });
        player.Trace(0.25f, [&](float t) { return Spot(Lerp(Over(AboveTin), Over(offset), t)); });
        if (pours) {
            Follow(offset, [] { return false; }, 1.2f);
            player.Shot("pouring");
            Follow(offset, [&] { return !ingredient || !ingredient->IsBeingHeld(); }, 6);
        } else {
            Follow(offset, [] { return false; }, 0.3f);
            player.Shot("dropping");
        }
        player.Release();
        if (!pours) player.Wait(0.3f);
    }

    void FollowRecipe(const MixingRecipe& recipe, const MixingResult& result) {
        for (int i = 0; i < std::ssize(recipe.RequiredItems()); ++i) {
            while (IsOnBelt() && !result.GetIngredientCompletionStatus(i))
                Add(FindOnShelf(player, recipe.RequiredItems()[i].ingredient));
        }
    }

    /// Pours the first thing on the list over the rim, forgets the rest, drops in one of the shelf's extras, which
    /// are not food, and pours the first thing again `refills` times.
    void MakeAMess(const MixingRecipe& recipe, int refills) {
        Add(FindOnShelf(player, recipe.RequiredItems().front().ingredient), OverTin + Vector3(-0.28f, 0, 0));
        const auto& pantry = game.Config()->InventoryRecipe().RequiredItems();
        Add(FindOnShelf(player, [&](const Ref<MixingIngredientBase>& item) {
            return std::ranges::count(pantry, item, &IngredientAmount::ingredient) == 0;
        }));
        for (int i = 0; i < refills; ++i) Add(FindOnShelf(player, recipe.RequiredItems().front().ingredient));
    }
};

/// The oldest tin on the belt of those from `layer` on.
Ref<MixingTin> NextTin(const ConveyorBeltMixingMiniGame& game, int layer) {
    for (const Ref<MixingTin>& tin : game.TinsOnBelt()) {
        if (game.LayerOf(tin) >= layer) return tin;
    }
    return nullptr;
}

void PlayConveyorMixing(Player& player, Ref<ConveyorBeltMixingMiniGame> game) {
    for (int next = 0; next < game->RecipeCount();) {
        player.Await("the next tin", [&] { return bool(NextTin(*game, next)); }, 60);
        Work work{player, *game, NextTin(*game, next)};
        const int layer = game->LayerOf(work.tin);
        player.Await("the tin to land",
                     [&] { return !work.IsOnBelt() || !work.tin->DynamicLiquidVolume()->Rigidbody()->isKinematic; });
        player.Shot("tin");
        if (player.IsSloppy())
            work.MakeAMess(game->RecipeOf(layer), layer == 1 ? 2 : 0);
        else
            work.FollowRecipe(game->RecipeOf(layer), *game->ResultOf(layer));
        player.Shot("mixed");
        next = layer + 1;
        // With nothing else to do, watch it bake.
        if (player.WaitUntil([&] { return !work.IsOnBelt() || NextTin(*game, next); }, 40) && !work.IsOnBelt()) {
            player.Wait(1.2f);
            player.Shot("baking");
        }
    }
}

}

void AddConveyorMixingBot(Bots& bots) {
    bots.Add<ConveyorBeltMixingMiniGame>(&PlayConveyorMixing);
}

}
