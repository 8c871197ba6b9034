/*
 * Holds the context through which the stencil game and its window talk, and the window itself.
 * Step and visibility events travel through the context to the window's private handlers, while
 * the window puts its clipboard objects there for the other side to read. The slider's state lives
 * in the context too, and the window only binds its button to it.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class ClipboardVisualizer;
class SlideButton;
class StencilPaintingStepConfig;

/// What the stencil game and its window share.
class StencilPaintingUiContext final : public Object {
public:
    explicit StencilPaintingUiContext(Held<IClipboardBehaviourContext> clipboardBehaviourContext)
        : clipboardBehaviourContext(std::move(clipboardBehaviourContext)) {}

    const Held<IClipboardBehaviourContext>& ClipboardBehaviourContext() const { return clipboardBehaviourContext; }
    SlideButtonContext& GetSlideButtonContext() { return slideButtonContext; }
    // Listeners get the address of the caller's config, not a copy. The window reads it only while
    // it handles the event and does not keep it.
    void DispatchInitializeStepEvent(const StencilPaintingStepConfig& config) { InitializeStepEvent.Dispatch(&config); }
    void DispatchSetClipboardVisibleEvent(bool isVisible) { SetClipboardVisibleEvent.Dispatch(isVisible); }

    /// The window sets these.
    Ref<IClipboardContext> clipboardContext;
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;
    SafeEvent<const StencilPaintingStepConfig*> InitializeStepEvent;
    SafeEvent<bool> SetClipboardVisibleEvent;

private:
    Held<IClipboardBehaviourContext> clipboardBehaviourContext;
    // The window's button is bound to this member by address, so the context has to outlive the
    // time between show and hide.
    SlideButtonContext slideButtonContext;
};

/// The step's example on the clipboard, and the slider.
class StencilPaintingMiniGameWindow final : public WindowLoadableWithContext<StencilPaintingUiContext>,
                                            public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<StencilPaintingMiniGameWindow>& type);

private:
    void OnWindowShow() override;
    void OnWindowHide() override;
    void InitializeStep(const StencilPaintingStepConfig* config);
    void SetClipboardVisible(bool isVisible);

    Ref<ClipboardVisualizer> clipboardVisualizer;
    Ref<SlideButton> slideButton;
    std::shared_ptr<ClipboardContext> clipboardContext;
    // Owner of the handler that slides the button back, held from show to hide.
    std::shared_ptr<Object> binding;
    Subscription initializeStep;
    Subscription setClipboardVisible;
};

}
