#pragma once

#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

/// The state of a slide-to-finish control, shared by a mini-game and its window. It outlasts the window's hides.
class SlideButtonContext final : public Object {
public:
    float SliderValue() const { return sliderValue; }
    bool IsSliding() const { return isSliding; }
    bool IsPressingOnSlider() const { return isPressingOnSlider; }
    /// Hidden until the mini-game shows it, whatever another context left its button showing.
    bool IsVisible() const { return isVisible; }

    void SetSliderValue(float value, bool dispatch);
    /// Raises the started or the stopped event, changed or not.
    void SetIsSliding(bool value);
    void SetIsPressingOnSlider(bool value) { isPressingOnSlider = value; }
    /// Raises its event only on a change, unless forced.
    void SetShouldSliderFlash(bool flash, bool forceFlash = false);
    void ResetSlider() { SetSliderValue(0, true); }

    void DispatchSliderStopInteractEvent(bool completed);
    /// The button hides itself.
    void DispatchSlideCompletedEvent();
    void DispatchSliderVisibilityChangedEvent(bool visible);
    void DispatchUpdateTextEvent() { OnTextOutdatedEvent.Dispatch(); }

    SafeEvent<float> SliderChangedEvent;
    /// The mini-game accepted a completed slide, or refused it. A mini-game that refuses raises the latter itself.
    SafeEvent<> SlideCompletedEvent, SlideRejectedEvent;
    SafeEvent<> SlideStartedDragEvent, SlideStoppedDragEvent;
    /// The player let go at the end, or before it.
    SafeEvent<> SliderCompletedEvent, SliderNotCompletedEvent;
    SafeEvent<bool> SliderFlashChangedEvent, SliderVisibilityChangedEvent;
    /// The label's term must be chosen again.
    SafeEvent<> OnTextOutdatedEvent;

private:
    float sliderValue = 0;
    bool isSliding = false;
    bool isPressingOnSlider = false;
    bool shouldFlashSlider = false;
    bool isVisible = false;
};

}
