// A decoration's body, and how it holds on to its target and lets go again.

#include "framework/core/scenes/SceneObjectExtensions.h"
#include "game/Svc.h"
#include "game/minigames/core/physics/JointConfig.h"
#include "game/minigames/core/physics/PhysicsConfig.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/DecorationObjectLerper.h"
#include "game/minigames/decorating/sticky/StickyBehaviour.h"
#include "game/minigames/decorating/sticky/StickyPhysicsService.h"
#include "presentation/audio/data/AudioPlayableModifier.h"

namespace Corvane::Project {
namespace {

// Squared, to be compared with a squared length: a relative speed of exactly 0.1 is still silent.
constexpr float IMPACT_SOUND_VELOCITY_THRESHOLD_SQR = 0.1f * 0.1f;

}

// Runs at initialization and again when a parenting connection ends, as that connection destroyed
// the body. An enabled body makes it return before the sticky part too.
void DecorationObject::ApplyRigidbodyConfiguration() {
    // One that a parenting connection gave up in this very frame is switched off, and no longer counts.
    if (std::ranges::any_of(GetComponents<Engine::Rigidbody>(), [](const auto& body) { return body->Enabled(); }))
        return;
    if (decorationConfig->physicsConfig) {
        SetRigidbody(Owner()->AddComponent<Engine::Rigidbody>());
        decorationConfig->physicsConfig->ApplyToRigidbody(Rigidbody());
    }
    if (decorationConfig->isSticky && decorationConfig->stickinessConfig) {
        stickyBehaviour = GetOrAddComponent<StickyBehaviour>(Owner());
        stickyBehaviour->Initialize(decorationConfig->stickinessConfig);
    }
}

// With an empty `config` the decoration's own physicsConfig must be set, since it is applied
// instead.
void DecorationObject::OverrideRigidbodyPhysics(Ref<PhysicsConfig> config) {
    // Not one that a parenting connection gave up in this very frame: it is switched off, and goes at its end.
    Ref<Engine::Rigidbody> body;
    for (const Ref<Engine::Rigidbody>& each : GetComponents<Engine::Rigidbody>()) {
        if (each->Enabled()) body = each;
    }
    SetRigidbody(body ? body : Owner()->AddComponent<Engine::Rigidbody>());
    // There is no lerper yet if this is called before initialization. Afterwards it must follow
    // the body chosen here.
    if (lerper) lerper->SetRigidBody(Rigidbody());
    overridePhysics = config;
    (config ? config : decorationConfig->physicsConfig)->ApplyToRigidbody(Rigidbody());
    // The field is emptied along with the component, so that OnReturnToPool skips its sticky
    // clean-up.
    if (config && config->IsKinematic()) Destroy(std::exchange(stickyBehaviour, nullptr));
}

void DecorationObject::RemovePhysics() {
    Destroy(stickyBehaviour);
    if (activeJoint) Destroy(activeJoint->Joint());
    Destroy(GetComponent<Engine::Rigidbody>());
}

void DecorationObject::SetCollidersEnabled(bool enable) {
    for (const Ref<Collider>& collider : colliders) collider->SetEnabled(enable);
}

void DecorationObject::SetInteractionCollidersEnabled(bool enable) {
    for (const Ref<Collider>& collider : interactionColliders) collider->SetEnabled(enable);
}

// A config that connects by parenting needs a `connectTo`, because ConnectByParenting uses its
// object. Without a joint config nothing changes, and an existing connection stays.
void DecorationObject::ConnectWithJoints(Vector3 anchor, Vector3 connectedAnchor, Ref<PlacementObject> connectTo,
                                         const Ref<Collider>& attachmentCollider) {
    if (decorationConfig->connectByParenting) return ConnectByParenting(connectTo);
    if (!decorationConfig->jointConnectionConfig) return;
    // Ending the old link later would take the new joint with it.
    DisconnectFromParent();
    // Also covers a joint pinned to the world, which was made without a ConnectToParent.
    ReleaseJoint();

    const Ref<Engine::Rigidbody> target = connectTo ? connectTo->Rigidbody() : nullptr;
    activeJoint = decorationConfig->jointConnectionConfig->CreateJoint(Rigidbody(), target);
    jointBreak = activeJoint->OnJointBreak += {this, &DecorationObject::OnAttachmentJointBreak};
    ConfigurableJoint& joint = *activeJoint->Joint();
    joint.SetAnchor(anchor);
    // A joint pinned to the world ignores `connectedAnchor` and holds the object's present world
    // position.
    joint.SetConnectedAnchor(connectTo ? connectedAnchor : Owner()->Position());
    joint.xMotion = joint.yMotion = joint.zMotion = JointMotion::Locked;

    attachment.position = Owner()->Position();
    attachment.rotation = Owner()->Rotation();
    attachment.anchor = joint.Anchor();
    attachment.connectedAnchor = joint.ConnectedAnchor();
    // The parent's pose is recorded only for a target with a body, so it means nothing for a joint
    // pinned to the world.
    if (target) {
        attachment.parentPosition = target->Owner()->Position();
        attachment.parentRotation = target->Owner()->Rotation();
    }
    if (connectTo) ConnectToParent(connectTo);
    // The joint holds the two together, so stickiness between them is turned off: for the touched
    // collider if it is known, otherwise for the whole target body.
    if (const Ref<StickyPhysicsService> sticky = Svc::StickyPhysics(); sticky && target) {
        attachmentCollider ? sticky->IgnoreStickiness(Rigidbody(), attachmentCollider, true)
                           : sticky->IgnoreStickiness(Rigidbody(), target, true);
    }
    // Set last, because the disconnection above ends in OnDisconnectedFromParent, which clears it.
    IsAttached = true;
}

void DecorationObject::ConnectByParenting(Ref<PlacementObject> connectTo) {
    // Comes before the parent is read: ending an earlier parenting connection puts the object back
    // where it was. Moving from one target to another thus records the place before the first, not
    // the first target.
    DisconnectFromParent();
    preConnectParent = Owner()->Parent();
    Owner()->SetParent(connectTo->Owner());
    for (const Ref<Engine::Rigidbody>& body : GetComponents<Engine::Rigidbody>()) {
        // Destruction takes effect only at the end of the frame. Switching the body off makes
        // ApplyRigidbodyConfiguration ignore it if the connection ends within the same frame.
        body->SetEnabled(false);
        Destroy(body);
    }
    ConnectToParent(connectTo);
    IsAttached = true;
}

void DecorationObject::DisconnectByParenting() {
    if (!preConnectParent) return;
    // The field is emptied before DisconnectFromParent can lead back here through
    // OnDisconnectedFromParent, so the second entry stops at the check above. An optional that
    // holds an empty reference passes that check and returns the object to the scene's root.
    Owner()->SetParent(*std::exchange(preConnectParent, std::nullopt));
    ApplyRigidbodyConfiguration();
    // The lerper still held the body that was destroyed on connecting.
    lerper->SetRigidBody(Rigidbody());
    DisconnectFromParent();
}

void DecorationObject::OnDisconnectedFromParent(Ref<PlacementObject>) {
    // Goes first, as it may create the very body that is looked up and set free below.
    DisconnectByParenting();
    ReleaseJoint();
    IsAttached = false;
    SetCollidersEnabled(true);
    // Its own body only: with none, the lookup would find that of whatever it lies under.
    const Ref<Engine::Rigidbody> body = Rigidbody();
    if (!body || body->Owner() != Owner()) return;
    const Ref<PhysicsConfig> preset = overridePhysics ? overridePhysics : decorationConfig->physicsConfig;
    if (decorationConfig->constrainOnConnect && preset) body->constraints = preset->Constraints();
    body->isKinematic = false;
}

void DecorationObject::OnAttachmentJointBreak() {
    if (!Parent() || !Parent()->Rigidbody()) return;
    // Needs Parent(), so it must run before the disconnection. The disconnection then releases the
    // joint through OnDisconnectedFromParent.
    AllowStickingToParent();
    DisconnectFromParent();
}

void DecorationObject::ReleaseJoint() {
    if (!activeJoint) return;
    // Unsubscribed first, so that destroying the joint cannot reach OnAttachmentJointBreak.
    jointBreak.Reset();
    Destroy(std::exchange(activeJoint, nullptr));
}

void DecorationObject::AllowStickingToParent() {
    const Ref<StickyPhysicsService> sticky = Svc::StickyPhysics();
    if (sticky && Parent() && Parent()->Rigidbody())
        sticky->IgnoreStickiness(Rigidbody(), Parent()->Rigidbody(), false);
}

bool DecorationObject::HasValidJoint() const {
    // Both are checked because RemovePhysics destroys the joint but leaves `activeJoint` set.
    return activeJoint && activeJoint->Joint();
}

Vector3 DecorationObject::CurrentAttachmentPosition() const {
    // The anchor is local to the joint's object and is turned into a world position.
    return activeJoint->Owner()->TransformPoint(activeJoint->Joint()->Anchor());
}

void DecorationObject::OnCollisionEnter(const Collision& collision) {
    if (IsAttached || collision.collider->Owner() == Owner() || !decorationConfig) return;
    if (LengthSquared(collision.relativeVelocity) <= IMPACT_SOUND_VELOCITY_THRESHOLD_SQR) return;
    decorationConfig->impactSound.Play(Owner(), this);
    // Follows Play, which was given this object as its modifier listener. A hit at 0.5 passes the
    // threshold, as 0.25 exceeds 0.01, and sends 0.5 as the velocity.
    OnSetModifier.Dispatch(AudioPlayableModifier::Velocity(), Length(collision.relativeVelocity));
}

void DecorationObject::OnReturnToPool() {
    if (stickyBehaviour) {
        // New connections are stopped before the old ones are destroyed, so that none can form in
        // between.
        stickyBehaviour->SetEnableNewConnectionCreation(false);
        stickyBehaviour->DestroyConnections();
        if (const Ref<StickyPhysicsService> sticky = Svc::StickyPhysics()) sticky->RemoveConnections(stickyBehaviour);
    }
    DisconnectFromParent();
    DisconnectChildren(false);
    TryUndoTemporaryScale(true);
    // Must come after DisconnectFromParent: an item connected by parenting has no body until that
    // gives it a new one. Clearing the speeds keeps it from moving off when it is used again.
    Rigidbody()->SetVelocity({});
    Rigidbody()->SetAngularVelocity({});
}

void DecorationObject::OnSpawnedFromPool() {
    // Lifts the stop that OnReturnToPool put on new sticky connections.
    if (const auto sticky = GetComponentInParent<StickyBehaviour>()) sticky->SetEnableNewConnectionCreation(true);
}

}
