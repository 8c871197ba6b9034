/*
 * Plays the mixing mini-game recipe by recipe until the game has no current one. PlayMixing waits
 * for the first ingredient to reach the shelf, then mixes a colour, makes a mess or follows the
 * list, and slides to finish. Ingredients are fetched with FindOnShelf and moved with Carry, which
 * keeps the finger down, so its caller has to release. The recipe says what to fetch, while the
 * mixing result or the colour of the liquid's surface says when there is enough.
 */
#include "tests/playtest/bots/MixingBot.h"
#include "engine/scene/Scene.h"
#include "game/minigames/mixing/grabbing/MixingGrabbableObject.h"
#include "game/minigames/mixing/grabbing/MixingObjectGrabber.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/ColorMixing.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/shelfgame/MixingIngredientsMiniGame.h"
#include "game/minigames/mixing/tins/MixingTin.h"
#include "game/minigames/mixing/use/IngredientUseBehaviour.h"
#include "tests/playtest/Bots.h"
#include "tests/playtest/Player.h"

namespace Corvane::Project {

/// Waits for one that stands on the shelf, unused.
Ref<MixingIngredientObject> FindOnShelf(Player& player, FunctionRef<bool(const Ref<MixingIngredientBase>&)> isWanted) {
    // Stays empty until a scan of the scene finds a match, which ends the wait. The scan doesn't
    // stop at the first match, so with several the last one found is returned.
    Ref<MixingIngredientObject> found;
    player.Await("an ingredient on the shelf", [&] {
        for (const Ref<MixingIngredientObject>& object : Scenes::FindComponents<MixingIngredientObject>()) {
            const bool isUsedUp = object->HasUseBehaviour() && object->UseBehaviour()->IsFinished();
            const bool isOnShelf = object->MixingGrabbableObject() && object->Owner()->Position().y > 0.9f;
            if (isOnShelf && !isUsedUp && isWanted(object->IngredientConfig())) found = object;
        }
        return bool(found);
    });
    return found;
}

// Matches by reference to the very same config, not by its kind or name.
Ref<MixingIngredientObject> FindOnShelf(Player& player, const Ref<MixingIngredientBase>& wanted) {
    return FindOnShelf(player, [&](const Ref<MixingIngredientBase>& item) { return item == wanted; });
}

namespace {

using Ingredient = Ref<MixingIngredientObject>;

/// Where the finger waits with something over the tin, and where it uses it.
const Vector3 AboveTin{0, 1.15f, 0}, OverTin{0, 0.68f, 0};

/// Leaves the finger down.
void Carry(Player& player, const Ingredient& ingredient, Vector3 to) {
    // Goes sideways at the height of AboveTin first and only then down, so the ingredient comes to
    // its place from above.
    player.Press(ingredient);
    player.MoveTo(Vector3(to.x, AboveTin.y, 0), 0.3f);
    player.MoveTo(to, 0.25f);
    player.Hold(0.1f);
}

// A solid falls when the finger lets go, so it is released and given 0.4 to land. A liquid pours
// while held, so the finger stays down until the game itself takes the container away.
void Add(Player& player, const Ingredient& ingredient, Vector3 at = OverTin) {
    const bool pours = ingredient->IngredientConfig()->IsLiquid();
    Carry(player, ingredient, at);
    if (!pours) player.Shot("dropping");
    if (pours) {
        player.Hold(1.5f);
        player.Shot("pouring");
        player.Await("the empty container to be thrown aside", [&] { return !ingredient->IsBeingHeld(); });
    }
    player.Release();
    if (!pours) player.Wait(0.4f);
}

void FollowRecipe(Player& player, const MixingRecipe& recipe, const MixingResult& result) {
    for (int i = 0; i < std::ssize(recipe.RequiredItems()); ++i) {
        // Asks the result again after each helping, so an item that needs three is fetched three
        // times and one already complete is skipped. The index has to be the same in the recipe's
        // list and in the result.
        while (!result.GetIngredientCompletionStatus(i))
            Add(player, FindOnShelf(player, recipe.RequiredItems()[i].ingredient));
    }
}

/// Pours the first thing on the list, half of it on the counter, forgets the rest, and adds something that is not food.
void MakeAMess(Player& player, const MixingRecipe& recipe, const MixingResult& result, int refills) {
    const Ingredient first = FindOnShelf(player, recipe.RequiredItems().front().ingredient);
    Carry(player, first, OverTin + Vector3(-0.75f, 0, 0));
    player.Hold(0.7f);
    player.MoveTo(OverTin, 0.8f);
    player.Shot("spilling");
    // Unlike the wait in Add, this one is bounded, and the finger is released whether or not the
    // container was thrown aside.
    player.WaitUntil([&] { return !first->IsBeingHeld(); }, 3);
    player.Release();
    for (int i = 0; i < refills; ++i) Add(player, FindOnShelf(player, recipe.RequiredItems().front().ingredient));
    // Picks a solid that the result doesn't require, so it can't count towards the recipe.
    Add(player, FindOnShelf(player, [&](const Ref<MixingIngredientBase>& item) {
            return !item->RecipeIngredient()->IsLiquid() && !result.IsIngredientRequired(item->RecipeIngredient());
        }));
}

/// Fills the icing with the formula's first colour, and then drips the others in until it looks right.
void MixColor(Player& player, const MixingRecipe& recipe, const LiquidSurface& surface) {
    // Reads the surface anew at each call, because the colour changes while the liquid drips. The
    // recipe sets how far off it may be.
    const auto isRight = [&] {
        return ColourDistance(Color32::From(surface.CurrentColor()), Color32::From(recipe.TargetColor())) <=
               recipe.ColorMixingCorrectMaxDistance();
    };
    for (const IngredientAmount& item : recipe.RequiredItems()) {
        Carry(player, FindOnShelf(player, item.ingredient), OverTin);
        // Pours until the colour is right or the time is up. The sloppy player's shorter limit,
        // 0.6 against 3.6, can leave the colour off.
        player.WaitUntil(isRight, player.IsSloppy() ? 0.6f : 3.6f);
        player.Shot("dripping");
        // Moves aside and up before letting go, so the container isn't released over the tin.
        player.MoveTo(Vector3(0.7f, 1.45f, 0), 0.25f);
        player.Hold(0.1f);
        player.Release();
    }
}

void PlayMixing(Player& player, Ref<MixingIngredientsMiniGame> game) {
    while (const Ref<const MixingRecipe> recipe = game->CurrentRecipe()) {
        // The result isn't needed: the call only holds the player back until the shelf is stocked.
        FindOnShelf(player, recipe->RequiredItems().front().ingredient);
        player.Wait(0.4f);
        player.Shot("shelf");
        if (recipe->UseColorMixingClipboard())
            MixColor(player, *recipe, *game->CurrentTin()->DynamicLiquidVolume()->Surface());
        else if (player.IsSloppy())
            MakeAMess(player, *recipe, *game->CurrentMixingResult(), game->CurrentProgress() == 1 ? 4 : 0);
        else
            FollowRecipe(player, *recipe, *game->CurrentMixingResult());
        player.Wait(0.3f);
        player.Shot("mixed");
        player.SlideToFinish();
        // Without this wait the loop would read the same recipe again and play the finished tin
        // twice.
        player.Await("the next tin", [&] { return game->CurrentRecipe() != recipe; });
    }
}

}

void AddMixingBot(Bots& bots) {
    bots.Add<MixingIngredientsMiniGame>(&PlayMixing);
}

}
