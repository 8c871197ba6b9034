/*
 * Connects the window's widgets to the context shared with the game. Showing the window subscribes
 * it to the two context events, binds the slider and publishes the clipboard objects; hiding it
 * releases the subscriptions and the slider. Between the two, a step event refills the clipboard
 * and a visibility event shows or hides it.
 */
#include "game/minigames/painting/stencil/StencilPaintingMiniGameWindow.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/minigames/painting/stencil/StencilPaintingConfig.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {

void StencilPaintingMiniGameWindow::Reflect(TypeBuilder<StencilPaintingMiniGameWindow>& type) {
    type.Base<WindowLoadable>()
        .Field("clipboardVisualizer", &StencilPaintingMiniGameWindow::clipboardVisualizer)
        .Required()
        .Field("slideButton", &StencilPaintingMiniGameWindow::slideButton)
        .Required();
}

void StencilPaintingMiniGameWindow::OnWindowShow() {
    StencilPaintingUiContext& shown = *Context();
    initializeStep = shown.InitializeStepEvent += {this, &StencilPaintingMiniGameWindow::InitializeStep};
    setClipboardVisible = shown.SetClipboardVisibleEvent += {this, &StencilPaintingMiniGameWindow::SetClipboardVisible};
    slideButton->Bind(&shown.GetSlideButtonContext());
    // A fresh owner for the slide-back handler on each show; OnWindowHide drops it together with
    // the slider's binding.
    binding = std::make_shared<Object>();
    shown.GetSlideButtonContext().SlideRejectedEvent.Subscribe({binding, [this] { slideButton->SlideBack(); }});
    clipboardContext = std::make_shared<ClipboardContext>(shown.ClipboardBehaviourContext());
    shown.clipboardContext = clipboardContext;
    shown.clipboardAnimation = clipboardVisualizer;
    shown.clipboardRefresh = clipboardVisualizer;
}

void StencilPaintingMiniGameWindow::OnWindowHide() {
    slideButton->Unbind();
    binding.reset();
    initializeStep.Reset();
    setClipboardVisible.Reset();
}

// Needs the clipboard context that OnWindowShow creates. Clearing comes first, so the example of
// the step before does not stay beside the new one. A step shows either its text or its picture,
// and a step without a sprite still adds an item, with a null picture.
void StencilPaintingMiniGameWindow::InitializeStep(const StencilPaintingStepConfig* config) {
    clipboardContext->Clear();
    if (config->ShowTextExample())
        clipboardContext->AddTextElement(ClipboardText(config->ExampleTextTerm()));
    else
        clipboardContext->AddItem(std::make_shared<ShapeCuttingClipboardItem>(
            config->ExampleSprite() ? config->ExampleSprite().Get() : nullptr, Color::White));
    clipboardVisualizer->Initialize(clipboardContext);
    clipboardVisualizer->Display();
}

void StencilPaintingMiniGameWindow::SetClipboardVisible(bool isVisible) {
    clipboardVisualizer->SetVisible(isVisible);
}

}
