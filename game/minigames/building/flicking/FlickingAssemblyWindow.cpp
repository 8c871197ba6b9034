/*
 * Connects the flicking game to its clipboard and slide button through a shared context. Changes
 * to the context raise events, and the window answers them by rebuilding, redrawing or hiding the
 * clipboard, or by choosing the button's label. The subscriptions are made on show and reset on
 * hide.
 */
#include "game/minigames/building/flicking/FlickingAssemblyWindow.h"

#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/minigames/building/flicking/FlickingAssemblyConfig.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {

void FlickingAssemblyUIContext::SetReferenceModel(const FlickingAssemblyStepConfig& step) {
    referenceModel = step.referenceGameObject.IsValid() ? step.referenceGameObject.Get() : nullptr;
    // A step without an override empties the optional, so the pose of an earlier step does not
    // carry over.
    referenceTransformOverride =
        step.overrideReferenceTransform ? std::optional(step.referenceTransformOverride) : std::nullopt;
    // Raised last, because the window's handler rebuilds the clipboard around this object and
    // needs the new model and override in place.
    ReferenceModelChangedEvent.Dispatch();
}

void FlickingAssemblyUIContext::SetSlideToComplete(bool complete) {
    // Stored before the dispatch, since RefreshSlideText reads the flag to pick the label.
    slideToCompleteMiniGame = complete;
    slideButtonContext.DispatchUpdateTextEvent();
}

void FlickingAssemblyMiniGameWindow::Reflect(TypeBuilder<FlickingAssemblyMiniGameWindow>& type) {
    using Self = FlickingAssemblyMiniGameWindow;
    type.Base<WindowLoadable>().Field("clipboardVisualizer", &Self::clipboardVisualizer).Required();
    type.Field("slideButton", &Self::slideButton).Required();
}

void FlickingAssemblyMiniGameWindow::OnWindowShow() {
    FlickingAssemblyUIContext& shown = *Context();
    // OnFinished switches this object off, so a window that is shown again has to switch it back
    // on.
    clipboardVisualizer->Owner()->SetActive(true);
    shown.clipboardAnimation = clipboardVisualizer;
    shown.clipboardRefresh = clipboardVisualizer;
    referenceModelChanged = shown.ReferenceModelChangedEvent += {this, &Self::OnReferenceModelChanged};
    updateRotation = shown.UpdateRotationEvent += {this, &Self::Redisplay};
    flickingAssemblyFinished = shown.FlickingAssemblyFinishedEvent += {this, &Self::OnFinished};
    textOutdated = shown.slideButtonContext.OnTextOutdatedEvent += {this, &Self::RefreshSlideText};
    slideButton->Bind(&shown.slideButtonContext);
    // The events report later changes only, so the current label and model are applied once here.
    RefreshSlideText();
    OnReferenceModelChanged();
}

void FlickingAssemblyMiniGameWindow::OnWindowHide() {
    slideButton->Unbind();
    if (!Context()) return;
    FlickingAssemblyUIContext& shown = *Context();
    referenceModelChanged.Reset();
    updateRotation.Reset();
    flickingAssemblyFinished.Reset();
    textOutdated.Reset();
    // The clipboard context belongs to the window, so the shared object must not keep pointing to
    // it after the hide.
    shown.clipboardContext = nullptr;
}

void FlickingAssemblyMiniGameWindow::OnReferenceModelChanged() {
    FlickingAssemblyUIContext& shown = *Context();
    // The assignment destroys the context of the previous model. The shared pointer and the
    // visualizer are therefore both moved to the new one before the method returns.
    clipboardContext = std::make_unique<ClipboardContext>(shown.ClipboardBehaviourContext());
    clipboardContext->AddItem(&shown);
    shown.clipboardContext = clipboardContext.get();
    clipboardVisualizer->Initialize(clipboardContext.get());
}

void FlickingAssemblyMiniGameWindow::Redisplay() {
    clipboardVisualizer->Display();
}

void FlickingAssemblyMiniGameWindow::OnFinished() {
    clipboardVisualizer->Owner()->SetActive(false);
}

void FlickingAssemblyMiniGameWindow::RefreshSlideText() {
    slideButton->SetLocaTerm(Context()->SlideToCompleteMiniGame() ? "Minigame.Generic.SlideToComplete"
                                                                  : "Minigame.Generic.SlideToContinue");
}

}
