#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/controls/Selectable.h"

namespace Corvane::Engine {

/// Reports clicks on any graphic at or below its object.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    void OnPointerClick(const PointerEventData&) override { Press(); }
    void OnSubmit(const UiEventData&) override { Press(); }

    Signal<> onClick;

private:
    void Press() {
        if (IsInteractable()) onClick();
    }
};

}
