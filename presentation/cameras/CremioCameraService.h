#pragma once

#include "presentation/cameras/TimelineCamera.h"
#include "presentation/cameras/TransitionCamera.h"
#include "presentation/cameras/VirtualizedCamera.h"

namespace Corvane::Project {

/// The game's chain of cameras: the real one shows the timeline camera, which falls back on the transition camera,
/// which shows a scene's virtual cameras.
///
///     Svc::Camera()->Transition().To(CameraID::EtchCameraIDs::Overview(), 0.5f, Ease::InOutSine);
///     const Ray ray = Svc::Camera()->MainCamera()->GetCamera()->ScreenPointToRay(finger);
class CremioCameraService : public Component {
public:
    static void Reflect(TypeBuilder<CremioCameraService>& type);

    const Ref<VirtualizedCamera>& MainCamera() const { return mainCamera; }
    TransitionCamera& Transition() { return transitionCamera; }
    TimelineCamera& GetTimelineCamera() { return timelineCamera.value(); }

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    Ref<VirtualizedCamera> mainCamera;
    TransitionCamera transitionCamera;
    std::optional<TimelineCamera> timelineCamera;
    /// The shadow distance that it found at the start.
    float defaultFov = 0;
};

}
