/*
 * Chooses each frame between the timeline's shot, the fallback camera and a blend of both,
 * according to the weight that the track wrote.
 */
#include "presentation/cameras/TimelineCamera.h"

#include "presentation/Svc.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/VirtualCameraService.h"

namespace Corvane::Project {

TimelineCamera::TimelineCamera(Ref<IVirtualCamera> fallbackCamera, Ref<TimelineCameraID> cameraID)
    : cameraID(cameraID), fallbackCamera(std::move(fallbackCamera)) {
    if (cameraID) Svc::VirtualCamera()->RegisterCamera(this);
}

void TimelineCamera::UpdateCameraState() {
    // A shot held after its timeline stopped ends with the scene of its cameras.
    if (TimelineCameraWeight > 0 && !ShotCameras.empty() &&
        std::ranges::all_of(ShotCameras, [](const Ref<IVirtualCamera>& camera) { return IsNullOrDestroyed(camera); })) {
        TimelineCameraWeight = 0;
        ShotCameras.clear();
    }
    const float weight = TimelineCameraWeight;
    // The fallback is not updated under a full shot, so the transitions of a TransitionCamera
    // there stand still meanwhile.
    if (weight >= MAX_BLENDING_WEIGHT) return cameraState.CopyFrom(TimelineCameraState);
    if (IsNullOrDestroyed(fallbackCamera)) return;

    fallbackCamera->UpdateCameraState();
    cameraState.CopyFrom(fallbackCamera->GetCameraState());
    // A weight of 0.25 shows the view a quarter of the way from the fallback to the shot.
    if (weight >= MIN_BLENDING_WEIGHT) cameraState.LerpTo(TimelineCameraState, weight, weight);
}

}
