#pragma once

#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Engine {
class RectTransform;
}

namespace Corvane::Project {

class PrettyButton;

struct CreditsWindowContext : Object {
    SafeEvent<> CloseClicked, BackClicked;
};

class CreditsWindow final : public WindowLoadableWithContext<CreditsWindowContext> {
public:
    static void Reflect(TypeBuilder<CreditsWindow>& type);

private:
    void OnCreate() override;

    Ref<PrettyButton> backButton, closeButton;
};

/// Moves a view's content upwards without end, from its start at every show.
class AutoScrollScrollView final : public Component, public IOnWindowShow {
public:
    static void Reflect(TypeBuilder<AutoScrollScrollView>& type);

private:
    void OnWindowShow(const AnyObject& context) override;
    void OnUpdate() override;

    Ref<RectTransform> content;
    /// In canvas units a second.
    float scrollSpeed = 30;
};

}
