// What a mini-game sets up around itself: cameras, prompts, its window and the results of earlier steps.
#include "framework/core/scenes/SceneObjectExtensions.h"
#include "framework/ui/windows/WindowID.h"
#include "game/Svc.h"
#include "game/hud/feedback/FeedbackRegistry.h"
#include "game/minigames/core/configs/IMiniGameConfig.h"
#include "game/minigames/core/lifecycle/MiniGameCore.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/ui/windows/WindowService.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/VirtualCameraComponent.h"

namespace Corvane::Project {

namespace {

// Inactive children are included, so cameras and registrars that are switched off are handled too.
// A null setup gives an empty list, which lets the callers loop without a check.
template <class T> std::vector<Ref<T>> AllBelow(const Ref<SceneObject>& setup) {
    return setup ? setup->GetComponentsInChildren<T>(Inactive::Include) : std::vector<Ref<T>>();
}

}

// The copy takes the position, rotation and parent of the setup it replaces. With no old setup, or
// one without a parent, it goes under `Owner()`.
Ref<SceneObject> MiniGameCore::ReplaceSetup(const Ref<SceneObject>& old, const Ref<SceneObject>& original) {
    if (!old) return Instantiate(original, Owner());
    Destroy(old);
    return Instantiate(original, old->Position(), old->Rotation(), old->Parent() ? old->Parent() : Owner());
}

void MiniGameCore::UpdateCameraSetup() {
    if (stepConfig->OverrideCameraSetup()) {
        // The old cameras are unregistered while their setup still exists, before `ReplaceSetup`
        // destroys it.
        for (const auto& camera : AllBelow<VirtualCameraComponent>(cameraSetup))
            camera->ForceUnregisterAndMarkAsDestroyed();
        cameraSetup = ReplaceSetup(cameraSetup, stepConfig->CameraSetup().Get());
    }
    // Runs for a replaced setup and for the scene's own alike. It comes before the default camera
    // is chosen, since that choice is made by id and needs the camera to be registered.
    for (const auto& camera : AllBelow<VirtualCameraComponent>(cameraSetup)) camera->RegisterCameraIfNotRegistered();
    ResetToDefaultCamera();
}

void MiniGameCore::UpdatePromptSetup() {
    if (stepConfig->OverridePromptSetup()) {
        for (const auto& registrar : AllBelow<FeedbackRegistrar>(promptSetup)) registrar->ForceDeregister(true);
        promptSetup = ReplaceSetup(promptSetup, stepConfig->PromptSetup().Get());
    }
    // The scene's own prompts are registered here too when the config overrides nothing.
    for (const auto& registrar : AllBelow<FeedbackRegistrar>(promptSetup)) registrar->ForceRegister();
}

// Without a default id in the config, the current camera stays.
void MiniGameCore::ResetToDefaultCamera() {
    if (const Ref<CameraID> id = stepConfig->DefaultCameraID()) SetActiveCamera(id);
}

void MiniGameCore::SetActiveCamera(Ref<CameraID> id) {
    Svc::Camera()->Transition().SetCamera(id);
}

void MiniGameCore::ChangeToCamera(Ref<CameraID> id, std::optional<float> duration, std::optional<CustomEase> ease) {
    Svc::Camera()->Transition().To(id, duration.value_or(cameraTransitionDuration),
                                   ease.value_or(cameraTransitionEase));
}

// Waits as long as the blend lasts by falling back to the same default as `ChangeToCamera`: 0.3 s
// unless a duration is given or the subclass has changed the field.
Steps MiniGameCore::ChangeToCameraEnumerator(Ref<CameraID> id, std::optional<float> duration,
                                             std::optional<CustomEase> ease) {
    ChangeToCamera(id, duration, ease);
    co_yield WaitForSeconds(duration.value_or(cameraTransitionDuration));
}

void MiniGameCore::OpenWindowWithContext(AnyObject context) {
    const Ref<Window> window = Svc::Window()->GetWindow(GetWindowID());
    // Subscribed before opening, so that a window shown during the call to `Open` is not missed.
    windowShown = window->OnShownEvent += {this, &MiniGameCore::OnWindowShown};
    Svc::Window()->Open(window, std::move(context));
}

// Works once per opening: the subscription is dropped first, so a later showing of the same window
// does not take the focus again.
void MiniGameCore::OnWindowShown(Ref<Window> window) {
    windowShown.Reset();
    FocusWindow();
}

void MiniGameCore::FocusWindow() {
    const Ref<WindowID> id = GetWindowID();
    if (id && id->Exists()) id->GetWindow()->Focus();
}

void MiniGameCore::CloseWindow() {
    if (const auto windows = Svc::Window()) windows->Close(GetWindowID());
}

// References that are not found are skipped, so the result can be shorter than `configs` and its
// indices need not match. If the second of three is missing, the third object is at index 1.
std::vector<Ref<SceneObject>> MiniGameCore::PlaceDefaultObjects(const std::vector<DefaultPlacementConfig>& configs,
                                                                const Ref<SceneObject>& parent) {
    std::vector<Ref<SceneObject>> placed;
    for (const DefaultPlacementConfig& config : configs) {
        const auto found = MiniGameStepUtilities::GetComponentForId<IReferenceableComponent>(config.referenceId, step,
                                                                                             generationResults);
        if (!found) continue;
        const Ref<SceneObject> object = found->GetSceneObject();
        object->SetActive(true);
        // Read before the move and put back after `ResetLocal`, so the object keeps the local
        // scale it had under its former parent.
        const Vector3 scale = object->LocalScale();
        object->SetParent(parent);
        ResetLocal(object);
        object->SetLocalScale(scale);
        // Applied last, so that the override prevails over the reset and the restored scale.
        if (config.overrideTransform) config.transformOverride.ApplyToLocalTransform(object);
        placed.push_back(object);
    }
    return placed;
}

}
