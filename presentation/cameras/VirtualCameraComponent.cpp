/*
 * Ties a scene camera's registration to its life and holds the add-ons that sit beside it. Two
 * flags make both steps run at most once.
 */
#include "presentation/cameras/VirtualCameraComponent.h"

#include "engine/core/Reflection.h"
#include "presentation/Svc.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/VirtualCameraService.h"

namespace Corvane::Project {

void VirtualCameraComponent::Reflect(TypeBuilder<VirtualCameraComponent>& type) {
    type.Base<Component>().Field("cameraID", &VirtualCameraComponent::cameraID).Shorthand();
}

void VirtualCameraComponent::RegisterCameraIfNotRegistered() {
    // A camera marked as destroyed cannot be registered again.
    if (isRegistered || isDestroyed) return;
    Svc::VirtualCamera()->RegisterCamera(this);
    isRegistered = true;
}

void VirtualCameraComponent::ForceUnregisterAndMarkAsDestroyed() {
    if (!isRegistered || isDestroyed) return;
    // At shutdown the service may be gone before the camera.
    if (Svc::VirtualCamera.Exists()) Svc::VirtualCamera()->UnregisterCamera(this);
    isRegistered = false;
    isDestroyed = true;
}

void VirtualCameraExtension::OnValidate(Validation& validation) {
    validation.Expect(bool(GetComponent<VirtualCameraComponent>()), "needs a virtual camera beside it");
}

void SetCameraActiveOnCreate::OnCreate() {
    // The base finds the camera beside it, so it has to run before the cut.
    VirtualCameraExtension::OnCreate();
    // Passes the component itself, so the cut needs neither an id nor a finished registration.
    Svc::Camera()->Transition().SetCamera(virtualCamera);
}

}
