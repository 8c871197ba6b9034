#pragma once

#include "framework/core/services/ServiceLocator.h"
#include "framework/ui/windows/IWindowService.h"
#include "framework/ui/windows/OpenWindowSet.h"

namespace Corvane::Framework {

/// Where the service looks for windows that are in the scene already.
enum class WindowSearchScope { None, InChildren, InScene };

/// The window manager, on the root of the UI. It registers when it is created and is ready from its first frame.
class WindowService : public Component, public IWindowService, public IAsyncService {
public:
    static void Reflect(TypeBuilder<WindowService>& type);

    bool IsServiceReady() const override { return isServiceReady; }

    Ref<Window> Open(WindowTarget target, AnyObject context = nullptr) override;
    Ref<Window> Close(WindowTarget target, bool instantly = false) override;
    Steps OpenAndWaitForShow(WindowTarget target, AnyObject context = nullptr) override;
    Steps OpenAndWaitForShown(WindowTarget target, AnyObject context = nullptr) override;
    Steps CloseAndWaitForHide(WindowTarget target) override;
    Steps CloseAndWaitForHidden(WindowTarget target) override;

    /// These two end when the whole opening or closing has.
    Task<Ref<Window>> OpenAsync(WindowTarget target, AnyObject context = nullptr);
    Task<Ref<Window>> CloseAsync(WindowTarget target, bool instantly = false);
    Task<Ref<Window>> OpenAndWaitForShowAsync(WindowTarget target, AnyObject context = nullptr);
    Task<Ref<Window>> OpenAndWaitForShownAsync(WindowTarget target, AnyObject context = nullptr);
    Task<Ref<Window>> CloseAndWaitForHideAsync(WindowTarget target);
    Task<Ref<Window>> CloseAndWaitForHiddenAsync(WindowTarget target);

    Ref<Window> InstantiateWindow(const Ref<WindowID>& id) override;
    Ref<Window> GetWindow(const Ref<WindowID>& id) override { return FindWindow(id); }
    bool Exists(const Ref<WindowID>& id) const override { return bool(FindWindow(id)); }
    bool IsOpen(const Ref<WindowID>& id) const override { return openWindows.Contains(FindWindow(id)); }

    std::vector<Ref<Window>> AllWindows() const override;
    std::vector<Ref<Window>> OpenWindows() const override { return openWindows.Members(); }
    std::vector<Ref<Window>> GetOpenWindows() const override;
    Ref<Window> GetWindowOnLayer(const Ref<WindowLayer>& layer) const override;
    Ref<Window> GetLastOpenedWindowInLayer(const Ref<WindowLayer>& layer) const override;
    Ref<Window> GetWindowForObject(Ref<SceneObject> object) const override;
    Ref<Window> FocussedWindow() const override { return focussedWindow; }
    Ref<Window> PreviousFocussedWindow() const override { return previousFocussedWindow; }
    Ref<Camera> UICamera() const override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { RemoveService(); }
    virtual void RegisterService();
    virtual void RemoveService();

    virtual Steps BeforeWindowShow(Ref<Window> windowToShow) { return {}; }
    virtual Steps AfterWindowShown(Ref<Window> windowToShow) { return {}; }
    virtual Steps BeforeWindowHide(Ref<Window> windowToHide, bool instantly) { return {}; }

    Ref<Window> InstantiateAndAddWindow(const Ref<Window>& original);

private:
    /// Logs `whenAbsent`, if given, for an empty identifier.
    Ref<Window> Resolve(const WindowTarget& target, const char* whenAbsent);
    Steps OpenEnumerator(Ref<Window> window, AnyObject context);
    Steps CloseEnumerator(Ref<Window> window, bool instantly);
    void UpdateFocussedWindow();
    Ref<Window> GetFocussedWindow() const;

    Ref<Window> FindWindow(const Ref<WindowID>& id) const;
    Ref<SceneObject> CreateLayerTransform(const std::string& name);
    Ref<SceneObject> GetLayerTransform(const Ref<WindowLayer>& layer) const;
    bool AddWindow(const Ref<Window>& window);
    void SortWindows();
    static void EnsureInitialized(const Ref<Window>& window);

    bool useStartupWindow = true;
    bool sortWindows = true;
    std::vector<Ref<WindowID>> startupWindows;
    WindowSearchScope windowSearchScope = WindowSearchScope::InChildren;

    bool isServiceReady = false;
    /// The windows of start-up are initialised together, once the service can be found.
    bool isRegistered = false;
    Ref<Window> focussedWindow, previousFocussedWindow;
    std::vector<Ref<Window>> windows;
    OpenWindowSet openWindows;
    Ref<SceneObject> defaultLayerTransform;
    std::vector<std::pair<Ref<WindowLayer>, Ref<SceneObject>>> layerToTransform;
};

/// Makes a screen from its bundle the first time that anything asks for it, closing it included.
class WindowServiceLoadable : public WindowService {
public:
    Ref<Window> InstantiateWindow(const Ref<WindowID>& id) override;
    Ref<Window> GetWindow(const Ref<WindowID>& id) override { return InstantiateWindow(id); }
    void EnsureWindowInstantiated(const Ref<WindowID>& id) { GetWindow(id); }

    /// Whether making it would not have to open a bundle.
    bool IsPreloaded(const Ref<WindowID>& id) const;
    void PreloadWindowAsync(const Ref<WindowID>& id);
};

}
