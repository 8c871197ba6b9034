/*
 * Carries a stacked layer through its drop. A good drop is animated down onto the surface below
 * and then jointed to the body it landed on; a bad one is left to physics, pushed away in the
 * direction it missed by and stopped at the table or the stop collider. dropQuality ties these
 * together: the drop coroutines set it, and the collision and fixed-update callbacks act only on a
 * bad layer. Initialize must come first, since nearly everything here uses the components it looks
 * up.
 */
#include "game/minigames/building/stacking/StackingLayer.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/minigames/core/physics/JointConfig.h"
#include "game/minigames/core/physics/PhysicsBody.h"

namespace Corvane::Project {

Ref<StackingLayer> StackingLayer::Of(const IStackableObject& stackable) {
    const Ref<SceneObject> object = stackable.GetSceneObject();
    const Ref<StackingLayer> layer = object->GetComponent<StackingLayer>();
    return layer ? layer : object->AddComponent<StackingLayer>();
}

void StackingLayer::Initialize(Ref<IStackingCakesConfig> config, const StackingLayerConfig& setting) {
    stackableObject = GetComponent<IStackableObject>();
    physicsBody = GetComponent<PhysicsBody>();
    butterCreamLayer = GetComponentInChildren<StackingButterCreamLayer>();
    if (butterCreamLayer) {
        butterCreamLayer->Initialize(config);
        butterCreamLayer->DisableCollider();
    }
    dropQuality = DropQuality::None;
    stackingGameConfig = config;
    layerConfig = setting;
    gridSize = config->ButterCreamResolution();
}

void StackingLayer::SetIgnoredCollider(const Ref<Collider>& collider) {
    physicsBody->IgnoreCollision(collider, true);
}

// The tabletop must not be empty, as its bounds give the height for the splat. The sphere is added
// last, after the layer was told to ignore the tabletop, and is the part that still touches it.
void StackingLayer::SetBadLayerSplatReferences(Ref<Collider> tabletop, Ref<Collider> stop, Ref<SceneObject> splat) {
    SetIgnoredCollider(tabletop);
    tabletopCollider = tabletop;
    stopCollider = std::move(stop);
    counterTopHeight = tabletop->WorldBounds().Max().y;
    splatParticleObject = std::move(splat);
    SetupCenterSphereCollider();
}

void StackingLayer::SetupCenterSphereCollider() {
    const auto bounds = GetLayerBounds();
    if (!bounds) return;
    const Ref<SphereCollider> sphere = Owner()->AddComponent<SphereCollider>();
    sphere->radius = 0.01f;
    sphere->center = bounds->center - Owner()->Position();
}

// Disabled colliders don't count, so the result is empty while all of them are off. The first box
// starts the bounds; growing them from a default box would pull in the world origin.
std::optional<Bounds> StackingLayer::GetLayerBounds() const {
    std::optional<Bounds> bounds;
    for (const auto& collider : GetComponentsInChildren<Collider>()) {
        if (!collider->Enabled()) continue;
        if (!bounds) bounds = collider->WorldBounds();
        bounds->Encapsulate(collider->WorldBounds());
    }
    return bounds;
}

// Empty for a layer that isn't raycast targeted. Otherwise the reference mesh is copied to a child
// object and scaled by the fill: with a minimum of 0.6, a maximum of 1 and half the buttercream,
// the scale is 0.8. Later buttercream doesn't change it.
Ref<MeshCollider> StackingLayer::GetRaycastDropTargetingCollider() {
    if (!RaycastDropTargeted() || raycastDropTargetCollider) return raycastDropTargetCollider;
    const Ref<MeshCollider> reference = stackableObject->RaycastDropTargetReferenceCollider();
    const Ref<SceneObject> target = SceneObject::Create("RaycastDropTargetCollider", reference->Owner());
    target->SetLocalScale(Vector3(Lerp(stackableObject->MinDropTargetPercentage(),
                                       stackableObject->MaxDropTargetPercentage(), FillPercentage())));
    return raycastDropTargetCollider = target->AddComponent<MeshCollider>([&](MeshCollider& collider) {
        collider.mesh = reference->mesh;
        collider.convex = true;
    });
}

// Unlike the raycast collider, this follows the fill at each call: from 0.2 to 0.6, a half-filled
// layer gives 0.4.
float StackingLayer::TargetAreaRadius() const {
    return Lerp(stackableObject->MinDropTargetRadius(), stackableObject->MaxDropTargetRadius(), FillPercentage());
}

bool StackingLayer::ShouldContributeToCamera() const {
    return IsDropped() && Time::Now() - dropTime > TIME_UNTIL_AFFECT_CAMERA;
}

Ref<Rigidbody> StackingLayer::Rigidbody() const {
    return physicsBody->Rigidbody();
}

Steps StackingLayer::GoodDropEnumerator(Ref<Engine::Rigidbody> attachedRigidbody, Vector3 offset) {
    physicsBody->EnablePhysics();
    // Gravity stays off until the joint exists, so that the animation alone moves the layer.
    Rigidbody()->useGravity = false;
    const auto hit = Rigidbody()->SweepTest(Axis::Down);
    float targetY = hit ? hit->point.y : 0;
    // Corrects for the pivot being above the bottom. With a hit at 1, a bottom at 1.8 and the
    // layer at 2, the target is 1.2, which puts the bottom at 1. Without a hit the surface is
    // taken to be at 0.
    if (const auto bounds = GetLayerBounds()) targetY -= bounds->Min().y - Owner()->Position().y;
    // Must follow the sweep and the bounds, which both need enabled colliders.
    physicsBody->EnableColliders(false);
    dropQuality = DropQuality::Good;

    goodDropSequence = layerConfig.animationConfig->GetGoodDropSequence(
        Owner(), targetY,
        {this, [this, attachedRigidbody, offset] { GoodDropPhysicsOperations(attachedRigidbody, offset); }});
    layerConfig.cakeGoodCollisionSound.Play(Owner());
    co_yield WaitForSeconds(layerConfig.animationConfig->Duration() + (useFastStacking ? POST_GOOD_DROP_DELAY : 0));
    dropTime = Time::Now();
}

void StackingLayer::GoodDropPhysicsOperations(Ref<Engine::Rigidbody> attachedRigidbody, Vector3 offset) {
    const Vector3 position = Owner()->Position();
    SpawnDropParticles(position);
    const Ref<ConfigurableJoint> joint =
        layerConfig.physicsConfig->GetJointConfig()->CreateJoint(Rigidbody(), attachedRigidbody)->Joint();
    // Both anchors are the same world point, each in the space of its own body, so the joint
    // starts out unstretched.
    joint->SetAnchor(Rigidbody()->Owner()->InverseTransformPoint(position));
    joint->SetConnectedAnchor(attachedRigidbody->Owner()->InverseTransformPoint(position));
    physicsBody->EnableColliders(true);
    // That one is only for the finger. Left on, the next layer would land on it.
    if (butterCreamLayer) butterCreamLayer->DisableCollider();
    Rigidbody()->useGravity = true;
    Rigidbody()->AddForce(layerConfig.physicsConfig->GetOnConnectForce(offset));
}

void StackingLayer::SpawnDropParticles(Vector3 position) const {
    if (butterCreamLayer && butterCreamLayer->DropParticleTemplate())
        Instantiate(butterCreamLayer->DropParticleTemplate().Get(), position, Quaternion());
}

Steps StackingLayer::BadDropEnumerator(Vector3 offset) {
    // Set before physics starts, as OnCollisionEnter ignores a layer that isn't marked bad.
    dropQuality = DropQuality::Bad;
    physicsBody->EnablePhysics();
    Rigidbody()->AddForce(Axis::Down * BAD_STACK_DROP_FORCE);
    disposeVector = {offset.x, 0, offset.z};
    layerConfig.cakeBadCollisionSound.Play(Owner());
    // A fixed wait of 1 second, or 0.5 when stacking fast. It doesn't check that the layer has
    // come to rest.
    co_yield WaitForSeconds(useFastStacking ? BAD_DROP_DURATION / 2 : BAD_DROP_DURATION);
    dropTime = Time::Now();
}

void StackingLayer::OnCollisionEnter(const Collision& collision) {
    if (dropQuality != DropQuality::Bad || !physicsBody->IsPhysicsEnabled()) return;
    const bool hasFallen = collision.collider == stopCollider || collision.collider == tabletopCollider;
    if (hasFallen) {
        // With physics off, the check at the top turns away later contacts and OnFixedUpdate stops
        // the tumbling.
        physicsBody->DisablePhysics();
        physicsBody->EnableColliders(false);
    }
    if (hasFallen && splatParticleObject) {
        Instantiate(splatParticleObject, Vector3(Owner()->Position().x, counterTopHeight, Owner()->Position().z),
                    Quaternion());
        layerConfig.tableCollisionSound.Play(Owner());
    }
    // Only the first contact spawns particles, but each one that isn't the table or the stop
    // pushes the layer again.
    if (!std::exchange(hasCollided, true)) SpawnDropParticles(collision.contacts[0].point);
    if (hasFallen) return;
    Rigidbody()->AddForce(disposeVector * DISPOSE_FORCE);
    Tumble();
}

void StackingLayer::OnFixedUpdate() {
    if (dropQuality == DropQuality::Bad && hasCollided && physicsBody->IsPhysicsEnabled()) Tumble();
}

// Turning the miss by 90 degrees about the vertical gives the axis to roll around, so the layer
// tips the way it is pushed. A miss of 0.3 along x gives a torque of 3 about z.
void StackingLayer::Tumble() const {
    Rigidbody()->AddTorque(AngleAxis(90, Axis::Up) * disposeVector * DISPOSE_TORQUE);
}

}
