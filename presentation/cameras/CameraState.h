#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Corvane::Project {

class VirtualizedCamera;

/// A camera's world pose and lens.
struct CameraState {
    Quaternion GetRotation() const { return LookRotation(targetPosition - position, upVector); }
    void Apply(VirtualizedCamera& camera) const;

    /// Both fractions are clamped to 0..1; `fovT` is for the field of view alone. `a` or `b` may be this state.
    void Lerp(const CameraState& a, const CameraState& b, float t, float fovT);
    void LerpTo(const CameraState& to, float t, float fovT) { Lerp(*this, to, t, fovT); }
    void CopyFrom(const CameraState& other) { *this = other; }

    void SetPosition(Vector3 value) { position = value; }
    void SetRotation(Quaternion quaternion);
    /// Keeps a point one unit towards `point`, with the world's up.
    void SetLookAt(Vector3 point) { SetLookAt(position + Normalized(point - position), Axis::Up); }
    void SetLookAt(Vector3 point, Vector3 up);
    void SetFov(float value) { fov = value; }
    void SetClippingPlanes(float near, float far);

    Vector3 position;
    /// A point that it looks at.
    Vector3 targetPosition{0, 0, 1};
    Vector3 upVector{0, 1, 0};
    /// Vertical, in degrees.
    float fov = 60;
    float nearClipPlane = 0.02f;
    float farClipPlane = 500;
};

}
