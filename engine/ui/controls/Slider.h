#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/controls/Selectable.h"

namespace Corvane::Engine {

class RectTransform;

/// A value that is dragged from left to right.
class Slider final : public Selectable, public IDragHandler {
public:
    static void Reflect(TypeBuilder<Slider>& type);

    float GetValue() const { return value; }
    /// Clamps it to the range.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    /// 0..1.
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }
    Ref<RectTransform> HandleRect() const { return handle; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

    /// Only when it changes.
    Signal<float> onValueChanged;

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    /// A press beside the handle brings it there. Otherwise the handle has to be picked up.
    bool jumpToPress = true;

private:
    void OnEnable() override { ShowValue(); }
    void OnFieldsChanged() override { ShowValue(); }
    void ShowValue();
    /// How far along the track a screen position is, unclamped.
    std::optional<float> FractionAt(Vector2 screenPosition) const;

    float value = 0;
    /// Their anchors follow the value; the handle's parent, or else the fill's, is the track.
    Ref<RectTransform> fill, handle;
    /// From the pointer to the handle, as a fraction of the track, while the handle is held.
    std::optional<float> grip;
};

}
