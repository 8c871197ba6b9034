/*
 * Copies a set of optional joint properties onto a `ConfigurableJoint`, leaving the joint's own
 * value wherever a setting is empty. Springs, drives and break thresholds are first multiplied by
 * a mass picked through `relativeMassMode`, so that one set of values can serve bodies of
 * different weight. `CreateJoint` adds and connects a joint before applying the settings;
 * `ApplySettings` also works on an existing joint, whose connected body must be in place by then
 * if the mass mode reads it.
 */
#include "game/minigames/core/physics/ConfigurableJointSettings.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {
namespace {

float Scaled(float value, float factor) {
    return value * factor;
}

// The overloads share one name so that the generic `setScaled` can take a number, a spring or a
// drive. With a factor of 2, a spring of 100 and a damper of 5 become 200 and 10.
SoftJointLimitSpring Scaled(SoftJointLimitSpring value, float factor) {
    return {value.spring * factor, value.damper * factor};
}

// The force cap grows with the spring. Otherwise the drive of a heavy body would reach its cap at
// a smaller offset than that of a light one.
JointDrive Scaled(JointDrive value, float factor) {
    return {value.positionSpring * factor, value.positionDamper * factor, value.maximumForce * factor};
}

}

// A new setting needs an entry here to be visible to reflection, and a line in `ApplySettings` to
// reach the joint.
void ConfigurableJointSettings::Reflect(TypeBuilder<ConfigurableJointSettings>& type) {
    using Self = ConfigurableJointSettings;
    type.Field("relativeMassMode", &Self::relativeMassMode)
        .Field("autoConfigureConnectedAnchor", &Self::autoConfigureConnectedAnchor)
        .Field("xMotion", &Self::xMotion)
        .Field("yMotion", &Self::yMotion)
        .Field("zMotion", &Self::zMotion)
        .Field("angularXMotion", &Self::angularXMotion)
        .Field("angularYMotion", &Self::angularYMotion)
        .Field("angularZMotion", &Self::angularZMotion)
        .Field("linearLimitSpring", &Self::linearLimitSpring)
        .Field("linearLimit", &Self::linearLimit)
        .Field("angularXLimitSpring", &Self::angularXLimitSpring)
        .Field("lowAngularXLimit", &Self::lowAngularXLimit)
        .Field("highAngularXLimit", &Self::highAngularXLimit)
        .Field("angularYZLimitSpring", &Self::angularYZLimitSpring)
        .Field("angularYLimit", &Self::angularYLimit)
        .Field("angularZLimit", &Self::angularZLimit)
        .Field("targetPosition", &Self::targetPosition)
        .Field("targetVelocity", &Self::targetVelocity)
        .Field("xyzDrive", &Self::xyzDrive)
        .Field("xDrive", &Self::xDrive)
        .Field("yDrive", &Self::yDrive)
        .Field("zDrive", &Self::zDrive)
        .Field("targetRotation", &Self::targetRotation)
        .Field("targetAngularVelocity", &Self::targetAngularVelocity)
        .Field("rotationDriveMode", &Self::rotationDriveMode)
        .Field("angularXDrive", &Self::angularXDrive)
        .Field("angularYZDrive", &Self::angularYZDrive)
        .Field("slerpDrive", &Self::slerpDrive)
        .Field("projectionMode", &Self::projectionMode)
        .Field("projectionDistance", &Self::projectionDistance)
        .Field("projectionAngle", &Self::projectionAngle)
        .Field("configuredInWorldSpace", &Self::configuredInWorldSpace)
        .Field("swapBodies", &Self::swapBodies)
        .Field("breakForce", &Self::breakForce)
        .Field("breakTorque", &Self::breakTorque)
        .Field("enableCollision", &Self::enableCollision)
        .Field("enablePreprocessing", &Self::enablePreprocessing)
        .Field("massScale", &Self::massScale)
        .Field("connectedMassScale", &Self::connectedMassScale);
}

Ref<ConfigurableJoint> ConfigurableJointSettings::CreateJoint(const Ref<Rigidbody>& rigidbody,
                                                              const Ref<Rigidbody>& otherRigidbody) const {
    const auto joint = rigidbody->Owner()->AddComponent<ConfigurableJoint>();
    // Must come before `ApplySettings`, which reads the mass of the connected body from the joint.
    joint->SetConnectedBody(otherRigidbody);
    ApplySettings(rigidbody, joint);
    return joint;
}

