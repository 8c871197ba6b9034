#pragma once

#include "engine/animation/timeline/TimelineTrack.h"
#include "presentation/cameras/IVirtualCamera.h"

namespace Corvane::Project {

class TimelineCamera;

class VirtualCameraBehaviour : public ClipBehaviour {
public:
    explicit VirtualCameraBehaviour(Ref<CameraID> cameraID) : cameraID(std::move(cameraID)) {}

    Ref<IVirtualCamera> Camera() const;

private:
    Ref<CameraID> cameraID;
};

/// Shows one virtual camera.
class VirtualCameraClip : public TimelineClip {
public:
    static void Reflect(TypeBuilder<VirtualCameraClip>& type);
    std::shared_ptr<ClipBehaviour> CreateBehaviour() const override;

    Ref<CameraID> cameraID;
};

/// Gives the bound timeline camera the blend of the current clips, of which there may be two.
class VirtualCameraMixerBehaviour {
public:
    void ProcessFrame(std::span<const ClipTrack::Input> inputs, const Ref<Object>& binding);
    /// Empty unless `binding` is a `TimelineCameraID` whose camera is a timeline camera.
    static Ref<TimelineCamera> GetTimelineCamera(const Ref<Object>& binding);

private:
    std::vector<std::pair<Ref<IVirtualCamera>, float>> mixedCameras;
};

/// A timeline's shots. It is bound to a `TimelineCameraID`: the game's own unless content names another.
///
///     - VirtualCameraTrack: {clips: [{cameraID: WM_Intro_Camera, end: 3, blendOut: 0.5}]}
class VirtualCameraTrack : public TrackOf<VirtualCameraClip> {
public:
    static void Reflect(TypeBuilder<VirtualCameraTrack>& type);

    void StartGraph() override;

protected:
    void Mix(std::span<const Input> inputs) override { mixer.ProcessFrame(inputs, binding); }

private:
    VirtualCameraMixerBehaviour mixer;
};

}
