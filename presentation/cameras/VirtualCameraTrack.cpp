/*
 * Blends the virtual cameras of a timeline's clips into one timeline camera. Each clip hands its
 * camera id to a behaviour, and the track's mixer turns the weighted behaviours into cameras, then
 * writes their total weight, the cameras and the blended state to the output. The binding picks
 * that output, so a default is filled in before the graph starts.
 */
#include "presentation/cameras/VirtualCameraTrack.h"

#include "engine/core/Reflection.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/TimelineCamera.h"

namespace Corvane::Project {

Ref<IVirtualCamera> VirtualCameraBehaviour::Camera() const {
    return cameraID->VirtualCamera();
}

void VirtualCameraClip::Reflect(TypeBuilder<VirtualCameraClip>& type) {
    type.Base<TimelineClip>().Field("cameraID", &VirtualCameraClip::cameraID).Required();
}

std::shared_ptr<ClipBehaviour> VirtualCameraClip::CreateBehaviour() const {
    return std::make_shared<VirtualCameraBehaviour>(cameraID);
}

Ref<TimelineCamera> VirtualCameraMixerBehaviour::GetTimelineCamera(const Ref<Object>& binding) {
    const auto id = binding.As<TimelineCameraID>();
    return id ? id->VirtualCamera().As<TimelineCamera>() : nullptr;
}

void VirtualCameraMixerBehaviour::ProcessFrame(std::span<const ClipTrack::Input> inputs, const Ref<Object>& binding) {
    if (!binding.Is<TimelineCameraID>()) return;
    const Ref<TimelineCamera> output = GetTimelineCamera(binding);
    if (!output) return Log::Error("Make sure you assign a timeline camera to mix");

    mixedCameras.clear();
    float sum = 0;
    for (const ClipTrack::Input& input : inputs) {
        // Weights too small to be mixed still count towards the total.
        sum += input.frame.weight;
        if (input.frame.weight < TimelineCamera::MIN_BLENDING_WEIGHT) continue;
        if (const auto camera = static_cast<VirtualCameraBehaviour&>(*input.behaviour).Camera())
            mixedCameras.emplace_back(camera, input.frame.weight);
    }
    // Written ahead of the returns below: with no clips the output gets weight 0 and no cameras,
    // while its state stays as it was.
    output->TimelineCameraWeight = sum;
    output->ShotCameras.clear();
    for (const auto& [camera, weight] : mixedCameras) output->ShotCameras.push_back(camera);

    if (mixedCameras.size() > 2)
        return Log::Error("{} mixingcameras is not supposed to happen and not implemented", mixedCameras.size());
    if (mixedCameras.empty()) return;
    const Ref<IVirtualCamera>& first = mixedCameras.front().first;
    const auto& [last, lastWeight] = mixedCameras.back();
    if (first->IsDestroyed() || last->IsDestroyed()) return;

    for (const auto& [camera, weight] : mixedCameras) camera->UpdateCameraState();
    // Dividing by the sum keeps a fade of the whole shot out of the blend: weights 0.2 and 0.6
    // give 0.75 towards the last camera. A lone clip is both first and last.
    output->TimelineCameraState.Lerp(first->GetCameraState(), last->GetCameraState(), lastWeight / sum,
                                     lastWeight / sum);
}

void VirtualCameraTrack::Reflect(TypeBuilder<VirtualCameraTrack>& type) {
    type.Base<TimelineTrack>().Field("clips", &VirtualCameraTrack::clips);
}

void VirtualCameraTrack::StartGraph() {
    if (!binding.WasSet()) binding = CameraID::TimelineCamera();
    ClipTrack::StartGraph();
}

}
