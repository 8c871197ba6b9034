/*
 * Makes joints from a preset and breaks them when they bend too far. JointConfig::CreateJoint adds
 * the joint, then a watcher that records the rest pose in Initialize. From then on each physics
 * step compares the present bend with that pose, and every way to an end goes through Break, which
 * raises the event once.
 */
#include "game/minigames/core/physics/JointConfig.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void JointConfig::Reflect(TypeBuilder<JointConfig>& type) {
    type.Base<EnumItem>().Field("breakAngle", &JointConfig::breakAngle);
    type.Field("configurableJointSettings", &JointConfig::configurableJointSettings);
}

Ref<CustomJointBehaviour> JointConfig::CreateJoint(const Ref<Rigidbody>& from, const Ref<Rigidbody>& to) {
    const Ref<ConfigurableJoint> joint = configurableJointSettings.CreateJoint(from, to);
    const auto watcher = from->Owner()->AddComponent<CustomJointBehaviour>();
    watcher->Initialize(joint, this);
    return watcher;
}

void CustomJointBehaviour::Reflect(TypeBuilder<CustomJointBehaviour>& type) {
    type.Base<Component>();
}

void CustomJointBehaviour::Initialize(Ref<ConfigurableJoint> watched, Ref<JointConfig> config) {
    // The joint must be set first, because RelativeRotation reads its connected body.
    joint = std::move(watched);
    jointConfig = std::move(config);
    rigidbody = joint->GetComponent<Rigidbody>();
    initialJointRotation = RelativeRotation();
    initialLocalPosition = Owner()->LocalPosition();
    initialLocalRotation = Owner()->LocalRotation();
}

void CustomJointBehaviour::OnEnable() {
    // An enable that comes before Initialize has no joint to restore yet.
    if (!joint) return;
    // Enabling the joint took the present pose, sag and all, as its rest pose; give it back the one it was made with.
    SceneObject& object = *Owner();
    const Vector3 position = object.LocalPosition();
    const Quaternion rotation = object.LocalRotation();
    object.SetLocalPosition(initialLocalPosition);
    object.SetLocalRotation(initialLocalRotation);
    // Writing the same axis back makes the joint take its rest pose anew, so this has to stand
    // between the two moves.
    joint->SetAxis(joint->Axis());
    object.SetLocalPosition(position);
    object.SetLocalRotation(rotation);

    // The connected body is null when the joint holds on to the world.
    for (const Ref<Rigidbody>& body : {rigidbody, joint->ConnectedBody()}) {
        if (!body) continue;
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

void CustomJointBehaviour::OnFixedUpdate() {
    const auto isBentTooFar = [&] {
        return jointConfig->BreakAngle() > 0 &&
               Angle(initialJointRotation, RelativeRotation()) > jointConfig->BreakAngle();
    };
    // The joint is tested first because the bend is measured through it. With a break angle of 30,
    // a bend of 31 degrees breaks it and exactly 30 does not.
    if (!joint || isBentTooFar()) Break();
}

// Taken away from outside, the watcher takes its joint along; after its own Break the flag makes
// this call do nothing.
void CustomJointBehaviour::OnDestroy() {
    if (joint) Break();
}

// Turning both bodies together changes nothing: 120 degrees against a connected 90 about the same
// axis gives 30.
Quaternion CustomJointBehaviour::RelativeRotation() const {
    const Ref<Rigidbody>& connected = joint->ConnectedBody();
    return connected ? Inverse(connected->Owner()->Rotation()) * Owner()->Rotation() : Owner()->Rotation();
}

void CustomJointBehaviour::Break() {
    if (std::exchange(isBroken, true)) return;
    Destroy(joint);
    Destroy(this);
    DispatchOnJointBreak();
}

void StickinessConfig::Reflect(TypeBuilder<StickinessConfig>& type) {
    using Self = StickinessConfig;
    type.Base<EnumItem>().Field("stickyDrag", &Self::stickyDrag).Field("stickyAngularDrag", &Self::stickyAngularDrag);
    type.Field("unconnectedDrag", &Self::unconnectedDrag)
        .Field("unconnectedAngularDrag", &Self::unconnectedAngularDrag);
    type.Field("configurableJointSettings", &Self::configurableJointSettings);
}

}
