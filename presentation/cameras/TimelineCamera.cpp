#include "presentation/cameras/TimelineCamera.h"

#include "game/Svc.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/VirtualCameraService.h"

namespace Corvane::Project {

TimelineCamera::TimelineCamera(Ref<IVirtualCamera> fallbackCamera, Ref<TimelineCameraID> cameraID)
    : cameraID(cameraID), fallbackCamera(std::move(fallbackCamera)) {
    if (cameraID) Svc::VirtualCamera()->RegisterCamera(this);
}

void TimelineCamera::UpdateCameraState() {
    const float weight = TimelineCameraWeight;
    if (weight >= MAX_BLENDING_WEIGHT) return cameraState.CopyFrom(TimelineCameraState);
    if (IsNullOrDestroyed(fallbackCamera)) return;

    fallbackCamera->UpdateCameraState();
    cameraState.CopyFrom(fallbackCamera->GetCameraState());
    if (weight >= MIN_BLENDING_WEIGHT) cameraState.LerpTo(TimelineCameraState, weight, weight);
}

}
