/*
 * Connects a mixing game's context to the clipboard and the slider in its window. Showing the
 * window calls Bind, after which a derived window can use FollowRecipes to send recipe changes to
 * OnRecipeChanged or OnReferenceTextChanged. Both build a new ClipboardContext, store it in the
 * bound context and hand it to the visualizer, so Bind has to come first. Hiding the window drops
 * the binding that the subscriptions depend on.
 */
#include "game/minigames/mixing/ui/MixingMiniGameWindowBase.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/hud/clipboard/ColorMixingClipboardPopulator.h"
#include "game/minigames/mixing/ui/MixingTodoItem.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {

void MixingMiniGameWindowCore::Reflect(TypeBuilder<MixingMiniGameWindowCore>& type) {
    using Self = MixingMiniGameWindowCore;
    type.Base<WindowLoadable>().Field("defaultItemVisualizer", &Self::defaultItemVisualizer).Required();
    type.Field("slideButton", &Self::slideButton)
        .Required()
        .Field("clipboardVisualizer", &Self::clipboardVisualizer)
        .Required();
    type.Field("thinItemVisualizer", &Self::thinItemVisualizer)
        .Required()
        .Field("colorMixingClipboardPopulator", &Self::colorMixingClipboardPopulator)
        .Required();
}

void MixingMiniGameWindowCore::OnRecipeChanged(const IMixingRecipe& recipe) {
    const bool isColorLayer = recipe.UseColorMixingClipboard();
    // A recipe that just forces the colour slider gets the words for continuing, but keeps the
    // normal list.
    slideButton->SetLocaTerm(isColorLayer || recipe.ForceColorMixingSlider() ? SlideToContinueTerm : SlideToBakeTerm);
    ClipboardListVisualizer& list = clipboardVisualizer->GetClipboardListVisualizer();
    list.SetVisualizer(isColorLayer ? thinItemVisualizer : defaultItemVisualizer);
    if (isColorLayer) {
        list.OverridePopulator(colorMixingClipboardPopulator);
        colorMixingClipboardPopulator->SetCurrentColorOutput(recipe.TargetColor(), recipe.TargetSprite());
    } else {
        // Without this, the formula of an earlier colour layer would still fill the list of a
        // normal recipe.
        list.ClearOverridePopulator();
    }
    // Comes last, because the rows are built with the visualizer and populator chosen above. It
    // reads the recipe from the bound context, which AnnounceRecipe updates before it raises the
    // event.
    ShowTodoItems();
}

// The caller returns right after this, so nothing is bound and OnBound is not called.
void MixingMiniGameWindowCore::ReportWrongContext(const AnyObject& context, const std::type_info& expected) {
    Log::Error("Expected a {} structure in the context for opening the mixing minigame window, but received {}",
               ShortTypeName(expected), context ? context->Describe() : "");
}

void MixingMiniGameWindowCore::Bind(Ref<MixingMiniGameUIContextBase> context) {
    bound = context;
    // Has to exist before the first subscription, here or in OnBound. A fresh object for each
    // showing also separates these subscriptions from those of an earlier one.
    binding = std::make_shared<Object>();
    context->clipboardRefresh = clipboardVisualizer;
    context->clipboardAnimation = clipboardVisualizer;
    slideButton->Bind(&context->slideButton);
    context->slideButton.SlideCompletedEvent.Subscribe(
        {binding, [context] { context->slideButton.SetIsSliding(false); }});
    context->slideButton.SlideRejectedEvent.Subscribe({binding, [this] { slideButton->SlideBack(); }});
    context->GameFinishedEvent.Subscribe(
        {binding, [context] { context->slideButton.DispatchSliderVisibilityChangedEvent(false); }});
    context->BakeResetEvent.Subscribe(
        {binding, [context] { context->slideButton.DispatchSliderVisibilityChangedEvent(true); }});
    // AnnounceRecipe raises this after the recipe's own event, so the clipboard has its new
    // content by the time it is displayed.
    context->RecipeStateUpdatedEvent.Subscribe({binding, [this] { clipboardVisualizer->Display(); }});
}

void MixingMiniGameWindowCore::OnWindowHide() {
    slideButton->Unbind();
    // From here on the context's events no longer reach this window, though `bound` still refers
    // to the context.
    binding.reset();
}

// Clears what is shown and starts an empty context. The caller adds its content and then passes
// the context to the visualizer's Initialize. The reference is good until the next call replaces
// the context.
ClipboardContext& MixingMiniGameWindowCore::StartClipboard() {
    clipboardVisualizer->Clear();
    bound->clipboardContext = std::make_shared<ClipboardContext>(bound->ClipboardBehaviourContext());
    return *bound->clipboardContext;
}

void MixingMiniGameWindowCore::ShowTodoItems() {
    ClipboardContext& clipboard = StartClipboard();
    // Each row gets the context and its index in the required items, so the order of the rows is
    // that of the recipe.
    for (int i = 0; i < std::ssize(bound->Recipe()->RequiredItems()); ++i)
        clipboard.AddItem(std::make_shared<MixingTodoItem>(*bound, i));
    clipboardVisualizer->Initialize(bound->clipboardContext);
}

void MixingMiniGameWindowCore::OnReferenceTextChanged(std::string term) {
    // A text recipe does not pass through OnRecipeChanged, so the slider's words have to be set
    // here too.
    slideButton->SetLocaTerm(SlideToContinueTerm);
    ClipboardContext& clipboard = StartClipboard();
    clipboard.SetLayoutGroupAlignmentOverride(Alignment::Center);
    clipboard.AddTextElement(std::move(term));
    clipboardVisualizer->Initialize(bound->clipboardContext);
}

}
