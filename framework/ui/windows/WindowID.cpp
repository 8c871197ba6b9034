/*
 * Gives window identifiers their reflected fields, a cached link to the live window, and the
 * choice of template that the window is made from. An identifier asks the window service for its
 * window and keeps the answer, or is handed the window by a report. The template-bearing types
 * either hold the window itself or an asset reference, and the platform-specific ones search a
 * list before using a fallback.
 */
#include "framework/ui/windows/WindowID.h"

#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "framework/ui/windows/WindowService.h"

namespace Corvane::Framework {

void WindowID::Reflect(TypeBuilder<WindowID>& type) {
    type.Base<EnumItem>().Field("instantiateOnStartup", &WindowID::instantiateOnStartup);
    type.Field("layer", &WindowID::layer).Shorthand().Field("canHaveFocus", &WindowID::canHaveFocus);
    type.Field("createCanvas", &WindowID::createCanvas).Field("createRaycaster", &WindowID::createRaycaster);
    type.Field("autoSetInteractability", &WindowID::autoSetInteractability);
    type.Field("dynamicChildContent", &WindowID::dynamicChildContent);
    type.Field("dispatchInterfaceMethodsToInactiveObjects", &WindowID::dispatchInterfaceMethodsToInactiveObjects);
}

// An empty answer leaves the cache empty, so the next call asks again. Whether a window gets made
// depends on the service: WindowService only looks it up, while WindowServiceLoadable instantiates
// it.
Ref<Window> WindowID::GetWindow() const {
    if (window) return window;
    const auto service = ServiceLocator::GetInstance<WindowService>();
    return window = service ? service->GetWindow(const_cast<WindowID*>(this)) : nullptr;
}

// Goes through the service's Exists and not its GetWindow, which can create the window.
bool WindowID::Exists() const {
    if (window) return true;
    const auto service = ServiceLocator::GetInstance<WindowService>();
    return service && service->Exists(const_cast<WindowID*>(this));
}

WindowState WindowID::State() const {
    // Exists has to come first: it keeps GetWindow from running, and perhaps making a window, just
    // to read a state.
    return Exists() ? GetWindow()->State() : WindowState::Initial;
}

// Writes the same cache that GetWindow fills, so a report that follows a successful lookup changes
// nothing.
void WindowID::ReportWindowInitialized(Ref<Window> initialized) {
    if (!window) window = std::move(initialized);
}

void WindowIDs::Reflect(TypeBuilder<WindowIDs>& type) {
    type.Base<Enum<WindowID>>().Mark(ForceEnumTypeAttribute{&TypeOf<PlatformAgnosticWindowIDLoadable>});
    type.Field("autoGenerateIDs", &WindowIDs::autoGenerateIDs);
}

// False when Values() is not a WindowIDs, even though the field defaults to true.
bool WindowIDs::AutoGenerateIDs() {
    const Ref<WindowIDs> ids = Values().As<WindowIDs>();
    return ids && ids->autoGenerateIDs;
}

void PlatformAgnosticWindowID::Reflect(TypeBuilder<PlatformAgnosticWindowID>& type) {
    type.Base<WindowID>().Field("template", &PlatformAgnosticWindowID::windowTemplate).Required();
}

void PlatformSpecificWindowID::RuntimePlatformWindowTemplate::Reflect(
    TypeBuilder<RuntimePlatformWindowTemplate>& type) {
    type.Field("platform", &RuntimePlatformWindowTemplate::platform);
    type.Field("template", &RuntimePlatformWindowTemplate::windowTemplate).Required();
}

void PlatformSpecificWindowID::Reflect(TypeBuilder<PlatformSpecificWindowID>& type) {
    type.Base<WindowID>().Field("fallback", &PlatformSpecificWindowID::fallback);
    type.Field("platformSpecificTemplates", &PlatformSpecificWindowID::platformSpecificTemplates);
}

Ref<Window> PlatformSpecificWindowID::Template() const {
    // The first entry for the current platform wins; a second one for the same platform has no
    // effect.
    for (const auto& entry : platformSpecificTemplates) {
        if (entry.platform == Platform::Kind()) return entry.windowTemplate;
    }
    // Outside play the fallback is returned without a message.
    if (Application::IsPlaying()) {
        Log::Warning("No prefab defined for platform '{}' falling back to default prefab", EnumName(Platform::Kind()));
    }
    return fallback;
}

void PlatformAgnosticWindowIDLoadable::Reflect(TypeBuilder<PlatformAgnosticWindowIDLoadable>& type) {
    type.Base<WindowID>().Field("template", &PlatformAgnosticWindowIDLoadable::windowTemplate);
}

void PlatformAgnosticWindowIDLoadable::OnLoad() {
    if (windowTemplate) return;
    const std::string name = AssetName() + "Window";
    // The scan does not stop at a match, so among templates of the same name the last entry is
    // kept. With no match the reference stays empty.
    for (const AssetEntry& entry : Assets::Entries()) {
        if (entry.type != AssetEntry::TemplateType || entry.Name() != name) continue;
        windowTemplate = AssetReferenceGameObject(entry.guid);
    }
}

// Checks only the reference held here, not the per-platform list of the derived type. A reference
// that leads to no scene object passes without complaint. The identifier must match because
// WindowServiceLoadable looks up the window it has just made by that identifier.
void PlatformAgnosticWindowIDLoadable::OnValidate(Validation& validation) {
    const AssetEntry* entry = Assets::FindByGuid(windowTemplate.Guid());
    const Ref<SceneObject> root = entry ? Assets::Load(*entry).As<SceneObject>() : nullptr;
    if (!root) return;
    const Ref<Window> screen = root->GetComponent<Window>();
    validation.Expect(screen && screen->ID() == this, "{} must carry a window with this id", entry->path);
}

void PlatformSpecificWindowIDLoadable::WindowForPlatform::Reflect(TypeBuilder<WindowForPlatform>& type) {
    type.Field("template", &WindowForPlatform::windowTemplate).Field("platform", &WindowForPlatform::platform);
}

void PlatformSpecificWindowIDLoadable::Reflect(TypeBuilder<PlatformSpecificWindowIDLoadable>& type) {
    type.Base<PlatformAgnosticWindowIDLoadable>();
    type.Field("windowsForPlatforms", &PlatformSpecificWindowIDLoadable::windowsForPlatforms);
}

// Hands out a reference into this identifier's own storage, so it must not be kept across a change
// to the list.
const AssetReferenceGameObject& PlatformSpecificWindowIDLoadable::Template() const {
    for (const WindowForPlatform& entry : windowsForPlatforms) {
        if (entry.platform == Platform::Kind()) return entry.windowTemplate;
    }
    Log::Warning("Falling back to default prefab for platform {}", EnumName(Platform::Kind()));
    // The qualified name is needed: a plain virtual call would enter this override again without
    // end.
    return PlatformAgnosticWindowIDLoadable::Template();
}

}
