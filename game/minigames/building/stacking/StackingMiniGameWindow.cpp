/*
 * Connects the clipboard of the stacking window to the context it is shown with: showing adds the
 * context as the clipboard's item, hands the visualizer back through it and listens for new
 * rotations, and hiding clears the clipboard and stops listening.
 */
#include "game/minigames/building/stacking/StackingMiniGameWindow.h"

#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"

namespace Corvane::Project {

void StackingMiniGameWindow::Reflect(TypeBuilder<StackingMiniGameWindow>& type) {
    type.Base<Window>().Field("clipboardVisualizer", &StackingMiniGameWindow::clipboardVisualizer).Required();
}

void StackingMiniGameWindow::OnWindowShow(Ref<StackingUiContext> shown) {
    // The item goes in before Initialize, so the visualizer starts from a clipboard that already
    // holds the model.
    shown->clipboardContext->AddItem(shown);
    clipboardVisualizer->Initialize(shown->clipboardContext);
    shown->clipboardRefresh = clipboardVisualizer;
    shown->clipboardAnimation = clipboardVisualizer;
    updateRotation = shown->UpdateRotationEvent += {this, &StackingMiniGameWindow::OnUpdateRotation};
}

void StackingMiniGameWindow::OnWindowHide() {
    if (!Context()) return;
    Context()->clipboardContext->Clear();
    updateRotation.Reset();
}

void StackingMiniGameWindow::OnUpdateRotation() {
    clipboardVisualizer->Refresh();
}

}
