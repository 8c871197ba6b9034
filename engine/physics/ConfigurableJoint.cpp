/*
 * Keeps a joint's frame and anchors in step with the bodies it joins, and puts its `JointState` in
 * the physics world while it is enabled. `TakeRestPose` is the centre of it: enabling, connecting
 * a body and setting an axis all go through it. It stores the axes and both rest rotations in the
 * state, then calls `SetAnchor` to place the connected anchor again. The plain settings are only
 * listed for reflection here and need no setter.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/Reflection.h"
#include "engine/physics/private/World.h"

namespace Corvane::Engine {

void SoftJointLimitSpring::Reflect(TypeBuilder<SoftJointLimitSpring>& type) {
    type.Field("spring", &SoftJointLimitSpring::spring).Field("damper", &SoftJointLimitSpring::damper);
}

void SoftJointLimit::Reflect(TypeBuilder<SoftJointLimit>& type) {
    type.Field("limit", &SoftJointLimit::limit).Shorthand().Field("bounciness", &SoftJointLimit::bounciness);
    type.Field("contactDistance", &SoftJointLimit::contactDistance);
}

void JointDrive::Reflect(TypeBuilder<JointDrive>& type) {
    type.Field("positionSpring", &JointDrive::positionSpring).Field("positionDamper", &JointDrive::positionDamper);
    type.Field("maximumForce", &JointDrive::maximumForce);
}

void JointSettings::Reflect(TypeBuilder<JointSettings>& type) {
    using Self = JointSettings;
    type.Field("xMotion", &Self::xMotion).Field("yMotion", &Self::yMotion).Field("zMotion", &Self::zMotion);
    type.Field("angularXMotion", &Self::angularXMotion).Field("angularYMotion", &Self::angularYMotion);
    type.Field("angularZMotion", &Self::angularZMotion);
    type.Field("linearLimitSpring", &Self::linearLimitSpring).Field("linearLimit", &Self::linearLimit);
    type.Field("angularXLimitSpring", &Self::angularXLimitSpring);
    type.Field("lowAngularXLimit", &Self::lowAngularXLimit).Field("highAngularXLimit", &Self::highAngularXLimit);
    type.Field("angularYZLimitSpring", &Self::angularYZLimitSpring);
    type.Field("angularYLimit", &Self::angularYLimit).Field("angularZLimit", &Self::angularZLimit);
    type.Field("targetPosition", &Self::targetPosition).Field("targetVelocity", &Self::targetVelocity);
    type.Field("xDrive", &Self::xDrive).Field("yDrive", &Self::yDrive).Field("zDrive", &Self::zDrive);
    type.Field("targetRotation", &Self::targetRotation).Field("targetAngularVelocity", &Self::targetAngularVelocity);
    type.Field("rotationDriveMode", &Self::rotationDriveMode).Field("slerpDrive", &Self::slerpDrive);
    type.Field("angularXDrive", &Self::angularXDrive).Field("angularYZDrive", &Self::angularYZDrive);
    type.Field("projectionMode", &Self::projectionMode).Field("projectionDistance", &Self::projectionDistance);
    type.Field("projectionAngle", &Self::projectionAngle);
    type.Field("configuredInWorldSpace", &Self::configuredInWorldSpace).Field("swapBodies", &Self::swapBodies);
    type.Field("breakForce", &Self::breakForce).Field("breakTorque", &Self::breakTorque);
    type.Field("enableCollision", &Self::enableCollision).Field("enablePreprocessing", &Self::enablePreprocessing);
    type.Field("massScale", &Self::massScale).Field("connectedMassScale", &Self::connectedMassScale);
}

void ConfigurableJoint::Reflect(TypeBuilder<ConfigurableJoint>& type) {
    using Self = ConfigurableJoint;
    // The settings are a second base, so their fields are read beside the joint's own.
    type.Base<Component>().Base<JointSettings>().Field("connectedBody", &Self::connectedBody);
    type.Field("anchor", &Self::anchor).Field("connectedAnchor", &Self::connectedAnchor);
    type.Field("autoConfigureConnectedAnchor", &Self::autoConfigureConnectedAnchor);
    type.Field("axis", &Self::axis).Field("secondaryAxis", &Self::secondaryAxis);
}

ConfigurableJoint::ConfigurableJoint() : state(std::make_unique<JointState>(*this)) {}

ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::SetConnectedBody(Ref<Rigidbody> body) {
    // Called while the joint still names the old body; `TakeRestPose` wakes the bodies again once
    // the new one is in place.
    state->WakeBodies();
    // A reference that tests false is stored as a plain empty one, which means the world.
    connectedBody = body ? body : nullptr;
    TakeRestPose();
}

void ConfigurableJoint::SetAnchor(Vector3 point) {
    anchor = point;
    if (!autoConfigureConnectedAnchor) return;
    const Ref<Rigidbody> own = GetComponent<Rigidbody>();
    // The pose comes from the body when there is one, and the anchor is scaled by hand because
    // position and rotation carry no scale. A body at (1, 0, 0), unrotated, with scale 2 and
    // anchor (0, 0.5, 0) gives (1, 1, 0).
    const Vector3 world =
        own ? own->Position() + own->Rotation() * (anchor * Owner()->WorldScale()) : Owner()->TransformPoint(anchor);
    // Undoes the connected body's pose in reverse order: position, rotation, then scale. The world
    // point (1, 1, 0), seen from an unrotated body at (1, 3, 0) with scale 2, becomes (0, -1, 0).
    connectedAnchor = !connectedBody
                          ? world
                          : DivideSafely(Inverse(connectedBody->Rotation()) * (world - connectedBody->Position()),
                                         connectedBody->Owner()->WorldScale());
}

void ConfigurableJoint::SetConnectedAnchor(Vector3 point) {
    // Left on, the flag would let the next `SetAnchor` or rest pose overwrite the point.
    autoConfigureConnectedAnchor = false;
    connectedAnchor = point;
}

void ConfigurableJoint::SetAxis(Vector3 direction) {
    axis = direction;
    TakeRestPose();
}

void ConfigurableJoint::OnEnable() {
    // Comes before `Add`, so the world gets a state with current axes. Enabling the joint again
    // therefore measures its angles from the pose of that moment.
    TakeRestPose();
    PhysicsWorld::Get().Add(*state);
}

void ConfigurableJoint::OnDisable() {
    PhysicsWorld::Get().Remove(*state);
}

void ConfigurableJoint::OnValidate(Validation& validation) {
    // The code above copes without a body by using the object's own transform, so this reports the
    // lack instead of relying on a failure.
    validation.Expect(bool(GetComponent<Rigidbody>()), "a joint needs a Rigidbody on its object");
}

void ConfigurableJoint::TakeRestPose() {
    const Ref<Rigidbody> own = GetComponent<Rigidbody>();
    // Zero when the two axes are parallel or one is zero, in which case they define no plane.
    const Vector3 forward = Cross(axis, secondaryAxis);
    // The second cross product squares up the secondary axis, which need not be perpendicular: (1,
    // 0, 0) with (1, 1, 0) gives forward (0, 0, 1) and up (0, 1, 0). In the fallback only the x
    // axis is fixed, and the roll about it is whatever `FromToRotation` yields.
    state->axes =
        forward == Vector3(0) ? FromToRotation(Engine::Axis::Right, axis) : LookRotation(forward, Cross(forward, axis));
    state->ownRest = own ? own->Rotation() : Owner()->Rotation();
    state->connectedRest = connectedBody ? connectedBody->Rotation() : Quaternion();
    // Impulses gathered under the old axes and rest pose do not fit the new ones.
    state->impulses = {};
    // Sets the anchor to its own value for the side effect: the connected anchor is derived again,
    // unless that is turned off.
    SetAnchor(anchor);
    state->WakeBodies();
}

}
