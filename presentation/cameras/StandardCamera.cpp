/*
 * Works out a camera's state from its scene object and turns that object towards the target, if
 * there is one. The target is asked for through a delegate, which SetTarget() binds to the
 * object's position.
 */
#include "presentation/cameras/StandardCamera.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void StandardCamera::Reflect(TypeBuilder<StandardCamera>& type) {
    type.Base<VirtualCameraComponent>()
        .Field("target", &StandardCamera::target)
        .Field("fieldOfView", &StandardCamera::fieldOfView)
        .Field("nearClippingPlane", &StandardCamera::nearClippingPlane)
        .Field("farClippingPlane", &StandardCamera::farClippingPlane);
}

void StandardCamera::OnCreate() {
    VirtualCameraComponent::OnCreate();
    SetTarget(target);
}

void StandardCamera::SetTarget(Ref<SceneObject> newTarget) {
    // The delegate is tested too, because OnCreate() passes the target that is already set and
    // still needs the binding.
    if (targetFunction && newTarget == target) return;
    target = std::move(newTarget);
    targetFunction = {this, &StandardCamera::TargetPosition};
}

std::optional<Vector3> StandardCamera::TargetPosition() {
    if (target) return target->Position();
    targetFunction = nullptr;
    return std::nullopt;
}

void StandardCamera::OnUpdateCameraState() {
    // Comes first, since both ways of setting the direction below place the looked-at point
    // relative to the position.
    cameraState.SetPosition(Owner()->Position());
    if (const std::optional<Vector3> point = targetFunction()) {
        cameraState.SetLookAt(*point);
        // Written back so that the object keeps its last direction when the target is gone; the
        // other branch then reads it.
        Owner()->SetRotation(cameraState.GetRotation());
    } else {
        cameraState.SetRotation(Owner()->Rotation());
    }
    cameraState.SetFov(fieldOfView);
    cameraState.SetClippingPlanes(nearClippingPlane, farClippingPlane);
}

}
