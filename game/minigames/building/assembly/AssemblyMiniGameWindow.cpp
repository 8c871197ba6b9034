/*
 * Connects the shared assembly context to the clipboard and the slide button when the window is
 * shown, and disconnects them when it is hidden. Showing makes the context an item on its own
 * clipboard and hands the visualizer back through it, so that code holding just the context can
 * drive the clipboard. A raised UpdateRotationEvent then redraws it.
 */
#include "game/minigames/building/assembly/AssemblyMiniGameWindow.h"

#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {

void AssemblyMiniGameWindow::Reflect(TypeBuilder<AssemblyMiniGameWindow>& type) {
    type.Base<WindowLoadable>().Field("clipboardVisualizer", &AssemblyMiniGameWindow::clipboardVisualizer).Required();
    type.Field("slideButton", &AssemblyMiniGameWindow::slideButton).Required();
}

void AssemblyMiniGameWindow::OnWindowShow() {
    AssemblyUIContext& shown = *Context();
    // Cleared before the add, so that showing the window again leaves one entry rather than two.
    shown.clipboardContext.Clear();
    shown.clipboardContext.AddItem(&shown);
    clipboardVisualizer->Initialize(&shown.clipboardContext);
    shown.clipboardRefresh = clipboardVisualizer;
    shown.clipboardAnimation = clipboardVisualizer;
    updateRotation = shown.UpdateRotationEvent += {this, &AssemblyMiniGameWindow::Redisplay};
    slideButton->Bind(&shown.slideButtonContext);
    shown.slideButtonContext.ResetSlider();
}

void AssemblyMiniGameWindow::OnWindowHide() {
    slideButton->Unbind();
    if (!Context()) return;
    Context()->clipboardContext.Clear();
    updateRotation.Reset();
}

void AssemblyMiniGameWindow::Redisplay() {
    clipboardVisualizer->Display();
}

}
