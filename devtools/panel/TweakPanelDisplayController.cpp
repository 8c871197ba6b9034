/*
 * Drives one tweak panel through a small state machine built on `isOpen`. F1, the toggle button or
 * a two-finger hold leads to `OpenTweakPanel`, which waits two frames before `ActivatePanel`
 * pauses the game, shows the panel, places it and tells the subscribers. `CloseTweakPanel` undoes
 * those steps and also cancels an opening that is still waiting. The current controller and the
 * three events sit in one shared static, so they can be reached without holding a controller.
 * Hotkeys are gathered from marked methods of the panel's objects and polled every frame, whether
 * the panel is open or not.
 */
#include "devtools/panel/TweakPanelDisplayController.h"

#include "devtools/panel/ReflectiveTweakPanel.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "framework/core/app/BuildEnvironment.h"
#include "framework/core/app/TweakPanelService.h"
#include "framework/core/services/ServiceLocator.h"
#include "framework/core/services/ServiceReference.h"
#include "framework/core/time/TimeScaleController.h"

namespace Corvane::Project {
namespace {

struct Shared {
    Ref<TweakPanelDisplayController> instance;
    SafeEvent<> onBeforePanelOpenedEvent, onPanelOpenedEvent, onPanelClosedEvent;
};
AppStatic<Shared> shared;

/// Squared screen pixels that a finger may move in a frame and still be holding.
constexpr float StillLimit = 5;
/// The panel's own canvas draws after the game's interface.
constexpr int PanelCameraOrder = 101;
/// How large the panel is drawn when it shares the screen's width with the game.
constexpr float SideBySideScale = 0.7f;

struct Area {
    Vector2 min, max;
};

// Gives the part of the screen as fractions with y pointing up, so `Top` runs from 0.5 to 1.
// `Fullscreen` and any value outside the enum get the whole screen.
Area AreaOf(TweakPanelViewMode mode) {
    switch (mode) {
    case TweakPanelViewMode::Left: return {{0, 0}, {0.5f, 1}};
    case TweakPanelViewMode::Right: return {{0.5f, 0}, {1, 1}};
    case TweakPanelViewMode::Top: return {{0, 0.5f}, {1, 1}};
    case TweakPanelViewMode::Bottom: return {{0, 0}, {1, 0.5f}};
    case TweakPanelViewMode::Fullscreen: break;
    }
    return {{0, 0}, {1, 1}};
}

// Callers test `IsReady` before using it, so the panel also opens and closes when there is no time
// scale service.
ServiceReference<ITimeScaleController> TimeScale() {
    return {};
}

}

void TweakPanelDisplayController::Reflect(TypeBuilder<TweakPanelDisplayController>& type) {
    type.Base<Component>().Mark(TweakableClassAttribute{});
    type.Field("panel", &TweakPanelDisplayController::panel).Required();
    type.Field("toggleTweakPanel", &TweakPanelDisplayController::toggleTweakPanel).Required();
    type.Field("closePanelButton", &TweakPanelDisplayController::closePanelButton);
    type.Field("viewMode", &TweakPanelDisplayController::viewMode).Mark(TweakableFieldAttribute{});
    type.Field("showToggleButton", &TweakPanelDisplayController::showToggleButton).Mark(TweakableFieldAttribute{});
    // Goes through `SetViewMode`, so a change made by way of the property reaches an open panel at
    // once. It is not stored because the `viewMode` field already is.
    type.Property("ViewMode", &TweakPanelDisplayController::ViewMode, &TweakPanelDisplayController::SetViewMode)
        .NotStored();
}

bool TweakPanelDisplayController::UseTweakPanel() {
    return TweakPanelUse::UseTweakPanel();
}

void TweakPanelDisplayController::SetUseTweakPanel(bool value) {
    TweakPanelUse::SetUseTweakPanel(value);
}

Ref<TweakPanelDisplayController> TweakPanelDisplayController::Instance() {
    return shared->instance;
}

SafeEvent<>& TweakPanelDisplayController::OnBeforePanelOpenedEvent() {
    return shared->onBeforePanelOpenedEvent;
}

SafeEvent<>& TweakPanelDisplayController::OnPanelOpenedEvent() {
    return shared->onPanelOpenedEvent;
}

SafeEvent<>& TweakPanelDisplayController::OnPanelClosedEvent() {
    return shared->onPanelClosedEvent;
}

void TweakPanelDisplayController::OnCreate() {
    // Locked before the setting is read below, so the decision made here can't be changed
    // afterwards.
    TweakPanelUse::Lock();
    shared->instance = this;
    // `instance` is already set at this point, so `Instance()` returns the controller even when
    // the panel is not in use.
    if (!UseTweakPanel()) return Owner()->SetActive(false);
    toggleTweakPanel->Owner()->SetActive(showToggleButton);
    panel->Owner()->SetActive(false);
}

void TweakPanelDisplayController::OnStart() {
    if (!UseTweakPanel()) return;
    panel->Initialize();
    RegisterHotkeyedTweakActions();
}

void TweakPanelDisplayController::OnEnable() {
    toggleTweakPanel->onClick.Subscribe({this, &TweakPanelDisplayController::ToggleTweakPanel});
}

void TweakPanelDisplayController::OnDisable() {
    // Disabling while open would otherwise leave the game paused and the other cameras off.
    CloseTweakPanel();
    toggleTweakPanel->onClick.Clear();
}

void TweakPanelDisplayController::OnDestroy() {
    // Removes the service only if it is still this panel; another one registered in the meantime
    // stays. The shared instance below is treated the same way.
    if (panel && ServiceLocator::GetInstance<ITweakPanelService>() == Ref<ITweakPanelService>(panel.Get()))
        ServiceLocator::RemoveInstance<ITweakPanelService>(panel.Get());
    if (shared->instance == Ref<TweakPanelDisplayController>(this)) shared->instance = nullptr;
}

void TweakPanelDisplayController::OnUpdate() {
    if (Input::KeyReleased(Key::F1)) ToggleTweakPanel();
    RunHotkeys();
    // The hold can only open the panel, never close it, so it isn't timed while open.
    if (isOpen) return;
    WatchTwoFingerHold();
}

// Counts down from `HOLD_TOUCH_DURATION` while exactly two fingers are down and still. A third
// finger, a lifted one or too large a move starts the full time again.
void TweakPanelDisplayController::WatchTwoFingerHold() {
    std::vector<const Touch*> down;
    for (const Touch& touch : Input::Touches()) {
        if (touch.IsDown()) down.push_back(&touch);
    }
    if (down.size() != 2) {
        holdTouchTimer = HOLD_TOUCH_DURATION;
        return;
    }
    for (const Touch* touch : down) {
        if (Dot(touch->delta, touch->delta) > StillLimit) {
            holdTouchTimer = HOLD_TOUCH_DURATION;
            return;
        }
    }
    holdTouchTimer -= Time::Delta();
    if (holdTouchTimer < 0) {
        holdTouchTimer = HOLD_TOUCH_DURATION;
        OpenTweakPanel();
    }
}

void TweakPanelDisplayController::ToggleTweakPanel() {
    isOpen ? CloseTweakPanel() : OpenTweakPanel();
}

void TweakPanelDisplayController::OpenTweakPanel() {
    if (isOpen) return;
    isOpen = true;
    if (const Ref<Text> text = toggleTweakPanel->GetComponentInChildren<Text>(Inactive::Include)) {
        originalToggleButtonText = text->GetText();
        text->SetLiteralText("Loading...");
    }
    // Blocks further clicks during the wait. F1 still works then, and closes.
    toggleTweakPanel->interactable = false;
    // The wait gives the "Loading..." label frames to show in before the panel is activated. The
    // handle is kept so that `CloseTweakPanel` can stop it.
    openRoutine = Routine::WaitForNumberOfFrames(this, 2, {this, &TweakPanelDisplayController::ActivatePanel});
}

void TweakPanelDisplayController::ActivatePanel() {
    // A close during the wait drops the opening.
    if (!isOpen) return;
    // Dispatched while the panel is still inactive and the game not yet paused by it.
    shared->onBeforePanelOpenedEvent.Dispatch();
    if (TimeScale().IsReady()) {
        // Must be read before `PauseGame`, which would make it true every time. It lets
        // `CloseTweakPanel` leave a game paused that was paused before the panel opened.
        doNotUnpause = TimeScale()->IsPaused() || TimeScale()->CurrentTimeScale() == 0;
        TimeScale()->PauseGame();
    }
    panel->Owner()->SetActive(true);
    if (const Ref<Canvas> canvas = Canvas::RootOf(Owner())) {
        // Laying it out makes its camera, which must draw after the game's interface.
        canvas->UpdateLayout();
        if (canvas->GetCamera()) canvas->GetCamera()->order = PanelCameraOrder;
    }
    // Comes after the layout above, since `DisableCameras` has to find the canvas's own camera to
    // spare it.
    ApplyViewMode();
    if (const Ref<Text> text = toggleTweakPanel->GetComponentInChildren<Text>(Inactive::Include))
        text->SetLiteralText(originalToggleButtonText);
    toggleTweakPanel->Owner()->SetActive(false);
    if (closePanelButton) closePanelButton->onClick.Subscribe({this, &TweakPanelDisplayController::CloseTweakPanel});
    // The hotkeys come from the objects of the panel's last build, so they are gathered again a
    // frame after it is shown.
    Routine::WaitForNumberOfFrames(this, 1, {this, &TweakPanelDisplayController::RegisterHotkeyedTweakActions});
    shared->onPanelOpenedEvent.Dispatch();
}

void TweakPanelDisplayController::CloseTweakPanel() {
    if (!isOpen) return;
    EnableCameras();
    isOpen = false;
    openRoutine.Stop();
    if (TimeScale().IsReady() && !doNotUnpause) TimeScale()->ResumeGame();
    doNotUnpause = false;
    if (closePanelButton) closePanelButton->onClick.Clear();
    panel->Owner()->SetActive(false);
    // The label still reads "Loading..." only if `ActivatePanel` never ran; otherwise it has been
    // restored already.
    if (const Ref<Text> text = toggleTweakPanel->GetComponentInChildren<Text>(Inactive::Include);
        text && text->GetText() == "Loading...")
        text->SetLiteralText(originalToggleButtonText);
    toggleTweakPanel->Owner()->SetActive(showToggleButton);
    toggleTweakPanel->interactable = true;
    shared->onPanelClosedEvent.Dispatch();
}

void TweakPanelDisplayController::SetViewMode(TweakPanelViewMode value) {
    if (value == viewMode) return;
    viewMode = value;
    // During the opening wait the panel is inactive and the mode is only stored; `ActivatePanel`
    // applies it.
    if (isOpen && panel->Owner()->ActiveSelf()) ApplyViewMode();
}

void TweakPanelDisplayController::SetShowToggleButton(bool active) {
    showToggleButton = active;
}

void TweakPanelDisplayController::ApplyViewMode() {
    const Area area = AreaOf(viewMode);
    const Ref<RectTransform> rect = RectTransform::Of(panel->Owner());
    const Ref<RectTransform> screen = RectTransform::Of(Owner());
    if (rect && screen) {
        // Beside the game the panel keeps most of its width, drawn smaller, so that its rows still read.
        const bool beside = viewMode == TweakPanelViewMode::Left || viewMode == TweakPanelViewMode::Right;
        const float scale = beside ? SideBySideScale : 1;
        const Vector2 size = (area.max - area.min) * screen->Size();
        rect->SetAnchors(area.min, area.max);
        rect->SetPivot({0.5f, 0.5f});
        // The size delta adds to the anchored area, making the rectangle size / scale, which the
        // scale then shrinks to fit the area. On a screen 1000 wide, `Left` covers 500: the delta
        // is about 214, the rectangle 714, and 714 * 0.7 is 500 again. At scale 1 the delta is 0.
        rect->SetSizeDelta(size * (1 / scale - 1));
        rect->SetAnchoredPosition({0, 0});
        panel->Owner()->SetLocalScale(Vector3(scale, scale, 1));
    }
    viewMode == TweakPanelViewMode::Fullscreen ? DisableCameras() : EnableCameras();
}

void TweakPanelDisplayController::DisableCameras() {
    cameraStates.clear();
    const Ref<Canvas> canvas = Canvas::RootOf(Owner());
    const Ref<Camera> own = canvas ? canvas->GetCamera() : nullptr;
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera == own) continue;
        const bool running = camera->IsActiveAndEnabled();
        // Records whether each camera was running, so that `EnableCameras` doesn't switch on one
        // that was already off.
        cameraStates.emplace_back(camera, running);
        if (running) camera->SetEnabled(false);
    }
}

