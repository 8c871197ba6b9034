/*
 * Builds and holds the set of managed windows: one parent object per layer, the windows found in
 * the scene, and those instantiated later from templates. Every window enters through AddWindow,
 * which refuses missing and duplicate identifiers and subscribes to its show and hide events.
 * Start-up runs in a fixed order: layers, windows, registration, initialization, then the opening
 * of start-up windows and the ready report. Lookups read either the list of managed windows or the
 * separate set of open ones.
 */
#include "framework/ui/windows/WindowService.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"

namespace Corvane::Framework {

void WindowService::Reflect(TypeBuilder<WindowService>& type) {
    // The game's own service has the plain name.
    type.Base<Component>().Name("FrameworkWindowService");
    type.Field("useStartupWindow", &WindowService::useStartupWindow).Field("sortWindows", &WindowService::sortWindows);
    type.Field("startupWindows", &WindowService::startupWindows);
    type.Field("windowSearchScope", &WindowService::windowSearchScope);
}

// The layer objects must exist before the first AddWindow, which parents windows to them. Windows
// already present are added before any are instantiated, so an identifier that has a window in the
// scene does not get a second one.
void WindowService::OnCreate() {
    for (const Ref<WindowLayer>& layer : WindowLayer::Values()->Items()) {
        layerToTransform.emplace_back(layer, CreateLayerTransform(layer->Name()));
    }
    defaultLayerTransform = CreateLayerTransform("None");

    std::vector<Ref<Window>> present;
    if (windowSearchScope == WindowSearchScope::InChildren)
        present = GetComponentsInChildren<Window>(Inactive::Include);
    if (windowSearchScope == WindowSearchScope::InScene) present = Scenes::FindComponents<Window>();
    for (const Ref<Window>& window : present) AddWindow(window);
    if (sortWindows) SortWindows();
    for (const Ref<WindowID>& id : WindowID::Values()->Items()) {
        if (id->InstantiateOnStartup()) InstantiateWindow(id);
    }

    // Set before the listeners run, so a window instantiated from one of them is initialized at
    // once. AllWindows returns a copy, which lets the loop go on while such a window is added to
    // the list.
    isRegistered = true;
    RegisterService();
    for (const Ref<Window>& window : AllWindows()) EnsureInitialized(window);
}

void WindowService::OnStart() {
    if (useStartupWindow) {
        // Open starts each routine and returns, so readiness is reported without waiting for these
        // windows to finish showing.
        for (const Ref<WindowID>& id : startupWindows) Open(id);
    }
    isServiceReady = true;
    ServiceLocator::ReportInstanceReady<WindowService>(this);
    ServiceLocator::ReportInstanceReady<IWindowService>(this);
}

// Registered under both types, so callers can look up either the class or the interface.
// RemoveService has to undo the same pair.
void WindowService::RegisterService() {
    ServiceLocator::RegisterInstance<WindowService>(this);
    ServiceLocator::RegisterInstance<IWindowService>(this);
}

void WindowService::RemoveService() {
    ServiceLocator::RemoveInstance<WindowService>(this);
    ServiceLocator::RemoveInstance<IWindowService>(this);
}

Ref<SceneObject> WindowService::CreateLayerTransform(const std::string& name) {
    const Ref<SceneObject> layer = SceneObject::Create(name, Owner());
    // This is the scene object's own layer, copied from the service's owner, and not a
    // WindowLayer.
    layer->SetLayer(Owner()->Layer());
    RectTransform::Of(layer);
    return layer;
}

// Layers are compared by value, not by reference. The list is filled once in OnCreate, so a layer
// introduced later gives a warning and an empty result.
Ref<SceneObject> WindowService::GetLayerTransform(const Ref<WindowLayer>& layer) const {
    if (!layer) return defaultLayerTransform;
    for (const auto& [known, transform] : layerToTransform) {
        if (*known == *layer) return transform;
    }
    Log::Warning("No transform found for layer '{}'. Did you swap it at runtime?", layer->Name());
    return nullptr;
}

// Returns true only if the window is now managed. One without an identifier is left where it is,
// while a duplicate is destroyed together with its owner, so the window that came first stays.
bool WindowService::AddWindow(const Ref<Window>& window) {
    if (!window->ID()) {
        Log::Error("Window has no window ID");
        return false;
    }
    if (FindWindow(window->ID())) {
        Destroy(window->Owner());
        return false;
    }
    const Ref<SceneObject> layer = GetLayerTransform(window->Layer());
    if (window->Owner()->Parent() != layer) window->Owner()->SetParent(layer, Keep::LocalPose);
    window->Initialize();
    windows.push_back(window);
    window->OnShowEvent.Subscribe({this, [this](Ref<Window> shown) { OnShowWindowEvent(shown); }});
    window->OnHideEvent.Subscribe({this, [this](Ref<Window> hidden) { OnHideWindowEvent(hidden); }});
    return true;
}

// The event remembers its dispatch, so this can be called before each opening and still
// initializes a window once.
void WindowService::EnsureInitialized(const Ref<Window>& window) {
    if (!window->OnInitializeEvent.HasBeenDispatched()) window->DispatchOnWindowInitializedEvent();
}

void WindowService::SortWindows() {
    // Within a layer they stack in the order of their identifiers, not of whichever happened to be made first.
    const auto usualPlace = [](const Ref<Window>& window) {
        // Windows without a layer sort after all others and keep their present sibling order.
        if (!window->Layer()) return std::pair(INT32_MAX, window->Owner()->SiblingIndex());
        return std::pair(window->Layer()->Order(), WindowID::Values()->IndexOf(window->ID()));
    };
    // The one that takes input must not lie behind an open one that it has disabled.
    const auto key = [&](const Ref<Window>& window) {
        auto place = usualPlace(window);
        if (window != focussedWindow) return std::pair(place, false);
        for (const Ref<Window>& other : OpenWindows()) {
            // Lifts the focussed window to the highest place among the open, focusable windows of
            // its layer; the true flag then breaks the tie. With layer order 1, a focussed window
            // at index 2 and an open one at index 5, the key becomes ((1, 5), true): just after
            // ((1, 5), false) and still before ((1, 6), false).
            if (other->CanHaveFocus() && other->Layer() == window->Layer()) place = std::max(place, usualPlace(other));
        }
        return std::pair(place, true);
    };
    std::vector<Ref<Window>> sorted = AllWindows();
    std::ranges::stable_sort(sorted, {}, key);
    // Runs after sorting is complete, because the keys read sibling indices. Sending each window
    // to the end in turn leaves siblings in sorted order.
    for (const Ref<Window>& window : sorted) window->Owner()->SetSiblingIndex(INT32_MAX);
}

Ref<Window> WindowService::InstantiateWindow(const Ref<WindowID>& id) {
    if (!id) {
        Log::Error("Trying to instantiate a window with a NULL window id");
        return nullptr;
    }
    // An existing window is returned as it is, which also lets WindowServiceLoadable make its
    // window first and then call this method.
    if (Exists(id)) return FindWindow(id);
    if (const auto agnostic = id.As<PlatformAgnosticWindowID>()) return InstantiateAndAddWindow(agnostic->Template());
    if (const auto specific = id.As<PlatformSpecificWindowID>()) return InstantiateAndAddWindow(specific->Template());
    throw ArgumentError("Instantiation for window id of type '{}' is not supported by default", id->Type().name);
}

Ref<Window> WindowService::InstantiateAndAddWindow(const Ref<Window>& original) {
    const Ref<Window> window = Instantiate(original, GetLayerTransform(original->Layer()));
    if (!AddWindow(window)) return window;
    SortWindows();
    // During OnCreate this is skipped, and the loop at its end initializes the window instead.
    if (isRegistered) EnsureInitialized(window);
    return window;
}

Ref<Window> WindowService::FindWindow(const Ref<WindowID>& id) const {
    for (const Ref<Window>& window : windows) {
        // Entries can be empty, so each is tested before its identifier is read.
        if (window && EnumItem::Equals(window->ID(), id)) return window;
    }
    return nullptr;
}

std::vector<Ref<Window>> WindowService::AllWindows() const {
    std::vector<Ref<Window>> all = windows;
    std::erase(all, nullptr);
    return all;
}

// Goes by state, unlike OpenWindows, which goes by the open set. A window still in its
// BeforeWindowShow steps is in the set but not here while its state is Initial.
std::vector<Ref<Window>> WindowService::GetOpenWindows() const {
    std::vector<Ref<Window>> visible = AllWindows();
    std::erase_if(visible, [](const Ref<Window>& window) { return window->State() <= WindowState::Initial; });
    return visible;
}

Ref<Window> WindowService::GetWindowOnLayer(const Ref<WindowLayer>& layer) const {
    for (const Ref<Window>& window : OpenWindows()) {
        if (EnumItem::Equals(window->Layer(), layer)) return window;
    }
    return nullptr;
}

Ref<Window> WindowService::GetLastOpenedWindowInLayer(const Ref<WindowLayer>& layer) const {
    Ref<Window> last;
    for (const Ref<Window>& window : OpenWindows()) {
        // No early exit: the last match in the set's order wins, and windows that cannot have the
        // focus are passed over.
        if (window->CanHaveFocus() && EnumItem::Equals(window->Layer(), layer)) last = window;
    }
    return last;
}

// Climbs from the object towards the service's owner, which is not itself examined. A Window
// component that the service does not manage is skipped and the climb goes on.
Ref<Window> WindowService::GetWindowForObject(Ref<SceneObject> object) const {
    for (; object && object != Owner(); object = object->Parent()) {
        const Ref<Window> window = object->GetComponent<Window>();
        if (window && std::ranges::count(windows, window) > 0) return window;
    }
    return nullptr;
}

Ref<Camera> WindowService::UICamera() const {
    const Ref<Canvas> canvas = GetComponentInChildren<Canvas>();
    return canvas ? canvas->GetCamera() : nullptr;
}

// The template's window must carry this same identifier. The base method finds it by identifier
// afterwards, and throws ArgumentError for a loadable one that it cannot find.
Ref<Window> WindowServiceLoadable::InstantiateWindow(const Ref<WindowID>& id) {
    if (const auto loadable = id.As<PlatformAgnosticWindowIDLoadable>(); loadable && !Exists(id)) {
        const AssetReferenceGameObject& reference = loadable->Template();
        const Ref<Window> original = reference ? reference.Get<Window>() : nullptr;
        if (!original) throw EmptyRefError("The window {} has no template", id->Name());
        InstantiateAndAddWindow(original);
    }
    return WindowService::InstantiateWindow(id);
}

bool WindowServiceLoadable::IsPreloaded(const Ref<WindowID>& id) const {
    const auto loadable = id.As<PlatformAgnosticWindowIDLoadable>();
    // Identifiers that are not loadable hold their windows directly, so there is no bundle to wait
    // for.
    return !loadable || loadable->Template().IsBundleLoaded();
}

void WindowServiceLoadable::PreloadWindowAsync(const Ref<WindowID>& id) {
    if (const auto loadable = id.As<PlatformAgnosticWindowIDLoadable>()) loadable->Template().PreloadAsync();
}

}