// Motions, limits, targets and projection values are copied as they stand; only what goes through
// `setScaled` depends on mass.
void ConfigurableJointSettings::ApplySettings(const Ref<Rigidbody>& thisRigidbody,
                                              const Ref<ConfigurableJoint>& joint) const {
    // Without a mode the factor is 1, and the configured values are used unchanged.
    const float mass = relativeMassMode ? GetMassMultiplier(*relativeMassMode, thisRigidbody, joint) : 1;
    // An empty setting writes the property's current value back to it.
    const auto set = [](auto& property, const auto& setting) { property = setting.value_or(property); };
    const auto setScaled = [mass](auto& property, const auto& setting) {
        // An empty setting is skipped, so the joint's own value is not multiplied. The product
        // starts from the setting and not from the joint, so applying the settings twice with the
        // same masses gives the same result.
        if (setting) property = Scaled(*setting, mass);
    };

    set(joint->autoConfigureConnectedAnchor, autoConfigureConnectedAnchor);
    set(joint->xMotion, xMotion);
    set(joint->yMotion, yMotion);
    set(joint->zMotion, zMotion);
    set(joint->angularXMotion, angularXMotion);
    set(joint->angularYMotion, angularYMotion);
    set(joint->angularZMotion, angularZMotion);
    set(joint->linearLimit, linearLimit);
    set(joint->lowAngularXLimit, lowAngularXLimit);
    set(joint->highAngularXLimit, highAngularXLimit);
    set(joint->angularYLimit, angularYLimit);
    set(joint->angularZLimit, angularZLimit);
    set(joint->targetPosition, targetPosition);
    set(joint->targetVelocity, targetVelocity);
    set(joint->targetRotation, targetRotation);
    set(joint->targetAngularVelocity, targetAngularVelocity);
    set(joint->rotationDriveMode, rotationDriveMode);
    set(joint->projectionMode, projectionMode);
    set(joint->projectionDistance, projectionDistance);
    set(joint->projectionAngle, projectionAngle);
    set(joint->configuredInWorldSpace, configuredInWorldSpace);
    set(joint->swapBodies, swapBodies);
    set(joint->enableCollision, enableCollision);
    set(joint->enablePreprocessing, enablePreprocessing);
    set(joint->massScale, massScale);
    set(joint->connectedMassScale, connectedMassScale);

    // `xyzDrive` takes precedence over the drives of the single axes: if it is set, a `yDrive`
    // beside it is ignored. If only `xDrive` is set, the joint keeps its own y and z drives.
    setScaled(joint->xDrive, xyzDrive ? xyzDrive : xDrive);
    setScaled(joint->yDrive, xyzDrive ? xyzDrive : yDrive);
    setScaled(joint->zDrive, xyzDrive ? xyzDrive : zDrive);
    setScaled(joint->linearLimitSpring, linearLimitSpring);
    setScaled(joint->angularXLimitSpring, angularXLimitSpring);
    setScaled(joint->angularYZLimitSpring, angularYZLimitSpring);
    setScaled(joint->angularXDrive, angularXDrive);
    setScaled(joint->angularYZDrive, angularYZDrive);
    setScaled(joint->slerpDrive, slerpDrive);
    setScaled(joint->breakForce, breakForce);
    setScaled(joint->breakTorque, breakTorque);
}

// For a body of mass 2 joined to one of mass 6, the modes give 2 for this body, 6 for the
// connected one, 4 for the average, 2 for the lowest and 6 for the highest. Only the average takes
// account of kinematic bodies.
float ConfigurableJointSettings::GetMassMultiplier(RelativeMassMode mode, const Ref<Rigidbody>& thisRigidbody,
                                                   const Ref<ConfigurableJoint>& joint) {
    switch (mode) {
    case RelativeMassMode::ThisRigidbody: return thisRigidbody->mass;
    case RelativeMassMode::ConnectedRigidbody: return joint->ConnectedBody()->mass;
    case RelativeMassMode::AverageMass: return GetAverageMassMultiplier(thisRigidbody, joint);
    case RelativeMassMode::LowestMass: return std::min(thisRigidbody->mass, joint->ConnectedBody()->mass);
    case RelativeMassMode::HighestMass: return std::max(thisRigidbody->mass, joint->ConnectedBody()->mass);
    default: return 1;
    }
}

// Averages over the bodies that exist and are not kinematic. Mass 2 joined to a kinematic body of
// mass 10 gives 2, not 6.
float ConfigurableJointSettings::GetAverageMassMultiplier(const Ref<Rigidbody>& thisRigidbody,
                                                          const Ref<ConfigurableJoint>& joint) {
    float sum = 0;
    int count = 0;
    for (const Ref<Rigidbody>& body : {thisRigidbody, joint->ConnectedBody()}) {
        if (!body || body->isKinematic) continue;
        sum += body->mass;
        ++count;
    }
    // With no body to count, the factor 1 avoids a division by zero and leaves the settings
    // unscaled.
    return count > 0 ? sum / float(count) : 1;
}

}
