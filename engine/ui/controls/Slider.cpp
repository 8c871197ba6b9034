/*
 * Maps a pointer position along the track to a value and shows the value through the anchors of
 * fill and handle. A press decides whether there is a grip, OnDrag needs one to act, and SetValue
 * passes through SetValueWithoutNotify, which clamps and redraws.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/core/Reflection.h"
#include "engine/ui/layout/RectTransform.h"

namespace Corvane::Engine {

void Slider::Reflect(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("fill", &Slider::fill)
        .Field("handle", &Slider::handle)
        .Field("value", &Slider::value);
    type.Field("minValue", &Slider::minValue).Field("maxValue", &Slider::maxValue);
    type.Field("wholeNumbers", &Slider::wholeNumbers).Field("jumpToPress", &Slider::jumpToPress);
}

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    if (value != before) onValueChanged(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    // NaN differs even from itself, so once stored it would count as a change in SetValue.
    if (std::isnan(newValue)) return;
    // Rounded first, so a fractional bound wins: with a maximum of 2.5, 2.6 becomes 3 and then
    // 2.5.
    value = Clamp(wholeNumbers ? Round(newValue) : newValue, minValue, maxValue);
    ShowValue();
}

void Slider::ShowValue() {
    const float fraction = NormalizedValue();
    if (fill) fill->SetAnchors({0, fill->AnchorMin().y}, {fraction, fill->AnchorMax().y});
    if (handle) handle->SetAnchors({fraction, handle->AnchorMin().y}, {fraction, handle->AnchorMax().y});
}

std::optional<float> Slider::FractionAt(Vector2 screenPosition) const {
    const Ref<RectTransform> part = handle ? handle : fill;
    const Ref<RectTransform> track = RectTransform::Of(part ? part->Owner()->Parent() : Owner());
    const std::optional<Vector2> point = track->ScreenToLocal(screenPosition);
    const Rect rect = track->GetRect();
    return point && rect.width > 0 ? std::optional((point->x - rect.x) / rect.width) : std::nullopt;
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    grip.reset();
    const std::optional<float> fraction = FractionAt(event.position);
    if (!fraction || !IsInteractable()) return;

    if (handle && handle->ContainsScreenPoint(event.position)) {
        // Keeps the handle from jumping under the pointer: picked up at 0.47 with the handle at
        // 0.5, the grip is 0.03, and a drag to 0.57 gives 0.6.
        grip = NormalizedValue() - *fraction;
    } else if (jumpToPress) {
        grip = 0;
        OnDrag(event);
    }
}

void Slider::OnDrag(const PointerEventData& event) {
    const std::optional<float> fraction = FractionAt(event.position);
    if (grip && fraction && IsInteractable()) SetValue(Lerp(minValue, maxValue, *fraction + *grip));
}

}
