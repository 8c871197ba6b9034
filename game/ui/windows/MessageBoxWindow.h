#pragma once

#include "app/user/Notices.h"
#include "framework/ui/windows/Window.h"

namespace Corvane::Engine {
class Button;
class Text;
}

namespace Corvane::Project {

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
