/*
 * Stores any new state before raising the event that reports it, so a listener that reads the
 * context back finds the value it was just told about.
 */
#include "game/ui/buttons/SlideButtonContext.h"

namespace Corvane::Project {

void SlideButtonContext::SetSliderValue(float value, bool dispatch) {
    sliderValue = value;
    if (dispatch) SliderChangedEvent.Dispatch(value);
}

void SlideButtonContext::SetIsSliding(bool value) {
    isSliding = value;
    (value ? SlideStartedDragEvent : SlideStoppedDragEvent).Dispatch();
}

void SlideButtonContext::SetShouldSliderFlash(bool flash, bool forceFlash) {
    // The exchange stores the new flag whether or not an event follows. Passing false twice in a
    // row raises nothing the second time, unless forceFlash is set.
    if (std::exchange(shouldFlashSlider, flash) != flash || forceFlash) SliderFlashChangedEvent.Dispatch(flash);
}

void SlideButtonContext::DispatchSlideCompletedEvent() {
    // Only the flag changes here; SliderVisibilityChangedEvent isn't raised.
    isVisible = false;
    SlideCompletedEvent.Dispatch();
}

void SlideButtonContext::DispatchSliderVisibilityChangedEvent(bool visible) {
    isVisible = visible;
    SliderVisibilityChangedEvent.Dispatch(visible);
}

void SlideButtonContext::DispatchSliderStopInteractEvent(bool completed) {
    (completed ? SliderCompletedEvent : SliderNotCompletedEvent).Dispatch();
}

}
