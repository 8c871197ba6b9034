/*
 * Maps the guid of a camera id to the camera that currently answers to it, and publishes itself
 * through the service locator. Cameras enter and leave the map themselves, and CameraID looks them
 * up here.
 */
#include "presentation/cameras/VirtualCameraService.h"

#include "framework/core/services/ServiceLocator.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {
namespace {

void WarnOfMissingId(std::string_view verb) {
    Log::Warning("{} a camera without an assigned CameraID. This on its own is valid behaviour but make sure this is "
                 "intended.",
                 verb);
}

}

void VirtualCameraService::OnCreate() {
    ServiceLocator::RegisterInstance<VirtualCameraService>(this);
}

void VirtualCameraService::OnDestroy() {
    ServiceLocator::RemoveInstance<VirtualCameraService>(this);
}

void VirtualCameraService::RegisterCamera(const Ref<IVirtualCamera>& camera) {
    if (!camera->GetCameraID()) return WarnOfMissingId("Registered");
    // The latest registration wins: a second camera with the same id replaces the first without a
    // message.
    cameraIDToVirtualCamera[camera->GetCameraID()->EnumItemGuid()] = camera;
}

void VirtualCameraService::UnregisterCamera(const Ref<IVirtualCamera>& camera) {
    if (!camera->GetCameraID()) return WarnOfMissingId("Unregistered");
    const auto entry = cameraIDToVirtualCamera.find(camera->GetCameraID()->EnumItemGuid());
    if (entry == cameraIDToVirtualCamera.end()) return;
    // If B has replaced A under one id, A's departure must not remove B, so the entry stays and an
    // error is logged.
    if (entry->second != camera)
        return Log::Error("Trying to unregister a camera which does not match the currently registered camera.");
    cameraIDToVirtualCamera.erase(entry);
}

Ref<IVirtualCamera> VirtualCameraService::GetVirtualCamera(const Ref<CameraID>& cameraID) const {
    const auto entry = cameraIDToVirtualCamera.find(cameraID->EnumItemGuid());
    if (entry != cameraIDToVirtualCamera.end()) return entry->second;
    // An empty result is a normal return here, so callers have to test for it;
    // CameraID::VirtualCamera() passes it on.
    Log::Error("No camera with id {} was registered. Make sure to register the camera", cameraID->FullName());
    return nullptr;
}

}
