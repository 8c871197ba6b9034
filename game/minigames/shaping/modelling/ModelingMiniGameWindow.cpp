/*
 * Connects the state of the moulding game to the clipboard and the slide button on screen. The
 * game changes a ModelingUiContext, which dispatches an event; the window answers by building a
 * new clipboard, redrawing the present one or hiding it. Showing the window subscribes the
 * handlers and hiding it resets them, so the events reach the clipboard only in between.
 */
#include "game/minigames/shaping/modelling/ModelingMiniGameWindow.h"

#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {

void ModelingUiContext::InitializeStep(const ModelingStepConfiguration& step, bool useTextReference) {
    if (useTextReference)
        SetReferenceText(step);
    else
        SetReferenceModel(step);
}

void ModelingUiContext::SetReferenceText(const ModelingStepConfiguration& step) {
    // Just the key is sent; the context keeps no copy of it.
    ReferenceTextChangedEvent.Dispatch(step.referenceTextTerm.key);
}

void ModelingUiContext::SetReferenceModel(const ModelingStepConfiguration& step) {
    // A step without a valid template clears the model, so the one from the step before cannot
    // linger.
    referenceModel = step.referenceTemplate.IsValid() ? step.referenceTemplate.Get() : nullptr;
    referenceTransformOverride =
        step.overrideReferenceTransform ? std::optional(step.referenceTransform) : std::nullopt;
    // Dispatched last, because the handler puts this context itself on the clipboard, and the
    // model and transform must already be the new ones.
    ReferenceModelChangedEvent.Dispatch();
}

void ModelingMiniGameWindow::Reflect(TypeBuilder<ModelingMiniGameWindow>& type) {
    type.Base<WindowLoadable>().Field("clipboardVisualizer", &ModelingMiniGameWindow::clipboardVisualizer).Required();
    type.Field("slideButton", &ModelingMiniGameWindow::slideButton).Required();
}

void ModelingMiniGameWindow::OnWindowShow() {
    ModelingUiContext& shown = *Context();
    clipboardVisualizer->Owner()->SetActive(true);
    shown.clipboardAnimation = clipboardVisualizer;
    shown.clipboardRefresh = clipboardVisualizer;
    // Kept from an earlier showing if there is one, so reopening the window does not replace the
    // clipboard with an empty one.
    if (!clipboardContext) clipboardContext = std::make_shared<ClipboardContext>(shown.ClipboardBehaviourContext());
    shown.clipboardContext = clipboardContext.get();
    referenceModelChanged = shown.ReferenceModelChangedEvent +=
        {this, &ModelingMiniGameWindow::OnReferenceModelChanged};
    referenceTextChanged = shown.ReferenceTextChangedEvent += {this, &ModelingMiniGameWindow::OnReferenceTextChanged};
    updateRotation = shown.UpdateRotationEvent += {this, &ModelingMiniGameWindow::OnUpdateRotation};
    stepFinished = shown.StepFinishedEvent += {this, &ModelingMiniGameWindow::OnStepFinished};
    // The button gets a pointer into the context, not a copy. OnWindowHide unbinds it before
    // anything else.
    slideButton->Bind(&shown.slideButtonContext);
}

void ModelingMiniGameWindow::OnWindowHide() {
    slideButton->Unbind();
    referenceModelChanged.Reset();
    referenceTextChanged.Reset();
    updateRotation.Reset();
    stepFinished.Reset();
}

void ModelingMiniGameWindow::ShowClipboard(std::shared_ptr<ClipboardContext> clipboard) {
    // The context always holds the clipboard now shown, so the game reaches the one it sees.
    clipboardContext = std::move(clipboard);
    // A plain pointer: the window's shared_ptr is the owner, which is why the clipboard is stored
    // in the member before it is passed on here and to the visualizer.
    if (Context()) Context()->clipboardContext = clipboardContext.get();
    clipboardVisualizer->Initialize(clipboardContext.get());
    // Needed because OnStepFinished switches the visualizer's object off at the end of the step
    // before.
    clipboardVisualizer->Owner()->SetActive(true);
}

void ModelingMiniGameWindow::OnReferenceModelChanged() {
    auto clipboard = std::make_shared<ClipboardContext>(Context()->ClipboardBehaviourContext());
    // The context is the item, so its getters supply the model, the transform override and the
    // rotation.
    clipboard->AddItem(Context().Get());
    ShowClipboard(std::move(clipboard));
}

void ModelingMiniGameWindow::OnReferenceTextChanged(std::string term) {
    auto clipboard = std::make_shared<ClipboardContext>(Context()->ClipboardBehaviourContext());
    clipboard->AddTextElement(ClipboardText(std::move(term)));
    ShowClipboard(std::move(clipboard));
}

void ModelingMiniGameWindow::OnUpdateRotation() {
    // The item reads its rotation from the context, so a redraw is enough and the clipboard need
    // not be rebuilt.
    clipboardVisualizer->Display();
}

void ModelingMiniGameWindow::OnStepFinished() {
    // Hides the object but keeps the clipboard; the next reference text or model makes it visible
    // again.
    clipboardVisualizer->Owner()->SetActive(false);
}

}
