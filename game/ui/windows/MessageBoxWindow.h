#pragma once

#include "framework/ui/windows/Window.h"

namespace Corvane::Engine {
class Button;
class Text;
}

namespace Corvane::Project {

struct MessageBoxContext : Object {
    MessageBoxContext(std::string title, std::string content, Action<> closeCallback = nullptr)
        : Title(std::move(title)), Content(std::move(content)), CloseCallback(std::move(closeCallback)) {}

    const std::string Title;
    const std::string Content;
    const Action<> CloseCallback;
};

/// Shows two texts as they are, untranslated. Without a context it shows the previous ones.
class MessageBoxWindow final : public WindowLoadable, public IOnWindowShow {
public:
    static void Reflect(TypeBuilder<MessageBoxWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow(const AnyObject& given) override;
    void OnCloseClicked();

    Ref<Text> titleText;
    Ref<Text> contentText;
    Ref<Button> closeButton;
    Held<MessageBoxContext> context;
};

}
