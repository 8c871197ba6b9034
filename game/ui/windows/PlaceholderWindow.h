#pragma once

#include "framework/ui/windows/Window.h"

namespace Corvane::Engine {
class Button;
class Text;
}

namespace Corvane::Project {

struct PlaceholderContext : Object {
    struct ButtonConfig {
        std::string text;
        Action<> callback;
        bool interactable = true;
    };

    // Inside the initializers the names mean the parameters, which are taken by value and moved
    // into the members.
    PlaceholderContext(std::string headerText, std::vector<ButtonConfig> buttons)
        : headerText(std::move(headerText)), buttons(std::move(buttons)) {}

    std::string headerText;
    std::vector<ButtonConfig> buttons;
};

/// A heading over a list of buttons, to stand in for a screen that has no design yet.
class PlaceholderWindow final : public Window, public IOnWindowShow, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<PlaceholderWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow(const AnyObject& context) override;
    void OnWindowHide() override;

    Ref<Text> headerText;
    Ref<SceneObject> buttonTarget;
    Ref<Button> buttonTemplate;
    std::vector<Ref<Button>> buttons;
};

}
