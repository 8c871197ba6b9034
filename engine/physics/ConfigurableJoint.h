#pragma once

#include "engine/physics/Rigidbody.h"

namespace Corvane::Engine {

struct JointState;

enum class JointMotion { Locked, Limited, Free };
enum class RotationDriveMode { XAndYZ, Slerp };
enum class JointProjectionMode { None, PositionAndRotation, PositionOnly };

/// Pulls back what has passed a limit. Without a spring the limit is hard.
struct SoftJointLimitSpring {
    static void Reflect(TypeBuilder<SoftJointLimitSpring>& type);
    float spring = 0, damper = 0;
    bool operator==(const SoftJointLimitSpring&) const = default;
};

/// `limit` is in units or degrees. Limits are always found ahead of time and never bounce, so the other two have no
/// effect.
struct SoftJointLimit {
    static void Reflect(TypeBuilder<SoftJointLimit>& type);
    float limit = 0, bounciness = 0, contactDistance = 0;
    bool operator==(const SoftJointLimit&) const = default;
};

/// A force, or a torque, of spring × the way to the target (in units or radians) + damper × the speed that is lacking.
/// It is stable at any strength.
struct JointDrive {
    static void Reflect(TypeBuilder<JointDrive>& type);
    float positionSpring = 0, positionDamper = 0, maximumForce = std::numeric_limits<float>::max();
    bool operator==(const JointDrive&) const = default;
};

/// The settings of a joint, which may be changed at any time. Limits and targets describe the connected body as seen
/// from the joint's own body, in the joint's axes; `swapBodies` turns that round.
struct JointSettings {
    static void Reflect(TypeBuilder<JointSettings>& type);

    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    SoftJointLimitSpring linearLimitSpring, angularXLimitSpring, angularYZLimitSpring;
    SoftJointLimit linearLimit, lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit;

    Vector3 targetPosition, targetVelocity;
    JointDrive xDrive, yDrive, zDrive;
    Quaternion targetRotation;
    Vector3 targetAngularVelocity;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XAndYZ;
    JointDrive angularXDrive, angularYZDrive, slerpDrive;

    /// Snaps its own body back when fully locked motion is off by more than the distance or the angle.
    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f, projectionAngle = 180;
    /// The joint's axes are given in the world instead of its object.
    bool configuredInWorldSpace = false;
    bool swapBodies = false;
    /// Beyond either the joint lets go and the component is destroyed.
    float breakForce = Infinity, breakTorque = Infinity;
    /// Whether the two bodies collide.
    bool enableCollision = false;
    /// Has no effect: the solver needs no preparation to cope with frozen axes.
    bool enablePreprocessing = true;
    /// A body acts this many times lighter towards this joint.
    float massScale = 1, connectedMassScale = 1;

    bool operator==(const JointSettings&) const = default;
};

/// Joins the body on its object to another, or to the world, with each of six axes locked, limited, driven or free. The
/// bodies' relative rotation when it is enabled, connected or given an axis is its rest pose.
class ConfigurableJoint final : public Component, public JointSettings {
public:
    static void Reflect(TypeBuilder<ConfigurableJoint>& type);
    ConfigurableJoint();
    ~ConfigurableJoint() override;

    /// Empty for the world. If the body is destroyed or inactive, the joint holds nothing.
    const Ref<Rigidbody>& ConnectedBody() const { return connectedBody; }
    void SetConnectedBody(Ref<Rigidbody> body);

    /// In its object's local space.
    Vector3 Anchor() const { return anchor; }
    void SetAnchor(Vector3 point);
    /// In the connected object's local space, or in the world.
    Vector3 ConnectedAnchor() const { return connectedAnchor; }
    /// Also turns `autoConfigureConnectedAnchor` off.
    void SetConnectedAnchor(Vector3 point);

    /// The joint's x axis.
    Vector3 Axis() const { return axis; }
    void SetAxis(Vector3 direction);

    /// The connected anchor is put where the anchor is whenever that or the rest pose is set.
    bool autoConfigureConnectedAnchor = true;

private:
    friend struct JointState;

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate(Validation& validation) override;
    void TakeRestPose();

    Ref<Rigidbody> connectedBody;
    Vector3 anchor, connectedAnchor;
    Vector3 axis{1, 0, 0}, secondaryAxis{0, 1, 0};
    std::unique_ptr<JointState> state;
};

}
