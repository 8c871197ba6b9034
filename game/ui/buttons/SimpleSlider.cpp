#include "game/ui/buttons/SimpleSlider.h"

#include "engine/core/Time.h"

namespace Corvane::Project {

void SimpleSlider::OnCreate() {
    knownValue = GetSlider()->GetValue();
    GetSlider()->onValueChanged.Subscribe({this, &SimpleSlider::OnValueChanged});
}

void SimpleSlider::OnValueChanged(float value) {
    replacedValue = std::exchange(knownValue, value);
    changeFrame = Time::FrameCount();
    ValueSlideEvent.Dispatch(value);
}

void SimpleSlider::OnPointerDown(const PointerEventData&) {
    // The slider may have heard this press first and jumped to it, which is a change that the release must report.
    pointerDownValue = changeFrame == Time::FrameCount() ? replacedValue : GetSlider()->GetValue();
}

void SimpleSlider::OnPointerUp(const PointerEventData&) {
    const float value = GetSlider()->GetValue();
    if (!Approximately(value, pointerDownValue)) ValueReleasedEvent.Dispatch(value);
}

}
