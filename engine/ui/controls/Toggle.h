#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/controls/Selectable.h"

namespace Corvane::Engine {

class Graphic;
class RectTransform;

/// A switch that a click flips.
class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void Reflect(TypeBuilder<Toggle>& type);

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn = value; }

    void OnPointerClick(const PointerEventData& event) override { OnSubmit(event); }
    void OnSubmit(const UiEventData& event) override;

    /// Only when it changes.
    Signal<bool> onValueChanged;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void Show(float fraction);

    bool isOn = false;
    /// Fades in while it is on.
    Ref<Graphic> graphic;
    /// Slides from its parent's left edge to the right one.
    Ref<RectTransform> knob;
    float shown = 0;
};

}
