#pragma once

#include "presentation/cameras/VirtualCameraComponent.h"

#include <optional>

namespace Corvane::Project {

/// The view from its own object, which it may keep turned towards a target.
class StandardCamera : public VirtualCameraComponent {
public:
    /// Gives the world point to look at, or nothing to leave the object's rotation alone.
    using TargetFunction = Delegate<std::optional<Vector3>()>;

    static void Reflect(TypeBuilder<StandardCamera>& type);

    const CameraState& GetCameraState() const override { return cameraState; }
    void SetCameraState(const CameraState& state) override { cameraState = state; }

    const Ref<SceneObject>& Target() const { return target; }
    /// Looks at it for as long as it exists.
    void SetTarget(Ref<SceneObject> newTarget);
    void SetTargetFunction(TargetFunction function) { targetFunction = std::move(function); }

    /// Vertical, in degrees, on a screen of 9:16.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }

protected:
    void OnCreate() override;
    void OnUpdateCameraState() override;

private:
    std::optional<Vector3> TargetPosition();

    Ref<SceneObject> target;
    float fieldOfView = 60;
    float nearClippingPlane = 0.3f;
    float farClippingPlane = 100;
    TargetFunction targetFunction;
    CameraState cameraState;
};

}
