/*
 * Sets, blends and applies a camera pose that is stored as a position, a point to look at and an
 * up vector. The rotation is derived from these when it is needed.
 */
#include "presentation/cameras/CameraState.h"

#include "presentation/cameras/VirtualizedCamera.h"

namespace Corvane::Project {

void CameraState::Apply(VirtualizedCamera& camera) const {
    camera.Owner()->SetPose(position, GetRotation());
    camera.SetFov(fov);
    camera.GetCamera()->nearClip = nearClipPlane;
    camera.GetCamera()->farClip = farClipPlane;
}

// Each field is read only for its own result, so writing over `a` or `b` does no harm. From 60 to
// 40 degrees with a `fovT` of 0.5, the field of view becomes 50.
void CameraState::Lerp(const CameraState& a, const CameraState& b, float t, float fovT) {
    position = Engine::Lerp(a.position, b.position, t);
    targetPosition = Engine::Lerp(a.targetPosition, b.targetPosition, t);
    upVector = Engine::Lerp(a.upVector, b.upVector, t);
    fov = Engine::Lerp(a.fov, b.fov, fovT);
    nearClipPlane = Engine::Lerp(a.nearClipPlane, b.nearClipPlane, t);
    farClipPlane = Engine::Lerp(a.farClipPlane, b.farClipPlane, t);
}

// The point is placed relative to the current position, so set the position first.
void CameraState::SetRotation(Quaternion quaternion) {
    SetLookAt(position + quaternion * Axis::Forward, quaternion * Axis::Up);
}

void CameraState::SetLookAt(Vector3 point, Vector3 up) {
    targetPosition = point;
    upVector = up;
}

void CameraState::SetClippingPlanes(float near, float far) {
    nearClipPlane = near;
    farClipPlane = far;
}

}
