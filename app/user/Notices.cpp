/*
 * Opens a message box once the window service is ready; the waiting callback shares ownership of
 * the texts, which therefore outlive the call.
 */
#include "app/user/Notices.h"

#include "app/Svc.h"
#include "framework/ui/windows/IWindowService.h"

namespace Corvane::Project {

void ShowNotice(std::string title, std::string content) {
    const auto context = std::make_shared<MessageBoxContext>(std::move(title), std::move(content));
    Svc::Windows.WaitForInstanceReady({Unowned, [context] { Svc::Windows()->Open(WindowID::MessageBox(), context); }});
}

}