// Does nothing when no states are recorded, so closing or changing the mode may call it freely.
// Cameras destroyed in the meantime are skipped.
void TweakPanelDisplayController::EnableCameras() {
    for (const auto& [camera, wasRunning] : cameraStates) {
        if (camera && wasRunning) camera->SetEnabled(true);
    }
    cameraStates.clear();
}

void TweakPanelDisplayController::GoToPreviousCategory() {
    if (isOpen) panel->GoToPreviousCategory();
}

void TweakPanelDisplayController::GoToNextCategory() {
    if (isOpen) panel->GoToNextCategory();
}

void TweakPanelDisplayController::RegisterHotkeyedTweakActions() {
    hotkeyedTweakActions.clear();
    for (const Ref<Object>& object : panel->TweakableObjects()) {
        if (!object) continue;
        const Engine::Instance instance = InstanceOf(*object);
        // Walks from the object's own class up through its bases, so inherited actions are found
        // too, after those of the derived class under the same key.
        for (const TypeInfo* type = instance.type; type; type = type->Base()) {
            for (const MethodInfo& method : type->methods) {
                const auto* mark = method.marks.Find<TweakActionAttribute>();
                if (!mark || mark->Hotkey == 0) continue;
                const Key key = Key(mark->Hotkey);
                auto entry =
                    std::ranges::find(hotkeyedTweakActions, key, &decltype(hotkeyedTweakActions)::value_type::first);
                // `insert` may move the vector's elements, so `entry` is taken from its result.
                if (entry == hotkeyedTweakActions.end())
                    entry = hotkeyedTweakActions.insert(hotkeyedTweakActions.end(), {key, {}});
                // The object pointer is cast to the class that declares the method, as `Invoke`
                // passes it on unchanged.
                entry->second.push_back(
                    HotkeyedTweakAction{object, &method, instance.type->Cast(instance.object, *type)});
            }
        }
    }
}

void TweakPanelDisplayController::RunHotkeys() {
    if (Input::KeyStrokes().empty()) return;
    // Runs over the live list, so an action must not call `RegisterHotkeyedTweakActions` directly,
    // which clears it. Every action sharing a pressed key runs, in the order registered.
    for (const auto& [key, actions] : hotkeyedTweakActions) {
        if (!Input::KeyPressed(key)) continue;
        for (const HotkeyedTweakAction& action : actions) action.Invoke();
    }
}

}
