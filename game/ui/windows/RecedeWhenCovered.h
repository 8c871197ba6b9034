#pragma once

#include "framework/ui/windows/Window.h"

namespace Corvane::Engine {
class CanvasGroup;
}

namespace Corvane::Project {

/// Fades its object out while another window lies over its own, so that a pop-up opened from a pop-up does not show
/// the first one's edges around it, and back in when that window goes.
class RecedeWhenCovered final : public Component, public IOnWindowShow, public IOnWindowInteractable {
public:
    static void Reflect(TypeBuilder<RecedeWhenCovered>& type);

private:
    void OnWindowShow(const AnyObject& context) override;
    void OnWindowInteractable(bool isInteractable) override;
    Ref<CanvasGroup> Group();

    float seconds = 0.15f;
};

}
