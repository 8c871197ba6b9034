#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/ui/controls/Slider.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/buttons/TouchAreas.h"

namespace Corvane::Engine {
class Animator;
class CanvasGroup;
class Localize;
class Text;
}

namespace Corvane::Project {

/// The slide-to-finish control. A handle let go at the end of its track completes it; anywhere else it glides back. A
/// slide that its window lost the focus during, to a pause for instance, never completes: it glides back once let go.
class SlideButton final : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerClickHandler,
                          public IOnWindowUnfocus {
public:
    static void Reflect(TypeBuilder<SlideButton>& type);

    /// A release strictly above it completes the slide.
    static constexpr float SLIDE_BACK_FRACTION = 0.99f;
    static constexpr float SLIDE_BACK_DURATION = 0.3f;

    /// Makes the usual connections both ways: value, drags, presses, the release, visibility and attention. The label's
    /// term stays the window's business. A window binds when it is shown and unbinds when it is hidden.
    void Bind(Ref<SlideButtonContext> context);
    void Unbind();

    float GetValue() const { return slider->GetValue(); }
    void SetValue(float value) { slider->SetValue(value); }
    Ref<Slider> GetSlider() const { return slider; }
    void SetLocaTerm(std::string term);
    /// It is hidden until this shows it.
    void ToggleVisible(bool toggle);
    void TriggerAttention();
    void SlideBack();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData&) override { EndPress(); }
    void OnPointerClick(const PointerEventData& event) override;
    void OnWindowUnfocus() override;

    Signal<float>& OnValueChanged() { return slider->onValueChanged; }
    SafeEvent<const PointerEventData&>& OnBeginDragEvent() { return dragNotifier->OnBeginDragEvent; }
    SafeEvent<const PointerEventData&>& OnEndDragEvent() { return dragNotifier->OnEndDragEvent; }
    /// A press on the handle.
    SafeEvent<> OnBeginPressingOnSliderEvent, OnEndPressingOnSliderEvent;
    /// A release was judged: true if it completed the slide.
    SafeEvent<bool> OnFinishedDragEvent;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    bool TryComplete();
    void StopGlide();
    void BeginDrag();
    void JudgeRelease();
    void EndPress();

    Ref<Slider> slider;
    Ref<Animator> animator;
    Ref<CanvasGroup> canvasGroup;
    Ref<DragCallbackNotifier> dragNotifier;
    Ref<Text> slideText;
    Ref<Localize> localize;
    /// From the value to the label's alpha.
    AnimationCurve hideTextCurve;

    bool isPressingOnSlider = false, isDragging = false;
    /// The window lost the focus while the handle was held.
    bool isInterrupted = false;
    /// Owns the connections to a context, which end with it.
    std::shared_ptr<Object> binding;
    Subscription beginDrag;
    Subscription endDrag;
};

}
