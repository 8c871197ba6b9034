/*
 * Carries the reference of a sculpting step from the game to the clipboard on screen. The context
 * stores a model or passes on a text term and raises an event; the window, subscribed between show
 * and hide, refills the clipboard context and initializes the visualizer with it. The handlers use
 * the clipboard context without a check, so it has to be made when the window is shown.
 */
#include "game/minigames/shaping/sculpting/SculptingWindow.h"

#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/minigames/shaping/sculpting/SculptingConfig.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {

void SculptingUIContext::SetReferenceForStep(const SculptingStepConfig& step) {
    step.UseTextReference() ? SetReferenceText(step) : SetReferenceModel(step);
}

void SculptingUIContext::SetReferenceModel(const SculptingStepConfig& step) {
    if (!step.ReferenceModelTemplate().IsValid()) return;
    // Stored before the event goes out, because the handler puts this context on the clipboard as
    // the item whose object is the model.
    referenceModel = step.ReferenceModelTemplate().Get();
    ReferenceModelChangedEvent.Dispatch();
}

void SculptingUIContext::SetReferenceText(const SculptingStepConfig& step) {
    ReferenceTextChangedEvent.Dispatch(step.ReferenceTextTerm());
}

void SculptingMiniGameWindow::Reflect(TypeBuilder<SculptingMiniGameWindow>& type) {
    type.Base<WindowLoadable>().Field("clipboardVisualizer", &SculptingMiniGameWindow::clipboardVisualizer).Required();
    type.Field("slideButton", &SculptingMiniGameWindow::slideButton).Required();
}

void SculptingMiniGameWindow::OnWindowShow() {
    SculptingUIContext& shown = *Context();
    // An earlier finish may have left the clipboard inactive, so each show turns it on again.
    clipboardVisualizer->Owner()->SetActive(true);
    referenceModelChanged = shown.ReferenceModelChangedEvent +=
        {this, &SculptingMiniGameWindow::OnReferenceModelChanged};
    referenceTextChanged = shown.ReferenceTextChangedEvent += {this, &SculptingMiniGameWindow::OnReferenceTextChanged};
    sculptingFinished = shown.SculptingFinishedEvent += {this, &SculptingMiniGameWindow::OnSculptingFinished};
    updateRotation = shown.UpdateRotationEvent += {this, &SculptingMiniGameWindow::Redisplay};
    // A new clipboard context for each show, so no item of an earlier one is carried over.
    shown.clipboardContext = std::make_shared<ClipboardContext>(shown.ClipboardBehaviourContext());
    // One visualizer serves as both the animation and the refresh interface.
    shown.clipboardAnimation = clipboardVisualizer;
    shown.clipboardRefresh = clipboardVisualizer;
    slideButton->Bind(&shown.GetSlideButtonContext());
}

void SculptingMiniGameWindow::OnWindowHide() {
    slideButton->Unbind();
    if (!Context()) return;
    SculptingUIContext& shown = *Context();
    // Null is allowed here, unlike in the event handlers.
    if (shown.clipboardContext) shown.clipboardContext->Clear();
    referenceModelChanged.Reset();
    referenceTextChanged.Reset();
    sculptingFinished.Reset();
    updateRotation.Reset();
}

void SculptingMiniGameWindow::OnReferenceModelChanged() {
    SculptingUIContext& shown = *Context();
    shown.clipboardContext->Clear();
    shown.clipboardContext->AddItem(&shown);
    clipboardVisualizer->Initialize(shown.clipboardContext.get());
}

void SculptingMiniGameWindow::OnReferenceTextChanged(std::string term) {
    SculptingUIContext& shown = *Context();
    shown.clipboardContext->Clear();
    shown.clipboardContext->AddTextElement(ClipboardText(std::move(term)));
    clipboardVisualizer->Initialize(shown.clipboardContext.get());
}

void SculptingMiniGameWindow::OnSculptingFinished() {
    clipboardVisualizer->Owner()->SetActive(false);
}

// Displays again without clearing or refilling the items, as a turn changes only the rotation the
// context reports.
void SculptingMiniGameWindow::Redisplay() {
    clipboardVisualizer->Display();
}

}
