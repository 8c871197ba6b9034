/*
 * Stores the switch state at once and lets the picture follow: OnUpdate moves shown towards it at
 * a steady rate, and Show turns that into alpha and knob position.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/Graphic.h"

namespace Corvane::Engine {

constexpr float SwitchSeconds = 0.14f;

void Toggle::Reflect(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("knob", &Toggle::knob);
}

void Toggle::SetIsOn(bool value) {
    if (std::exchange(isOn, value) != value) onValueChanged(value);
}

void Toggle::OnSubmit(const UiEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    // Appears in its final state, without sliding there.
    Show(isOn);
}

void Toggle::OnUpdate() {
    if (shown != float(isOn)) Show(MoveTowards(shown, isOn, Time::UnscaledDelta() / SwitchSeconds));
}

void Toggle::Show(float fraction) {
    shown = fraction;
    // Only the picture is eased; shown stays linear, so a flip midway turns back from where it is.
    const float eased = SmoothStep(0, 1, fraction);
    if (graphic) graphic->SetAlpha(eased);
    if (knob) knob->SetAnchors({eased, knob->AnchorMin().y}, {eased, knob->AnchorMax().y});
}

}
