/*
 * Keeps the latest dunk recipe and announces it along with its result. A window bound late starts
 * from the kept recipe.
 */
#include "game/minigames/mixing/dunk/MixingDunkMiniGameWindow.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void MixingDunkUIContext::SetRecipe(const Ref<const MixingDunkRecipe>& recipe, Ref<MixingResult> result) {
    // Stored before the announcement, so that a listener that asks for `DunkRecipe()` already gets
    // the new one.
    dunkRecipe = recipe;
    AnnounceRecipe(recipe, std::move(result), RecipeChangedEvent);
}

void MixingDunkMiniGameWindow::Reflect(TypeBuilder<MixingDunkMiniGameWindow>& type) {
    type.Base<MixingMiniGameWindowCore>();
}

void MixingDunkMiniGameWindow::OnBound() {
    // Shown after the recipe was set, it catches up with it.
    FollowRecipes(*uiData, uiData->RecipeChangedEvent, uiData->DunkRecipe());
}

}
