#pragma once

#include "engine/core/Signal.h"
#include "engine/core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"
#include "framework/ui/windows/IWindowAnimationController.h"
#include "framework/ui/windows/WindowListeners.h"

#include <array>

namespace Corvane::Engine {
class CanvasGroup;
class GraphicRaycaster;
}

namespace Corvane::Framework {

class PlatformAgnosticWindowIDLoadable;
class WindowID;
class WindowLayer;

/// The component on the root of a screen. The window service shows, hides and focuses it; a screen's class reacts by
/// implementing the interfaces of WindowListeners.h.
///
/// When requests overlap, the latest wins: a hide cuts a show short, and a show first completes a hide.
class Window : public Component {
public:
    static void Reflect(TypeBuilder<Window>& type);

    const Ref<WindowID>& ID() const { return id; }
    void SetID(Ref<WindowID> value) { id = std::move(value); }
    Ref<WindowLayer> Layer() const;
    bool CanHaveFocus() const;
    /// By layer; a window without one comes last.
    int CompareTo(const Window& other) const;

    WindowState State() const { return state; }
    /// How often it has entered a state, for whoever polls and must not miss a short stay.
    int TimesEntered(WindowState entered) const { return timesEntered[int(entered) + 2]; }
    bool HasFocus() const { return hasFocus; }
    bool IsInteractable() const { return isInteractable; }
    void UpdateInteractable();
    /// The service does this for the topmost window. A mini-game also does it for its own, under the HUD.
    void Focus();
    /// Present when its identifier sets interactability.
    const Ref<CanvasGroup>& GetCanvasGroup() const { return canvasGroup; }

    /// That of the current or last showing. Opening without a context keeps it.
    const AnyObject& Context() const { return context; }
    void SetContext(AnyObject value) { context = std::move(value); }
    void ClearContext() { context = nullptr; }

    // These ask the window service, once it is ready.
    Ref<Window> Open();
    Ref<Window> Open(AnyObject newContext);
    Ref<Window> OpenOrGoBack() { return Open(); }
    Ref<Window> Close();
    Task<Ref<Window>> OpenAsync();
    Task<Ref<Window>> CloseAsync();

    // Each wait ends at once if it need not wait. One for `Shown` also ends when a hide overtakes the show, and a
    // window that was never shown counts as hidden.
    Steps WaitForShow();
    Steps WaitForShown();
    Steps WaitForHide();
    Steps WaitForHidden();
    Steps WaitForFocus();
    Steps WaitForState(WindowState awaited);
    Task<> WaitForShowAsync();
    Task<> WaitForShownAsync();
    Task<> WaitForHideAsync();
    Task<> WaitForHiddenAsync();
    Task<> WaitForFocusAsync();
    void WaitForShow(Action<> callback);
    void WaitForShown(Action<> callback);
    void WaitForHide(Action<> callback);
    void WaitForHidden(Action<> callback);
    void WaitForFocus(Action<> callback);

    /// Listeners from outside its tree.
    void RegisterAdditionalInitializationListeners(const std::vector<Ref<IOnWindowInitialized>>& more);
    /// Has its listeners looked up again, after its tree has changed.
    void ReloadInterfaceImplementations() { listeners.reset(); }
    template <class T> std::vector<Ref<T>> GetInterfaceImplementations() const {
        return GetComponentsInChildren<T>(SearchScope());
    }

    SafeEvent<Ref<Window>, bool> OnInteractabilityChangedEvent;
    SingleDispatchSafeEvent<Ref<Window>> OnInitializeEvent;
    /// Raised before the listener interfaces are called.
    Signal<Ref<Window>> OnShowEvent, OnShownEvent, OnHideEvent, OnHiddenEvent, OnFocusEvent, OnUnfocusEvent;
    /// Raised after them, and then emptied.
    Signal<> OnNextShowEvent, OnNextShownEvent, OnNextHideEvent, OnNextHiddenEvent, OnNextFocusEvent;

private:
    friend class WindowService;

    void Initialize();
    void DispatchOnWindowInitializedEvent();
    Steps ShowEnumerator(AnyObject newContext);
    Steps HideEnumerator(bool instantly);
    void Unfocus();

    Steps Animate(Steps animation);
    void FinishHiding();
    void HideInstantly();
    void Enter(WindowState next);
    void SetInteractability(bool value);
    Ref<IWindowAnimationController> AnimationController() const;
    Inactive SearchScope() const;
    template <class Listener, class Call> void Notify(Call call);
    /// Until `isOver`, or until `state` is entered.
    Steps WaitToEnter(WindowState awaited, bool (*isOver)(WindowState));

    Ref<WindowID> id;
    WindowState state = WindowState::Initial;
    std::array<int, 5> timesEntered{};
    bool hasFocus = false;
    bool isInteractable = false;
    /// The latest request was a show.
    bool wantsToShow = false;
    /// Its hide or hidden listeners are being called, and a show must let them all finish.
    bool isNotifyingHide = false;
    AnyObject context;
    Ref<CanvasGroup> canvasGroup;
    Ref<GraphicRaycaster> graphicRaycaster;
    std::vector<Ref<IWindowAnimationController>> animationControllers;
    /// Every component of its tree.
    std::shared_ptr<const std::vector<Ref<Component>>> listeners;
    std::vector<Ref<IOnWindowInitialized>> additionalInitializationListeners;
    Signal<> shownWaiters;
};

/// Whether the window is the one of `id`: by the identifier's GUID, and a missing window is only an absent identifier.
bool operator==(const Ref<Window>& window, const Ref<WindowID>& id);

/// The base of the screens whose templates are loaded on first use.
class WindowLoadable : public Window {
public:
    /// Empty when its identifier is of another kind.
    Ref<PlatformAgnosticWindowIDLoadable> LoadableID() const;
};

}
