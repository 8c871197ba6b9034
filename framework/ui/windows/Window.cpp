/*
 * Takes a window through showing, shown, hiding and hidden in two coroutines, one for each
 * direction. Entering a state is counted, and a coroutine compares the counts after its callbacks
 * and animation to learn whether a later request has overtaken it. A step raises its lasting
 * signal, then calls the listeners in the tree, then raises the single-use signal. Initialize must
 * come first, as it gathers the canvas parts and animation controllers that the other steps use.
 */
#include "framework/ui/windows/Window.h"

#include "engine/core/Reflection.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/core/scenes/SceneObjectExtensions.h"
#include "framework/ui/windows/WindowID.h"

namespace Corvane::Framework {
namespace {

/// A callback that is added while the list is being called is dropped with it.
void RaiseOnce(Signal<>& event) {
    event();
    event.Clear();
}

// Sets a flag for a scope and then puts back its earlier value instead of false, so an inner scope
// doesn't end the outer one early.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag(flag), before(std::exchange(flag, true)) {}
    ~ScopedFlag() { flag = before; }

private:
    bool& flag;
    bool before;
};

}

void Window::Reflect(TypeBuilder<Window>& type) {
    type.Base<Component>().Field("id", &Window::id).Shorthand().Required();
}

Ref<WindowLayer> Window::Layer() const {
    return id->Layer();
}

bool Window::CanHaveFocus() const {
    return id->CanHaveFocus();
}

int Window::CompareTo(const Window& other) const {
    // With a layer on one side alone, the last line decides: 1 - 0 = 1 puts a window without a
    // layer after one that has it. Two without a layer give 0.
    if (Layer() && other.Layer()) return Layer()->CompareTo(*other.Layer());
    return int(!Layer()) - int(!other.Layer());
}

Inactive Window::SearchScope() const {
    return id->DispatchInterfaceMethodsToInactiveObjects() ? Inactive::Include : Inactive::Skip;
}

template <class Listener, class Call> void Window::Notify(Call call) {
    // The cache holds components of every kind, so one lookup serves all the listener interfaces.
    if (!listeners || id->DynamicChildContent()) {
        listeners = std::make_shared<std::vector<Ref<Component>>>(GetInterfaceImplementations<Component>());
    }
    // Keeps the list alive during the loop, since a listener may reset or replace the cache.
    const auto kept = listeners;
    for (const Ref<Component>& component : *kept) {
        if (auto* listener = dynamic_cast<Listener*>(component.Get())) call(*listener);
    }
}

void Window::Initialize() {
    RectTransform::Of(Owner());
    if (id->CreateCanvas()) GetOrAddComponent<Canvas>(Owner());
    if (id->CreateCanvas() && id->CreateRaycaster()) {
        graphicRaycaster = GetOrAddComponent<GraphicRaycaster>(Owner());
        // isInteractable starts as false and SetInteractability ignores an unchanged value, so the
        // raycaster has to start disabled to agree with it.
        graphicRaycaster->SetEnabled(false);
    }
    if (id->AutoSetInteractability()) {
        canvasGroup = GetOrAddComponent<CanvasGroup>(Owner());
        canvasGroup->interactable = false;
    }
    listeners = std::make_shared<std::vector<Ref<Component>>>(GetInterfaceImplementations<Component>());
    animationControllers = GetComponents<IWindowAnimationController>();
}

void Window::RegisterAdditionalInitializationListeners(const std::vector<Ref<IOnWindowInitialized>>& more) {
    if (state != WindowState::Initial)
        Log::Error("Register additional initialization listeners being called too late!");
    additionalInitializationListeners.insert(additionalInitializationListeners.end(), more.begin(), more.end());
}

void Window::DispatchOnWindowInitializedEvent() {
    id->ReportWindowInitialized(this);
    OnInitializeEvent.Dispatch(this);
    // A listener that is both in the tree and registered from outside is told once.
    std::set<Ref<IOnWindowInitialized>> told;
    const auto tell = [&](IOnWindowInitialized& listener) {
        if (told.insert(&listener).second) listener.OnWindowInitialized(this);
    };
    Notify<IOnWindowInitialized>(tell);
    for (const auto& listener : std::exchange(additionalInitializationListeners, {})) {
        if (listener) tell(*listener);
    }
    // This hides the object without entering Hidden: the state stays Initial and no hidden event
    // is raised.
    HideInstantly();
}

Steps Window::ShowEnumerator(AnyObject newContext) {
    // Set before the wait, so that a hide requested meanwhile can withdraw this show.
    wantsToShow = true;
    while (isNotifyingHide) co_yield NextFrame;
    if (wantsToShow && state == WindowState::Hiding) FinishHiding();
    // Asked again because listeners called by FinishHiding may have requested a hide or started
    // another show. States above Initial are showing and shown.
    if (!wantsToShow || state > WindowState::Initial) co_return;

    if (newContext) context = std::move(newContext);
    Enter(WindowState::Showing);
    const int showing = TimesEntered(WindowState::Showing);
    // The state alone is not enough. If a listener hides the window and shows it again, the state
    // is Showing once more, but the count has gone from 1 to 2 and this older run must stop.
    const auto isOvertaken = [&] { return state != WindowState::Showing || showing != TimesEntered(state); };
    SetInteractability(false);
    for (Ref<SceneObject> object = Owner(); object; object = object->Parent()) object->SetActive(true);
    OnShowEvent(this);
    Notify<IOnWindowShow>([this](IOnWindowShow& listener) { listener.OnWindowShow(AnyObject(context)); });
    RaiseOnce(OnNextShowEvent);
    if (isOvertaken()) co_return;

    if (const auto controller = AnimationController()) co_yield Animate(controller->ShowEnumerator());
    if (isOvertaken()) co_return;
    Enter(WindowState::Shown);
    OnShownEvent(this);
    Notify<IOnWindowShown>(std::mem_fn(&IOnWindowShown::OnWindowShown));
    RaiseOnce(OnNextShownEvent);
    // Emptied before the call, so a wait that is added by a waiter is kept for the next time.
    std::exchange(shownWaiters, {})();
    // The focus may have arrived during the animation, when it could not yet make the window
    // interactable.
    UpdateInteractable();
}

