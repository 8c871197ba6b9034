/*
 * Keeps the panel and the clipboard in step with the shared data while the window is shown.
 * Showing it publishes the draw area, subscribes to the panel and clipboard events, binds the
 * slider and puts the panel in its closed place. From then on an event either slides the work area
 * or replaces what the clipboard shows. Hiding unbinds the slider and, if there is still shared
 * data, drops the subscriptions and empties the clipboard.
 */
#include "game/minigames/decorating/fondant/FondantDecorationMiniGameWindow.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/minigames/painting/cutting/ShapeCuttingSlots.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {

void FondantDecorationUIData::SetDrawArea(Ref<ShapeCuttingDrawAreaUI> area) {
    drawArea = std::move(area);
    // Sent after the field is set, so a listener that reads DrawArea() already finds the new
    // sheet; `area` itself has been moved from by now.
    DrawAreaChangedEvent.Dispatch(drawArea);
}

void FondantDecorationMiniGameWindow::Reflect(TypeBuilder<FondantDecorationMiniGameWindow>& type) {
    using Self = FondantDecorationMiniGameWindow;
    type.Base<WindowLoadable>()
        .Field("panelOpenCloseSpeed", &Self::panelOpenCloseSpeed)
        .Field("drawArea", &Self::drawArea)
        .Required()
        .Field("workArea", &Self::workArea)
        .Required()
        .Field("slideButton", &Self::slideButton)
        .Required()
        .Field("clipboardVisualizer", &Self::clipboardVisualizer)
        .Required();
}

void FondantDecorationMiniGameWindow::OnWindowShow() {
    FondantDecorationUIData& shown = *Context();
    shown.SetDrawArea(drawArea);
    panelHide = shown.PanelHideEvent += {this, &FondantDecorationMiniGameWindow::OnPanelHide};
    panelShow = shown.PanelShowEvent += {this, &FondantDecorationMiniGameWindow::OnPanelShow};
    referenceImageChanged = shown.ReferenceImageChangedEvent +=
        {this, &FondantDecorationMiniGameWindow::OnReferenceImageChanged};
    referenceTextChanged = shown.ReferenceTextChangedEvent +=
        {this, &FondantDecorationMiniGameWindow::OnReferenceTextChanged};
    shown.clipboardRefresh = clipboardVisualizer;
    shown.clipboardAnimation = clipboardVisualizer;
    slideButton->Bind(&shown.GetSlideButtonContext());
    // Starts closed without a tween, so the first PanelShowEvent has the full 1800 units to slide
    // up.
    SetPanelVisibility(false, true);
}

void FondantDecorationMiniGameWindow::OnWindowHide() {
    slideButton->Unbind();
    if (!Context()) return;
    FondantDecorationUIData& shown = *Context();
    panelHide.Reset();
    panelShow.Reset();
    referenceImageChanged.Reset();
    referenceTextChanged.Reset();
    shown.GetClipboardContext().Clear();
}

void FondantDecorationMiniGameWindow::SetPanelVisibility(bool visible, bool instant) {
    const float target = visible ? 0 : PANEL_CLOSED_Y_OFFSET;
    // A slide that is still running would go on writing y and fight the new target.
    Tweens::Kill(workArea->Owner());
    const Vector2 at = workArea->AnchoredPosition();
    if (instant) return workArea->SetAnchoredPosition({at.x, target});
    const Ref<RectTransform> area = workArea;
    // Starts from the present y, so a panel turned back at -600 closes from there. The x is read
    // anew at each update and written back as it is.
    Tweens::Value(workArea->Owner(), at.y, target, panelOpenCloseSpeed, [area](float y) {
        area->SetAnchoredPosition({area->AnchoredPosition().x, y});
    }).SetEase(Ease::OutQuart);
}

void FondantDecorationMiniGameWindow::OnReferenceImageChanged(Ref<Sprite> sprite) {
    ClipboardContext& clipboard = Context()->GetClipboardContext();
    // The clipboard shows one thing at a time: a new image replaces an earlier image or text.
    clipboard.Clear();
    clipboard.AddItem(std::make_shared<ShapeCuttingClipboardItem>(std::move(sprite), Color::White));
    clipboardVisualizer->Initialize(&clipboard);
    clipboardVisualizer->Display();
}

void FondantDecorationMiniGameWindow::OnReferenceTextChanged(std::string term) {
    ClipboardContext& clipboard = Context()->GetClipboardContext();
    clipboard.Clear();
    clipboard.AddTextElement(ClipboardText(std::move(term)));
    clipboardVisualizer->Initialize(&clipboard);
    clipboardVisualizer->Display();
}

}
