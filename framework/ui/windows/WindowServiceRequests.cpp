/*
 * Carries out requests to open and close windows and decides which window has the focus. Each
 * request resolves its target to a window, then runs the open or close sequence either as a
 * started routine or awaited inside a task. The sequences change the open set before they yield
 * and check it again afterwards, because another request may run in between. Focus is derived from
 * that set, and the waiting variants poll it together with the window's state.
 */
#include "framework/core/routines/AsyncBridges.h"
#include "framework/core/routines/Routine.h"
#include "framework/ui/windows/WindowService.h"

namespace Corvane::Framework {

// GetWindow is virtual, so resolving an identifier can create the window in WindowServiceLoadable.
// In the base service an identifier without a window gives an empty result and no message.
Ref<Window> WindowService::Resolve(const WindowTarget& target, const char* whenAbsent) {
    if (target.isWindow) return &*target.window;
    if (target.id) return GetWindow(target.id);
    if (whenAbsent) Log::Error(whenAbsent);
    return nullptr;
}

Ref<Window> WindowService::Open(WindowTarget target, AnyObject context) {
    const Ref<Window> window = Resolve(target, "Tried to open WindowID null");
    if (window) Routine::Start(OpenEnumerator(window, std::move(context)));
    return window;
}

Ref<Window> WindowService::Close(WindowTarget target, bool instantly) {
    const Ref<Window> window = Resolve(target, nullptr);
    if (window) Routine::Start(CloseEnumerator(window, instantly));
    return window;
}

// The parameters are taken by value because the coroutine outlives the call that started it.
Steps WindowService::OpenEnumerator(Ref<Window> window, AnyObject context) {
    // Opening an open window only refreshes the focus; it is not shown again and the new context
    // is dropped.
    if (openWindows.Contains(window)) co_return UpdateFocussedWindow();
    EnsureInitialized(window);
    OnBeforeWindowOpenEvent(window);
    // Must precede UpdateFocussedWindow, which picks only from the open set.
    openWindows.Add(window);
    UpdateFocussedWindow();
    co_yield BeforeWindowShow(window);
    // The window may have been closed during BeforeWindowShow, and then it must not be shown.
    if (!openWindows.Contains(window)) co_return;
    co_yield window->ShowEnumerator(std::move(context));
    co_yield AfterWindowShown(window);
}

Steps WindowService::CloseEnumerator(Ref<Window> window, bool instantly) {
    if (!openWindows.Contains(window)) co_return;
    // Removed before the first yield, so a second close made meanwhile ends at once.
    openWindows.Remove(window);
    co_yield BeforeWindowHide(window, instantly);
    // A window opened again during BeforeWindowHide is back in the set and is not hidden. Focus is
    // updated only after hiding, so until then the closing window keeps it unless another request
    // moves it.
    if (!openWindows.Contains(window)) co_yield window->HideEnumerator(instantly);
    UpdateFocussedWindow();
}

// Searches from the last layer to the first. With A then B opened on a low layer and C on a higher
// one, C is chosen; once C is closed, B is.
Ref<Window> WindowService::GetFocussedWindow() const {
    for (auto layer = layerToTransform.rbegin(); layer != layerToTransform.rend(); ++layer) {
        if (const Ref<Window> window = GetLastOpenedWindowInLayer(layer->first)) return window;
    }
    return nullptr;
}

void WindowService::UpdateFocussedWindow() {
    if (GetFocussedWindow() == focussedWindow) return;
    const Ref<Window> old = focussedWindow;
    if (old && old->HasFocus()) old->Unfocus();
    // A listener may have opened or closed a window, and so moved the focus already.
    if (focussedWindow != old) return;
    // Chosen anew, since listeners to Unfocus may have changed the open set. focussedWindow must
    // be set before SortWindows, which raises that window, and the local copy keeps the event's
    // pair intact if Focus moves the focus again.
    const Ref<Window> candidate = focussedWindow = GetFocussedWindow();
    previousFocussedWindow = old;
    SortWindows();
    if (candidate) candidate->Focus();
    OnFocusWindowChangedEvent(old, candidate);
}

// Ends once the state is Showing or Shown, or when the window leaves the open set, so closing it
// early does not leave the caller waiting.
Steps WindowService::OpenAndWaitForShow(WindowTarget target, AnyObject context) {
    const Ref<Window> window = Open(target, std::move(context));
    while (openWindows.Contains(window) && window->State() <= WindowState::Initial) co_yield NextFrame;
}

Steps WindowService::OpenAndWaitForShown(WindowTarget target, AnyObject context) {
    const Ref<Window> window = Open(target, std::move(context));
    while (openWindows.Contains(window) && window->State() != WindowState::Shown) co_yield NextFrame;
}

// Ends as soon as hiding begins, for instance when Shown (2) becomes Hiding (-1), or when the
// window is opened again.
Steps WindowService::CloseAndWaitForHide(WindowTarget target) {
    const Ref<Window> window = Close(target);
    while (window && !openWindows.Contains(window) && window->State() > WindowState::Initial) co_yield NextFrame;
}

Steps WindowService::CloseAndWaitForHidden(WindowTarget target) {
    const Ref<Window> window = Close(target);
    const auto isHidden = [&] {
        // Initial counts as hidden for a window that was closed before it ever began to show.
        return window->State() == WindowState::Hidden || window->State() == WindowState::Initial;
    };
    while (window && !openWindows.Contains(window) && !isHidden()) co_yield NextFrame;
}

// Awaits the sequence itself, so AfterWindowShown has finished too. For a window that is already
// open it returns without waiting for a running show.
Task<Ref<Window>> WindowService::OpenAsync(WindowTarget target, AnyObject context) {
    const Ref<Window> window = Resolve(target, "Tried to open null WindowID");
    if (window) co_await OpenEnumerator(window, std::move(context));
    co_return window;
}

Task<Ref<Window>> WindowService::CloseAsync(WindowTarget target, bool instantly) {
    const Ref<Window> window = Resolve(target, "Tried to close null WindowId!");
    if (window) co_await CloseEnumerator(window, instantly);
    co_return window;
}

Task<Ref<Window>> WindowService::OpenAndWaitForShowAsync(WindowTarget target, AnyObject context) {
    // Resolved here because the awaited steps return no value; passing the window on also spares a
    // second lookup by identifier.
    const Ref<Window> window = Resolve(target, "Tried to open null WindowID");
    if (window) co_await OpenAndWaitForShow(window, std::move(context));
    co_return window;
}

Task<Ref<Window>> WindowService::OpenAndWaitForShownAsync(WindowTarget target, AnyObject context) {
    const Ref<Window> window = Resolve(target, "Tried to open null WindowID");
    if (window) co_await OpenAndWaitForShown(window, std::move(context));
    co_return window;
}

Task<Ref<Window>> WindowService::CloseAndWaitForHideAsync(WindowTarget target) {
    const Ref<Window> window = Resolve(target, "Trying to close null WindowID");
    if (window) co_await CloseAndWaitForHide(window);
    co_return window;
}

Task<Ref<Window>> WindowService::CloseAndWaitForHiddenAsync(WindowTarget target) {
    const Ref<Window> window = Resolve(target, "Trying to close null WindowID");
    if (window) co_await CloseAndWaitForHidden(window);
    co_return window;
}

}
