#pragma once

#include "engine/ui/events/PointerEvents.h"

namespace Corvane::Engine {

/// The base of controls: it can be switched off, and a press makes it the event system's selection.
class Selectable : public Component, public IPointerDownHandler, public ISelectHandler {
public:
    static void Reflect(TypeBuilder<Selectable>& type);

    /// Its own switch is on, it is enabled, and no group above it forbids input.
    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnSelect(const UiEventData&) override {}

    bool interactable = true;

protected:
    void OnDisable() override;
};

}
