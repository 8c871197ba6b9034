/*
 * Passes the two buttons' clicks to the window's context, and scrolls a view by moving its content
 * a little at each update. The scroller is a separate component that shares no state with the
 * window.
 */
#include "game/flow/screens/settings/CreditsWindow.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/ui/buttons/PrettyButton.h"

namespace Corvane::Project {

void CreditsWindow::Reflect(TypeBuilder<CreditsWindow>& type) {
    type.Base<WindowLoadable>().Field("backButton", &CreditsWindow::backButton).Required();
    type.Field("closeButton", &CreditsWindow::closeButton).Required();
}

void CreditsWindow::OnCreate() {
    backButton->OnClick().Subscribe(Relay(&CreditsWindowContext::BackClicked));
    closeButton->OnClick().Subscribe(Relay(&CreditsWindowContext::CloseClicked));
}

void AutoScrollScrollView::Reflect(TypeBuilder<AutoScrollScrollView>& type) {
    type.Base<Component>().Field("content", &AutoScrollScrollView::content).Required();
    type.Field("scrollSpeed", &AutoScrollScrollView::scrollSpeed);
}

void AutoScrollScrollView::OnWindowShow(const AnyObject&) {
    content->SetAnchoredPosition({0, 0});
}

void AutoScrollScrollView::OnUpdate() {
    // Scaled by frame time, so the speed doesn't depend on the frame rate: at 30, a frame of 0.02
    // seconds adds 0.6 units.
    content->SetAnchoredPosition({0, content->AnchoredPosition().y + Time::Delta() * scrollSpeed});
}

}
