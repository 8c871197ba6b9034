#include "game/minigames/mixing/shelfgame/MixingMiniGameWindow.h"

#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/hud/clipboard/ColorMixingClipboardPopulator.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {

void MixingMiniGameUIContext::SetRecipe(const Ref<const MixingRecipe>& recipe, Ref<MixingResult> result) {
    currentRecipe = recipe;
    mixingResult = std::move(result);
    if (recipe->UseTextReference())
        ReferenceTextChangedEvent.Dispatch(recipe->TextReferenceTerm().key);
    else
        RecipeChangedEvent.Dispatch(recipe);
    TriggerRecipeStateUpdated();
}

void MixingMiniGameWindow::Reflect(TypeBuilder<MixingMiniGameWindow>& type) {
    type.Base<MixingMiniGameWindowCore>()
        .Field("thinItemVisualizer", &MixingMiniGameWindow::thinItemVisualizer)
        .Required();
    type.Field("colorMixingClipboardPopulator", &MixingMiniGameWindow::colorMixingClipboardPopulator).Required();
}

void MixingMiniGameWindow::OnBound() {
    uiData->RecipeChangedEvent += {binding, [this](Ref<const MixingRecipe> recipe) { OnRecipeChanged(*recipe); }};
    uiData->ReferenceTextChangedEvent +=
        {binding, [this](std::string term) { OnReferenceTextChanged(std::move(term)); }};
}

void MixingMiniGameWindow::OnRecipeChanged(const MixingRecipe& recipe) {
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
