/*
 * Connects the shelf game's window to its context: `SetRecipe` announces a recipe through
 * `RecipeChangedEvent`, and the window, once bound, follows that same event, beginning with an
 * empty recipe.
 */
#include "game/minigames/mixing/shelfgame/MixingMiniGameWindow.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void MixingMiniGameUIContext::SetRecipe(const Ref<const MixingRecipe>& recipe, Ref<MixingResult> result) {
    AnnounceRecipe(recipe, std::move(result), RecipeChangedEvent);
}

void MixingMiniGameWindow::Reflect(TypeBuilder<MixingMiniGameWindow>& type) {
    type.Base<MixingMiniGameWindowCore>();
}

void MixingMiniGameWindow::OnBound() {
    FollowRecipes(*uiData, uiData->RecipeChangedEvent, Ref<const MixingRecipe>());
}

}
