/*
 * Solves for the pose a root needs so that a point attached to it reaches a wanted pose. The
 * setters turn the root, the body or both first and place them afterwards, because the position
 * offset is read from the objects as they stand at that moment.
 */
#include "game/minigames/core/placement/RelativeTransform.h"

#include "engine/physics/Rigidbody.h"

namespace Corvane::Project {

Vector3 RelativeTransform::GetRelativePosition(Vector3 position) const {
    // With the root at x = 5, the point at x = 7 and a target of 10, the root goes to 10 + 5 - 7 =
    // 8, which puts the point at 10.
    return hasRelativeTransform ? position + rootTransform->Position() - relativeTransform->Position() : position;
}

Quaternion RelativeTransform::GetRelativeRotation(Quaternion rotation) const {
    if (!hasRelativeTransform) return rotation;
    // The inner product is the point's rotation as seen from the root; undoing it leaves the
    // root's share. With the point turned 90 degrees from the root about one axis, a target of 120
    // turns the root to 30.
    return rotation * Inverse(Inverse(rootTransform->Rotation()) * relativeTransform->Rotation());
}

void RelativeTransform::SetRelativePositionAndRotation(Vector3 position, Quaternion rotation) const {
    rootTransform->SetRotation(GetRelativeRotation(rotation));
    rootTransform->SetPosition(GetRelativePosition(position));
}

void RelativeTransform::SetRelativeRigidbodyPositionAndRotation(const Ref<Rigidbody>& rigidbody, Vector3 position,
                                                                Quaternion rotation) const {
    if (!rigidbody) return;
    rigidbody->SetRotation(GetRelativeRotation(rotation));
    rigidbody->SetPosition(GetRelativePosition(position));
}

void RelativeTransform::SetAllRelativePositionsAndRotations(const Ref<SceneObject>& transform,
                                                            const Ref<Rigidbody>& rigidbody, Vector3 position,
                                                            Quaternion rotation) const {
    if (!rigidbody) return;
    rigidbody->SetRotation(GetRelativeRotation(rotation));
    // Passed on before the position is worked out, so that when `transform` is the root the offset
    // below is that of the new rotation.
    if (hasRelativeTransform) transform->SetRotation(rigidbody->Rotation());
    rigidbody->SetPosition(GetRelativePosition(position));
    if (hasRelativeTransform) transform->SetPosition(rigidbody->Position());
}

}
