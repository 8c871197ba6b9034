/*
 * Drives a real camera from a virtual one in late update, and widens the vertical field of view on
 * narrow screens. A field of view set here goes through the screen correction if there is one, and
 * straight to the camera otherwise.
 */
#include "presentation/cameras/VirtualizedCamera.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void CameraScreenCorrection::Reflect(TypeBuilder<CameraScreenCorrection>& type) {
    type.Base<Component>()
        .Field("camera", &CameraScreenCorrection::camera)
        .Required()
        .Field("swapAspectRatio", &CameraScreenCorrection::swapAspectRatio);
}

float CameraScreenCorrection::GetAngleOnOtherAxis(float cameraAngle, float screenSize, float screenSizeOtherAxis) {
    return 2 * std::atan(screenSizeOtherAxis * std::tan(cameraAngle * DegToRad / 2) / screenSize) * RadToDeg;
}

void CameraScreenCorrection::SetFov(float heightFov) {
    camera->fieldOfView = GetCorrectedHeightFov(heightFov);
    fov = heightFov;
}

// Goes from height to width at the reference aspect, then back at the real one. With 60 degrees, a
// reference of 0.5625 and an aspect of 0.5, the width is about 36 degrees and the corrected height
// about 66.
float CameraScreenCorrection::GetCorrectedHeightFov(float heightFov) const {
    const float aspect = camera->Aspect();
    if (aspect > swapAspectRatio) return heightFov;
    const float widthFov = GetAngleOnOtherAxis(heightFov, 1, swapAspectRatio);
    return GetAngleOnOtherAxis(widthFov, aspect, 1);
}

void VirtualizedCamera::Reflect(TypeBuilder<VirtualizedCamera>& type) {
    type.Base<Component>()
        .Field("camera", &VirtualizedCamera::camera)
        .Required()
        .Field("cameraScreenCorrection", &VirtualizedCamera::cameraScreenCorrection);
}

void VirtualizedCamera::SetFov(float fov) {
    if (cameraScreenCorrection)
        cameraScreenCorrection->SetFov(fov);
    else
        camera->fieldOfView = fov;
}

void VirtualizedCamera::OnLateUpdate() {
    if (IsNullOrDestroyed(virtualCamera)) return;
    // The state must be brought up to date before it is read, or the camera would show an older
    // one.
    virtualCamera->UpdateCameraState();
    virtualCamera->GetCameraState().Apply(*this);
}

}
