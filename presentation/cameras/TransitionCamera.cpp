/*
 * Layers transitions over a current camera: each frame starts from that camera's state and blends
 * towards the target of each transition in turn, from the oldest to the newest. Only the newest
 * runs at full speed. Once it finishes, its target becomes the current camera and the whole list
 * is dropped.
 */
#include "presentation/cameras/TransitionCamera.h"

#include "engine/core/Time.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {
namespace {

constexpr float ShortestTransition = 0.01f;

}

// Braking slows the clock of the transition, not its ease. With the OutSine brake, 0.1 s after
// being overtaken it runs at about 0.29 of its speed, and after 0.2 s it stands still at the
// fraction it has reached.
void TransitionCamera::Transition::UpdateTime(float delta, bool breakTime) {
    if (breakTime) timeBreakTime = Clamp01(timeBreakTime + delta / TIME_BREAK_DURATION);
    time = std::min(time + (1 - timeBreakEase.Evaluate(timeBreakTime)) * delta, duration);
}

void TransitionCamera::SetCamera(Ref<IVirtualCamera> camera) {
    currentCamera = std::move(camera);
    transitions.clear();
}

void TransitionCamera::SetCamera(const Ref<CameraID>& cameraID) {
    SetCamera(cameraID->VirtualCamera());
}

void TransitionCamera::To(Ref<IVirtualCamera> toCamera, float duration, CustomEase ease, bool pausePreviousCameras,
                          std::optional<CustomEase> fovEase) {
    // The lower bound also keeps `time / duration` from dividing by zero.
    if (duration < ShortestTransition || IsNullOrDestroyed(currentCamera)) return SetCamera(std::move(toCamera));
    transitions.push_back({toCamera, duration, ease, fovEase.value_or(ease), timeBreakEase, !pausePreviousCameras});
}

void TransitionCamera::To(const Ref<CameraID>& toCamera, float duration, CustomEase ease, bool pausePreviousCameras,
                          std::optional<CustomEase> fovEase) {
    To(toCamera->VirtualCamera(), duration, std::move(ease), pausePreviousCameras, std::move(fovEase));
}

void TransitionCamera::UpdateCameraState() {
    // The scene that a blend started in may be unloaded before the blend ends.
    if (IsNullOrDestroyed(currentCamera) && !transitions.empty()) SetCamera(transitions.back().to);
    if (IsNullOrDestroyed(currentCamera)) return;

    UpdateVisibleCameras();
    cameraState = currentCamera->GetCameraState();
    if (transitions.empty()) return;

    for (Transition& transition : transitions) {
        // Every transition but the last has been overtaken and brakes.
        transition.UpdateTime(Time::Delta(), &transition != &transitions.back());
        if (IsNullOrDestroyed(transition.to)) continue;
        cameraState.LerpTo(transition.to->GetCameraState(), transition.GetLerpValue(), transition.GetFovLerpValue());
    }
    const Transition& newest = transitions.back();
    // SetCamera() takes its argument by value, so the target survives the clearing of the list
    // that `newest` points into.
    if (newest.IsFinished() && !IsNullOrDestroyed(newest.to)) SetCamera(newest.to);
}

// Walks from the newest to the oldest and stops below a transition that pauses what came before
// it. With A and then a pausing B, B's target is updated, but the loop reaches neither A's target
// nor the current camera.
void TransitionCamera::UpdateVisibleCameras() {
    for (size_t i = transitions.size(); i-- > 0;) {
        SafeUpdateCameraState(transitions[i].to);
        if (!transitions[i].updatePreviousCameraState) return;
    }
    currentCamera->UpdateCameraState();
}

}
