/*
 * Opens and closes windows through the window service, and lets callers wait for a window's state
 * in three forms. The routines poll once per frame, the Async forms wrap those routines in tasks,
 * and the callback overloads run the callback immediately if the condition already holds or else
 * subscribe it for later.
 */
#include "framework/core/routines/AsyncBridges.h"
#include "framework/core/services/ServiceReference.h"
#include "framework/ui/windows/WindowService.h"

namespace Corvane::Framework {

using enum WindowState;
using Service = ServiceReference<WindowService>;

Ref<Window> Window::Open() {
    Service::WaitForInstanceReady({this, [this](Ref<WindowService> service) { service->Open(this); }});
    return this;
}

Ref<Window> Window::Open(AnyObject newContext) {
    context = std::move(newContext);
    return Open();
}

Ref<Window> Window::Close() {
    Service::WaitForInstanceReady({this, [this](Ref<WindowService> service) { service->Close(this); }});
    return this;
}

Task<Ref<Window>> Window::OpenAsync() {
    co_return co_await (co_await Service::WaitForInstanceAsync())->OpenAsync(this);
}

Task<Ref<Window>> Window::CloseAsync() {
    co_return co_await (co_await Service::WaitForInstanceAsync())->CloseAsync(this);
}

// Counting entries catches a state that comes and goes between two frames. If Hiding had been
// entered twice when the wait began, a count of 3 ends it, whatever the state is by then.
Steps Window::WaitToEnter(WindowState awaited, bool (*isOver)(WindowState)) {
    const int before = TimesEntered(awaited);
    while (!isOver(state) && TimesEntered(awaited) == before) co_yield NextFrame;
}

Steps Window::WaitForShow() {
    // Depends on the order of WindowState: values above Initial count as showing or shown, and
    // WaitForHide takes the rest as hiding or hidden.
    return WaitToEnter(Showing, [](WindowState now) { return now > Initial; });
}

Steps Window::WaitForShown() {
    // A hide can only begin after a show, which has then either finished or been overtaken.
    return WaitToEnter(Hiding, [](WindowState now) { return now == Shown; });
}

Steps Window::WaitForHide() {
    return WaitToEnter(Hiding, [](WindowState now) { return now <= Initial; });
}

Steps Window::WaitForHidden() {
    return WaitToEnter(Hidden, [](WindowState now) { return now == Hidden || now == Initial; });
}

Steps Window::WaitForFocus() {
    while (!hasFocus) co_yield NextFrame;
}

// Shown and Hidden use their own waits, which end in more cases: a window still in Initial counts
// as hidden. Other states need an exact match or a new entry.
Steps Window::WaitForState(WindowState awaited) {
    if (awaited == Shown || awaited == Hidden) {
        co_yield awaited == Shown ? WaitForShown() : WaitForHidden();
    } else if (state != awaited) {
        co_yield WaitToEnter(awaited, [](WindowState) { return false; });
    }
}

Task<> Window::WaitForShowAsync() {
    return ToTask(WaitForShow());
}
Task<> Window::WaitForShownAsync() {
    return ToTask(WaitForShown());
}
Task<> Window::WaitForHideAsync() {
    return ToTask(WaitForHide());
}
Task<> Window::WaitForHiddenAsync() {
    return ToTask(WaitForHidden());
}
Task<> Window::WaitForFocusAsync() {
    return ToTask(WaitForFocus());
}

void Window::WaitForShow(Action<> callback) {
    // The callback may run before this call returns, so the caller must be ready for it.
    if (state > Initial) return callback();
    OnNextShowEvent.Subscribe(std::move(callback));
}

void Window::WaitForShown(Action<> callback) {
    if (state == Shown) return callback();
    shownWaiters.Subscribe(std::move(callback));
}

void Window::WaitForHide(Action<> callback) {
    if (state <= Initial) return callback();
    OnNextHideEvent.Subscribe(std::move(callback));
}

void Window::WaitForHidden(Action<> callback) {
    if (state == Hidden || state == Initial) return callback();
    OnNextHiddenEvent.Subscribe(std::move(callback));
}

void Window::WaitForFocus(Action<> callback) {
    if (hasFocus) return callback();
    OnNextFocusEvent.Subscribe(std::move(callback));
}

}
