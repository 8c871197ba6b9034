#pragma once

#include "engine/core/Signal.h"
#include "engine/platform/DesktopSettings.h"
#include "framework/assets/AssetReference.h"
#include "framework/ui/windows/WindowListeners.h"
#include "generated/WindowIDs.h"
#include "generated/WindowLayers.h"

namespace Corvane::Framework {

/// Windows stack by the order of their layers, lowest first.
class WindowLayer : public EnumItem, public WindowLayersAccessors<WindowLayer> {};
class WindowLayers : public Enum<WindowLayer> {};

/// Names a screen and holds its options: `Svc::Window()->Open(WindowID::MainMenu())`.
class WindowID : public EnumItem, public WindowIDsAccessors<WindowID> {
public:
    static void Reflect(TypeBuilder<WindowID>& type);

    /// Makes the screen if need be. Empty without a window service.
    Ref<Window> GetWindow() const;
    /// These two never make it.
    bool Exists() const;
    WindowState State() const;

    /// The first window that reports becomes this identifier's.
    virtual void ReportWindowInitialized(Ref<Window> initialized);

    const Ref<WindowLayer>& Layer() const { return layer; }
    bool InstantiateOnStartup() const { return instantiateOnStartup; }
    /// A window that can't have the focus is never interactable, and disables nothing below it.
    bool CanHaveFocus() const { return canHaveFocus; }
    bool CreateCanvas() const { return createCanvas; }
    /// With a canvas: pointers pass through the window while it is not interactable.
    bool CreateRaycaster() const { return createRaycaster; }
    /// Its controls are disabled while it is not interactable.
    bool AutoSetInteractability() const { return autoSetInteractability; }
    /// Its listeners are looked up at every dispatch, not once.
    bool DynamicChildContent() const { return dynamicChildContent; }
    bool DispatchInterfaceMethodsToInactiveObjects() const { return dispatchInterfaceMethodsToInactiveObjects; }

private:
    mutable Ref<Window> window;
    bool instantiateOnStartup = false;
    Ref<WindowLayer> layer;
    bool canHaveFocus = true;
    bool createCanvas = true;
    bool createRaycaster = true;
    bool autoSetInteractability = true;
    bool dynamicChildContent = false;
    bool dispatchInterfaceMethodsToInactiveObjects = true;
};

class WindowIDs : public Enum<WindowID> {
public:
    static void Reflect(TypeBuilder<WindowIDs>& type);
    static bool AutoGenerateIDs();

private:
    bool autoGenerateIDs = true;
};

/// Its template is loaded with it.
class PlatformAgnosticWindowID final : public WindowID {
public:
    static void Reflect(TypeBuilder<PlatformAgnosticWindowID>& type);
    const Ref<Window>& Template() const { return windowTemplate; }

private:
    Ref<Window> windowTemplate;
};

class PlatformSpecificWindowID final : public WindowID {
public:
    struct RuntimePlatformWindowTemplate {
        static void Reflect(TypeBuilder<RuntimePlatformWindowTemplate>& type);

        PlatformKind platform{};
        Ref<Window> windowTemplate;
    };

    static void Reflect(TypeBuilder<PlatformSpecificWindowID>& type);
    /// The fallback, with a warning, for a platform that is not listed.
    Ref<Window> Template() const;

private:
    Ref<Window> fallback;
    std::vector<RuntimePlatformWindowTemplate> platformSpecificTemplates;
};

/// Its template is loaded when the screen is first asked for.
class PlatformAgnosticWindowIDLoadable : public WindowID {
public:
    static void Reflect(TypeBuilder<PlatformAgnosticWindowIDLoadable>& type);

    /// The one that content gives, or else the template named after the identifier: "PauseWindow" for `Pause`.
    virtual const AssetReferenceGameObject& Template() const { return windowTemplate; }

protected:
    void OnLoad() override;
    void OnValidate(Validation& validation) override;

private:
    AssetReferenceGameObject windowTemplate;
};

class PlatformSpecificWindowIDLoadable final : public PlatformAgnosticWindowIDLoadable {
public:
    struct WindowForPlatform {
        static void Reflect(TypeBuilder<WindowForPlatform>& type);

        AssetReferenceGameObject windowTemplate;
        PlatformKind platform{};
    };

    static void Reflect(TypeBuilder<PlatformSpecificWindowIDLoadable>& type);
    const AssetReferenceGameObject& Template() const override;

private:
    std::vector<WindowForPlatform> windowsForPlatforms;
};

}
