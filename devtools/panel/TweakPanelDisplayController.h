#pragma once

#include "engine/core/reflection/TypeInfo.h"
#include "engine/platform/Input.h"
#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"
#include "framework/core/routines/Routine.h"

#include <map>

namespace Corvane::Engine {
class Button;
class Camera;
class Text;
}

namespace Corvane::Project {

class ReflectiveTweakPanel;

enum class TweakPanelViewMode { Fullscreen, Left, Right, Top, Bottom };

/// A marked method and the object to call it on, for a key.
struct HotkeyedTweakAction {
    Ref<Object> instance;
    const MethodInfo* method = nullptr;
    /// The object as the class that declares the method.
    void* declaring = nullptr;

    void Invoke() const {
        if (instance) method->call(declaring);
    }
};

/// Opens and closes the tweak panel (F1, its toggle button or a still two-finger hold), pauses the game meanwhile, and
/// places the panel on the screen.
class TweakPanelDisplayController final : public Component {
public:
    static constexpr float HOLD_TOUCH_DURATION = 2.0f;

    static void Reflect(TypeBuilder<TweakPanelDisplayController>& type);

    /// Not with `Never`; with `IfDebugBuild` only in debug mode.
    static bool UseTweakPanel();
    /// Only before a controller has woken.
    static void SetUseTweakPanel(bool value);
    static Ref<TweakPanelDisplayController> Instance();

    static SafeEvent<>& OnBeforePanelOpenedEvent();
    static SafeEvent<>& OnPanelOpenedEvent();
    static SafeEvent<>& OnPanelClosedEvent();

    bool IsOpen() const { return isOpen; }
    TweakPanelViewMode ViewMode() const { return viewMode; }
    void SetViewMode(TweakPanelViewMode value);
    bool ShowToggleButton() const { return showToggleButton; }
    void SetShowToggleButton(bool active);

    void OpenTweakPanel();
    void CloseTweakPanel();
    void ToggleTweakPanel();
    void GoToPreviousCategory();
    void GoToNextCategory();
    void RegisterHotkeyedTweakActions();

    Ref<ReflectiveTweakPanel> Panel() const { return panel; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void ActivatePanel();
    void ApplyViewMode();
    void DisableCameras();
    void EnableCameras();
    void RunHotkeys();
    void WatchTwoFingerHold();

    // Settings
    Ref<ReflectiveTweakPanel> panel;
    Ref<Button> toggleTweakPanel;
    Ref<Button> closePanelButton;
    TweakPanelViewMode viewMode = TweakPanelViewMode::Fullscreen;
    bool showToggleButton = true;

    // State
    bool isOpen = false;
    std::string originalToggleButtonText;
    float holdTouchTimer = HOLD_TOUCH_DURATION;
    std::vector<std::pair<Key, std::vector<HotkeyedTweakAction>>> hotkeyedTweakActions;
    bool doNotUnpause = false;
    std::vector<std::pair<Ref<Camera>, bool>> cameraStates;
    Routine openRoutine;
};

}
