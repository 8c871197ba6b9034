/*
 * Builds the chain of cameras, publishes the service and keeps the shadow distance at least as
 * long as the main camera's view.
 */
#include "presentation/cameras/CremioCameraService.h"

#include "engine/core/Reflection.h"
#include "engine/render/Graphics.h"
#include "framework/core/services/ServiceLocator.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {

void CremioCameraService::Reflect(TypeBuilder<CremioCameraService>& type) {
    type.Base<Component>().Field("mainCamera", &CremioCameraService::mainCamera).Required();
}

void CremioCameraService::OnCreate() {
    defaultFov = Graphics::Settings().shadowDistance;
    // Built here and not with the object, because its constructor registers the camera with
    // VirtualCameraService, which must exist by then.
    timelineCamera.emplace(&transitionCamera, CameraID::TimelineCamera().As<TimelineCameraID>());
    mainCamera->SetVirtualCamera(&*timelineCamera);
    ServiceLocator::RegisterInstance<CremioCameraService>(this);
}

void CremioCameraService::OnLateUpdate() {
    // Found at 150, the distance becomes 500 for a far plane of 500 and stays 150 for one of 100.
    Graphics::Settings().shadowDistance = std::max(defaultFov, mainCamera->GetCamera()->farClip);
}

void CremioCameraService::OnDestroy() {
    Graphics::Settings().shadowDistance = defaultFov;
    ServiceLocator::RemoveInstance<CremioCameraService>(this);
}

}
