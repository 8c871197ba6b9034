#pragma once

#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowID.h"

namespace Corvane::Engine {
class Camera;
}

namespace Corvane::Framework {

/// A window, or the identifier of one.
struct WindowTarget {
    template <std::derived_from<WindowID> T> WindowTarget(const Ref<T>& id) : id(id) {}
    template <std::derived_from<Window> T> WindowTarget(const Ref<T>& window) : window(window), isWindow(true) {}
    WindowTarget(Window* window) : window(window), isWindow(true) {}

    Ref<WindowID> id;
    Ref<Window> window;
    bool isWindow = false;
};

/// Opens and closes windows, and gives the focus to the last opened one of the topmost layer.
///
///     Svc::Window()->Open(WindowID::Pause(), std::make_shared<PauseContext>());
///     co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::Pause());
class IWindowService {
public:
    virtual ~IWindowService() = default;

    /// Opening an open window only refreshes the focus and drops the context; closing a closed one does nothing. Each
    /// gives the window, or an empty handle for an identifier without one.
    virtual Ref<Window> Open(WindowTarget target, AnyObject context = nullptr) = 0;
    virtual Ref<Window> Close(WindowTarget target, bool instantly = false) = 0;

    /// These do nothing until they are run. Each also ends when the opposite request overtakes it.
    virtual Steps OpenAndWaitForShow(WindowTarget target, AnyObject context = nullptr) = 0;
    virtual Steps OpenAndWaitForShown(WindowTarget target, AnyObject context = nullptr) = 0;
    virtual Steps CloseAndWaitForHide(WindowTarget target) = 0;
    virtual Steps CloseAndWaitForHidden(WindowTarget target) = 0;

    /// Makes the window from its template, unless it exists.
    virtual Ref<Window> InstantiateWindow(const Ref<WindowID>& id) = 0;
    virtual Ref<Window> GetWindow(const Ref<WindowID>& id) = 0;
    virtual bool Exists(const Ref<WindowID>& id) const = 0;
    /// From the start of its opening to the start of its closing.
    virtual bool IsOpen(const Ref<WindowID>& id) const = 0;

    /// In the order they were registered.
    virtual std::vector<Ref<Window>> AllWindows() const = 0;
    /// Those that `IsOpen`.
    virtual std::vector<Ref<Window>> OpenWindows() const = 0;
    /// Those that are showing or shown.
    virtual std::vector<Ref<Window>> GetOpenWindows() const = 0;
    /// The first open window of the layer, and the last one that can have the focus.
    virtual Ref<Window> GetWindowOnLayer(const Ref<WindowLayer>& layer) const = 0;
    virtual Ref<Window> GetLastOpenedWindowInLayer(const Ref<WindowLayer>& layer) const = 0;
    /// The window whose tree holds the object.
    virtual Ref<Window> GetWindowForObject(Ref<SceneObject> object) const = 0;
    virtual Ref<Window> FocussedWindow() const = 0;
    virtual Ref<Window> PreviousFocussedWindow() const = 0;
    virtual Ref<Camera> UICamera() const = 0;

    Signal<Ref<Window>> OnBeforeWindowOpenEvent, OnShowWindowEvent, OnHideWindowEvent;
    /// The old window and the new one; either may be empty.
    Signal<Ref<Window>, Ref<Window>> OnFocusWindowChangedEvent;
};

}
