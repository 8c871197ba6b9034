#pragma once

#include "presentation/cameras/IVirtualCamera.h"

#include <vector>

namespace Corvane::Project {

class TimelineCameraID;

/// Blends the shot of a timeline's camera track over a fallback camera. The weight keeps its last value, so a timeline
/// hands the view back only if its last clip blends out, or once the cameras of its shot are gone (with their scene).
class TimelineCamera : public Object, public IVirtualCamera {
public:
    static constexpr float MIN_BLENDING_WEIGHT = 0.001f;
    static constexpr float MAX_BLENDING_WEIGHT = 0.999f;

    /// Registers itself if it is given an id.
    TimelineCamera(Ref<IVirtualCamera> fallbackCamera, Ref<TimelineCameraID> cameraID);

    Ref<CameraID> GetCameraID() const override { return cameraID; }
    const CameraState& GetCameraState() const override { return cameraState; }
    bool IsDestroyed() const override { return false; }
    void UpdateCameraState() override;

    // The track writes these.
    CameraState TimelineCameraState;
    float TimelineCameraWeight = 0;
    /// Those of the shot, of which it holds the last pose.
    std::vector<Ref<IVirtualCamera>> ShotCameras;

private:
    Ref<CameraID> cameraID;
    CameraState cameraState;
    Ref<IVirtualCamera> fallbackCamera;
};

}
