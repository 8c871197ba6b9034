#pragma once

#include "engine/ui/controls/Slider.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

/// Reports on the slider of its object.
class SimpleSlider final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void SetValue(float value) { GetSlider()->SetValue(value); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    /// Every change, whoever made it.
    SafeEvent<float> ValueSlideEvent;
    /// The player let go at another value than the one they found.
    SafeEvent<float> ValueReleasedEvent;

private:
    void OnCreate() override;
    void OnValueChanged(float value);
    Ref<Slider> GetSlider() const { return GetComponent<Slider>(); }

    float pointerDownValue = 0;
    /// The value that the latest change replaced, and the frame of that change.
    float knownValue = 0, replacedValue = 0;
    int changeFrame = -1;
};

}
