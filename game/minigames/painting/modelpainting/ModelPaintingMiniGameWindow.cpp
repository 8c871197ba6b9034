/*
 * Ties the painting window to its context for as long as it is shown. Showing binds the slider,
 * picks the flat or the 3D clipboard, fills it and then subscribes to the context's events; hiding
 * undoes this. A new model or text picks the visualiser again and rebuilds the clipboard from
 * empty, while a rotation only redraws it.
 */
#include "game/minigames/painting/modelpainting/ModelPaintingMiniGameWindow.h"

#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {

// An invalid reference clears the model. The field is set before the dispatch because the handler
// refills the clipboard, which gets the model through GetVisualGameObject.
void ModelPaintingUIContext::SetReferenceModel(const AssetReferenceGameObject& reference) {
    referenceModel = reference.IsValid() ? reference.Get() : nullptr;
    ReferenceModelChangedEvent.Dispatch();
}

void ModelPaintingMiniGameWindow::Reflect(TypeBuilder<ModelPaintingMiniGameWindow>& type) {
    using Self = ModelPaintingMiniGameWindow;
    // All three are required, as the methods below use them without a null check.
    type.Base<WindowLoadable>().Field("clipboardVisualizer", &Self::clipboardVisualizer).Required();
    type.Field("clipboardVisualizer2D", &Self::clipboardVisualizer2D).Required();
    type.Field("slideButton", &Self::slideButton).Required();
}

void ModelPaintingMiniGameWindow::OnWindowShow() {
    windowContext = Context();
    ModelPaintingUIContext& shown = *windowContext;
    slideButton->Bind(&shown.slideButtonContext);
    // Has to come before Initialize below, since it sets currentClipboardVisualizer.
    Update3DOr2DReference();
    shown.clipboardContext.Clear();
    shown.clipboardContext.AddItem(&shown);
    currentClipboardVisualizer->Initialize(&shown.clipboardContext);
    updateRotation = shown.UpdateRotationEvent += {this, &ModelPaintingMiniGameWindow::Redisplay};
    referenceModelChanged = shown.ReferenceModelChangedEvent +=
        {this, &ModelPaintingMiniGameWindow::OnReferenceModelChanged};
    referenceTextChanged = shown.ReferenceTextChangedEvent +=
        {this, &ModelPaintingMiniGameWindow::OnReferenceTextChanged};
}

std::string ModelPaintingMiniGameWindow::WrongContextMessage(const AnyObject& given) const {
    return fmt::format("Expected a ModelPaintingUIData structure in the context for opening the ModelPainting "
                       "minigame window, but received {}",
                       given ? given->Describe() : "");
}

void ModelPaintingMiniGameWindow::OnWindowHide() {
    // A hide without a show, or a second hide, does nothing, because windowContext is null then.
    if (!windowContext) return;
    slideButton->Unbind();
    updateRotation.Reset();
    referenceModelChanged.Reset();
    referenceTextChanged.Reset();
    windowContext->clipboardContext.Clear();
    windowContext = nullptr;
}

// Keeps exactly one clipboard object active and points the context at the same one, so that
// refreshes and animations reach the one on view. With 2D references on, the 2D object is active
// and the 3D one is not.
void ModelPaintingMiniGameWindow::Update3DOr2DReference() {
    const bool flat = windowContext->Use2DReferences();
    currentClipboardVisualizer = flat ? clipboardVisualizer2D : clipboardVisualizer;
    windowContext->clipboardAnimation = currentClipboardVisualizer;
    windowContext->clipboardRefresh = currentClipboardVisualizer;
    clipboardVisualizer->Owner()->SetActive(!flat);
    clipboardVisualizer2D->Owner()->SetActive(flat);
}

void ModelPaintingMiniGameWindow::OnReferenceModelChanged() {
    Update3DOr2DReference();
    windowContext->clipboardContext.Clear();
    windowContext->clipboardContext.AddItem(windowContext);
    currentClipboardVisualizer->Initialize(&windowContext->clipboardContext);
}

void ModelPaintingMiniGameWindow::OnReferenceTextChanged(std::string term) {
    Update3DOr2DReference();
    // Clearing takes the model off, so the text stands alone until the next model change puts the
    // context back as the item.
    windowContext->clipboardContext.Clear();
    windowContext->clipboardContext.AddTextElement(ClipboardText(std::move(term)));
    currentClipboardVisualizer->Initialize(&windowContext->clipboardContext);
}

void ModelPaintingMiniGameWindow::Redisplay() {
    // The 3D one, even while the picture is shown, as the reference always turns with the table.
    clipboardVisualizer->Display();
}

}
