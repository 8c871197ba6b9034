#pragma once

#include "engine/physics/ConfigurableJoint.h"

namespace Corvane::Project {

/// The properties that a preset gives to new joints. Only those that content names are set; the others keep the joint's
/// own defaults. Springs, drives and break limits can be relative to the bodies' masses, so that one preset suits light
/// and heavy things alike.
class ConfigurableJointSettings {
public:
    template <class T> using Setting = std::optional<T>;
    enum class RelativeMassMode {
        NotRelative,
        ThisRigidbody,
        ConnectedRigidbody,
        AverageMass,
        LowestMass,
        HighestMass
    };

    static void Reflect(TypeBuilder<ConfigurableJointSettings>& type);

    /// Adds a joint to the object of `rigidbody`. Without `otherRigidbody` it holds on to the world.
    Ref<ConfigurableJoint> CreateJoint(const Ref<Rigidbody>& rigidbody, const Ref<Rigidbody>& otherRigidbody) const;
    void ApplySettings(const Ref<Rigidbody>& thisRigidbody, const Ref<ConfigurableJoint>& joint) const;

    /// The modes that read the connected body's mass need one; only `AverageMass` copes without.
    static float GetMassMultiplier(RelativeMassMode mode, const Ref<Rigidbody>& thisRigidbody,
                                   const Ref<ConfigurableJoint>& joint);
    /// Kinematic bodies don't count; 1 when neither is dynamic.
    static float GetAverageMassMultiplier(const Ref<Rigidbody>& thisRigidbody, const Ref<ConfigurableJoint>& joint);

private:
    Setting<RelativeMassMode> relativeMassMode;
    Setting<bool> autoConfigureConnectedAnchor;
    Setting<JointMotion> xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion;
    Setting<SoftJointLimitSpring> linearLimitSpring, angularXLimitSpring, angularYZLimitSpring;
    Setting<SoftJointLimit> linearLimit, lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit;
    Setting<Vector3> targetPosition, targetVelocity, targetAngularVelocity;
    Setting<Quaternion> targetRotation;
    /// When it is set, the three after it are not looked at.
    Setting<JointDrive> xyzDrive;
    Setting<JointDrive> xDrive, yDrive, zDrive;
    Setting<RotationDriveMode> rotationDriveMode;
    Setting<JointDrive> angularXDrive, angularYZDrive, slerpDrive;
    Setting<JointProjectionMode> projectionMode;
    Setting<float> projectionDistance, projectionAngle;
    Setting<bool> configuredInWorldSpace, swapBodies;
    Setting<float> breakForce, breakTorque;
    Setting<bool> enableCollision, enablePreprocessing;
    Setting<float> massScale, connectedMassScale;
};

}
