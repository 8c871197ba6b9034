#include "app/user/Notices.h"

#include "game/ui/windows/MessageBoxWindow.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {

void ShowNotice(std::string title, std::string content) {
    const auto context = std::make_shared<MessageBoxContext>(std::move(title), std::move(content));
    Svc::Window.WaitForInstanceReady({Unowned, [context] { Svc::Window()->Open(WindowID::MessageBox(), context); }});
}

}
