/*
 * Holds the data and events that connect the fondant game to its window without either calling the
 * other directly. Panel and clipboard requests go out as events, and the window, subscribed while
 * it is shown, answers by sliding its work area or refilling the clipboard. In the other
 * direction, the window hands over its draw area and clipboard visualizer when it is shown, so
 * these are empty before that.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Engine {
class RectTransform;
class Sprite;
}

namespace Corvane::Project {

class ClipboardVisualizer;
class ShapeCuttingDrawAreaUI;
class SlideButton;

/// What the fondant game and its window share: the sheet, the slider, the clipboard and the panel.
class FondantDecorationUIData final : public Object {
public:
    explicit FondantDecorationUIData(Held<IClipboardBehaviourContext> clipboardBehaviourContext)
        : clipboardContext(std::move(clipboardBehaviourContext)) {}

    const Ref<ShapeCuttingDrawAreaUI>& DrawArea() const { return drawArea; }
    SlideButtonContext& GetSlideButtonContext() { return slideButtonContext; }
    ClipboardContext& GetClipboardContext() { return clipboardContext; }

    void SetDrawArea(Ref<ShapeCuttingDrawAreaUI> area);
    // The sprite is not kept here; it goes out with the event alone, so the window has to be shown
    // and subscribed first.
    void ChangeReferenceImage(Ref<Sprite> sprite) { ReferenceImageChangedEvent.Dispatch(std::move(sprite)); }
    void ChangeReferenceText(std::string term) { ReferenceTextChangedEvent.Dispatch(std::move(term)); }
    void DispatchPanelShow() { PanelShowEvent.Dispatch(); }
    void DispatchPanelHide() { PanelHideEvent.Dispatch(); }

    SafeEvent<Ref<ShapeCuttingDrawAreaUI>> DrawAreaChangedEvent;
    SafeEvent<Ref<Sprite>> ReferenceImageChangedEvent;
    SafeEvent<std::string> ReferenceTextChangedEvent;
    SafeEvent<> PanelHideEvent, PanelShowEvent;
    /// The window sets these.
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;

private:
    Ref<ShapeCuttingDrawAreaUI> drawArea;
    // The window binds its slider to the address of this member, so this object has to outlive the
    // binding.
    SlideButtonContext slideButtonContext;
    ClipboardContext clipboardContext;
};

/// A panel that slides up with a sheet of fondant, the slider and the shape to cut on the clipboard.
class FondantDecorationMiniGameWindow final : public WindowLoadableWithContext<FondantDecorationUIData>,
                                              public IOnWindowHide {
public:
    // Anchored y of the work area when closed; the open position is 0.
    static constexpr float PANEL_CLOSED_Y_OFFSET = -1800;

    static void Reflect(TypeBuilder<FondantDecorationMiniGameWindow>& type);

    void SetPanelVisibility(bool visible, bool instant);
    const Ref<RectTransform>& WorkArea() const { return workArea; }
    const Ref<ShapeCuttingDrawAreaUI>& GetDrawArea() const { return drawArea; }

private:
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnPanelShow() { SetPanelVisibility(true, false); }
    void OnPanelHide() { SetPanelVisibility(false, false); }
    void OnReferenceImageChanged(Ref<Sprite> sprite);
    void OnReferenceTextChanged(std::string term);

    /// Seconds.
    float panelOpenCloseSpeed = 1;
    Ref<ShapeCuttingDrawAreaUI> drawArea;
    Ref<RectTransform> workArea;
    Ref<SlideButton> slideButton;
    Ref<ClipboardVisualizer> clipboardVisualizer;
    // These four are taken in OnWindowShow and reset in OnWindowHide, so a hidden window does not
    // answer events.
    Subscription panelHide;
    Subscription panelShow;
    Subscription referenceImageChanged;
    Subscription referenceTextChanged;
};

}