Steps Window::HideEnumerator(bool instantly) {
    // Comes before the early return, so that it also stops a show that is waiting for the hide
    // listeners to finish.
    wantsToShow = false;
    if (state < WindowState::Initial) co_return;

    Enter(WindowState::Hiding);
    const int hiding = TimesEntered(WindowState::Hiding);
    const auto isOvertaken = [&] { return state != WindowState::Hiding || hiding != TimesEntered(state); };
    {
        // The flag ends before the single-use callbacks, so a show requested by one of them need
        // not wait.
        const ScopedFlag notifying(isNotifyingHide);
        SetInteractability(false);
        OnHideEvent(this);
        Notify<IOnWindowHide>(std::mem_fn(&IOnWindowHide::OnWindowHide));
    }
    RaiseOnce(OnNextHideEvent);
    // A show that was cut short won't reach Shown, so those who wait for it are let go here.
    std::exchange(shownWaiters, {})();
    if (isOvertaken()) co_return;

    const auto controller = AnimationController();
    if (controller && !instantly) co_yield Animate(controller->HideEnumerator());
    // A show that overtook this hide has already finished it, and the hidden events must not be
    // raised twice.
    if (!isOvertaken()) FinishHiding();
}

/// Runs the animation until it ends or the state changes.
Steps Window::Animate(Steps animation) {
    // Compares with a copy of all the counts, so leaving a state and coming back to it is noticed
    // too.
    const auto goesOn = [this, before = timesEntered] { return timesEntered == before; };
    while (goesOn() && animation.MoveNext()) {
        const Yield yield = animation.Current();
        // A wait is not passed on but polled frame by frame below, so a hide can cut a long wait
        // short on the next frame.
        if (!yield.wait) co_yield yield;
        while (yield.wait && goesOn() && !animation.Interrupted() && yield.wait->KeepWaiting()) co_yield NextFrame;
    }
}

void Window::FinishHiding() {
    {
        const ScopedFlag notifying(isNotifyingHide);
        // Also runs after a hide animation, which may have stopped before its end.
        HideInstantly();
        Enter(WindowState::Hidden);
        OnHiddenEvent(this);
        Notify<IOnWindowHidden>(std::mem_fn(&IOnWindowHidden::OnWindowHidden));
    }
    RaiseOnce(OnNextHiddenEvent);
}

void Window::HideInstantly() {
    if (const auto controller = AnimationController()) controller->HideInstantly();
    if (canvasGroup) canvasGroup->interactable = true;
    Owner()->SetActive(false);
}

void Window::Enter(WindowState next) {
    state = next;
    // States start at -2, so the shift puts the lowest one at index 0.
    ++timesEntered[int(next) + 2];
}

void Window::Focus() {
    hasFocus = true;
    OnFocusEvent(this);
    Notify<IOnWindowFocus>(std::mem_fn(&IOnWindowFocus::OnWindowFocus));
    RaiseOnce(OnNextFocusEvent);
    // Comes last, so listeners hear of the focus before they hear that the window is interactable.
    UpdateInteractable();
}

void Window::Unfocus() {
    hasFocus = false;
    OnUnfocusEvent(this);
    Notify<IOnWindowUnfocus>(std::mem_fn(&IOnWindowUnfocus::OnWindowUnfocus));
    UpdateInteractable();
}

void Window::UpdateInteractable() {
    // Focus and Shown can come in either order; the later one turns interaction on.
    SetInteractability(hasFocus && state == WindowState::Shown);
}

void Window::SetInteractability(bool value) {
    // An unchanged value raises no event.
    if (value == isInteractable) return;
    if (graphicRaycaster) graphicRaycaster->SetEnabled(value);
    if (canvasGroup) canvasGroup->interactable = value;
    isInteractable = value;
    OnInteractabilityChangedEvent.Dispatch(this, value);
    // Passes the field, not the argument, so if a listener changes it, the later ones get the
    // latest value.
    Notify<IOnWindowInteractable>([this](auto& listener) { listener.OnWindowInteractable(isInteractable); });
}

Ref<IWindowAnimationController> Window::AnimationController() const {
    // CanShow is asked at each use, so a show and the hide after it may get different controllers.
    for (const auto& controller : animationControllers) {
        if (controller && controller->CanShow()) return controller;
    }
    return nullptr;
}

Ref<PlatformAgnosticWindowIDLoadable> WindowLoadable::LoadableID() const {
    return ID().As<PlatformAgnosticWindowIDLoadable>();
}

bool operator==(const Ref<Window>& window, const Ref<WindowID>& id) {
    if (!window) return !id;
    const Ref<WindowID>& own = window->ID();
    // A window without an identifier matches an empty one and nothing else.
    if (!own || !id) return !own && !id;
    return *own == *id;
}

}
