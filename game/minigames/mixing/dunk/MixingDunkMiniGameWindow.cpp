#include "game/minigames/mixing/dunk/MixingDunkMiniGameWindow.h"

#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/hud/clipboard/ColorMixingClipboardPopulator.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {

void MixingDunkUIContext::SetRecipe(const Ref<const MixingDunkRecipe>& recipe, Ref<MixingResult> result) {
    currentRecipe = recipe;
    dunkRecipe = recipe;
    mixingResult = std::move(result);
    if (recipe->UseTextReference())
        ReferenceTextChangedEvent.Dispatch(recipe->TextReferenceTerm().key);
    else
        RecipeChangedEvent.Dispatch(recipe);
    TriggerRecipeStateUpdated();
}

void MixingDunkMiniGameWindow::Reflect(TypeBuilder<MixingDunkMiniGameWindow>& type) {
    type.Base<MixingMiniGameWindowCore>()
        .Field("thinItemVisualizer", &MixingDunkMiniGameWindow::thinItemVisualizer)
        .Required();
    type.Field("colorMixingClipboardPopulator", &MixingDunkMiniGameWindow::colorMixingClipboardPopulator).Required();
}

void MixingDunkMiniGameWindow::OnBound() {
    uiData->RecipeChangedEvent += {binding, [this](Ref<const MixingDunkRecipe> recipe) { OnRecipeChanged(*recipe); }};
    uiData->ReferenceTextChangedEvent +=
        {binding, [this](std::string term) { OnReferenceTextChanged(std::move(term)); }};
    // Shown after the recipe was set, it catches up with it.
    if (const auto& recipe = uiData->DunkRecipe()) {
        if (recipe->UseTextReference())
            OnReferenceTextChanged(recipe->TextReferenceTerm().key);
        else
            OnRecipeChanged(*recipe);
    }
}

void MixingDunkMiniGameWindow::OnRecipeChanged(const MixingDunkRecipe& recipe) {
    const bool isColorLayer = recipe.UseColorMixingClipboard();
    slideButton->SetLocaTerm(isColorLayer || recipe.ForceColorMixingSlider() ? SlideToContinueTerm : SlideToBakeTerm);
    ClipboardListVisualizer& list = clipboardVisualizer->GetClipboardListVisualizer();
    list.SetVisualizer(isColorLayer ? thinItemVisualizer : defaultItemVisualizer);
    if (isColorLayer) {
        list.OverridePopulator(colorMixingClipboardPopulator);
        colorMixingClipboardPopulator->SetCurrentColorOutput(recipe.TargetColor(), recipe.TargetSprite());
    } else {
        list.ClearOverridePopulator();
    }
    ShowTodoItems();
}

}
