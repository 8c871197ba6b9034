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
    clipboardVisualizer->Owner()->SetActive(true);
    shown.ReferenceModelChangedEvent.Subscribe({this, &SculptingMiniGameWindow::OnReferenceModelChanged});
    shown.ReferenceTextChangedEvent.Subscribe({this, &SculptingMiniGameWindow::OnReferenceTextChanged});
    shown.SculptingFinishedEvent.Subscribe({this, &SculptingMiniGameWindow::OnSculptingFinished});
    shown.UpdateRotationEvent.Subscribe({this, &SculptingMiniGameWindow::Redisplay});
    shown.clipboardContext = std::make_shared<ClipboardContext>(shown.ClipboardBehaviourContext());
    shown.clipboardAnimation = clipboardVisualizer;
    shown.clipboardRefresh = clipboardVisualizer;
    slideButton->Bind(&shown.GetSlideButtonContext());
}

void SculptingMiniGameWindow::OnWindowHide() {
    slideButton->Unbind();
    if (!Context()) return;
    SculptingUIContext& shown = *Context();
    if (shown.clipboardContext) shown.clipboardContext->Clear();
    shown.ReferenceModelChangedEvent -= {this, &SculptingMiniGameWindow::OnReferenceModelChanged};
    shown.ReferenceTextChangedEvent -= {this, &SculptingMiniGameWindow::OnReferenceTextChanged};
    shown.SculptingFinishedEvent -= {this, &SculptingMiniGameWindow::OnSculptingFinished};
    shown.UpdateRotationEvent -= {this, &SculptingMiniGameWindow::Redisplay};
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

void SculptingMiniGameWindow::Redisplay() {
    clipboardVisualizer->Display();
}

}
