/*
 * Fills a message box from the context given at show time and runs that context's callback when
 * the close button is clicked. The click is subscribed once, at creation, and reads whichever
 * context is stored by then.
 */
#include "game/ui/windows/MessageBoxWindow.h"

#include "engine/core/Reflection.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Project {

void MessageBoxWindow::Reflect(TypeBuilder<MessageBoxWindow>& type) {
    type.Base<WindowLoadable>().Field("titleText", &MessageBoxWindow::titleText).Required();
    type.Field("contentText", &MessageBoxWindow::contentText).Required();
    type.Field("closeButton", &MessageBoxWindow::closeButton).Required();
}

void MessageBoxWindow::OnCreate() {
    closeButton->onClick.Subscribe({this, &MessageBoxWindow::OnCloseClicked});
}

void MessageBoxWindow::OnWindowShow(const AnyObject& given) {
    context = given.Cast<MessageBoxContext>();
    if (!context) return;
    titleText->SetLiteralText(context->Title);
    contentText->SetLiteralText(context->Content);
}

// The local copy holds the context while its callback runs, even if the callback replaces the
// member by showing this window again. Without a context, a click just closes.
void MessageBoxWindow::OnCloseClicked() {
    if (const auto shown = context) shown->CloseCallback();
    Close();
}

}
