/*
 * Forwards the public body interface to a BodyState, which holds the pose, velocities and
 * accumulated accelerations that the simulation works on. Most calls go through Synced(), so that
 * changes made to the object or the settings are taken in before the state is read or written.
 * Setters first refuse values that are not finite, then change the state and wake the body where
 * the change would otherwise go unnoticed. The state enters the physics world when the component
 * is enabled and leaves it when disabled, but exists for as long as the component does.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Reflection.h"
#include "engine/physics/private/Casts.h"
#include "engine/physics/private/World.h"

namespace Corvane::Engine {
namespace {

bool IsImmediate(ForceMode mode) {
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

bool UsesMass(ForceMode mode) {
    return mode == ForceMode::Force || mode == ForceMode::Impulse;
}

}

void RigidbodySettings::Reflect(TypeBuilder<RigidbodySettings>& type) {
    using Self = RigidbodySettings;
    type.Field("mass", &Self::mass).Field("drag", &Self::drag).Field("angularDrag", &Self::angularDrag);
    type.Field("useGravity", &Self::useGravity).Field("isKinematic", &Self::isKinematic);
    type.Field("interpolation", &Self::interpolation).Field("collisionDetectionMode", &Self::collisionDetectionMode);
    type.Field("constraints", &Self::constraints).Field("maxAngularVelocity", &Self::maxAngularVelocity);
    type.Field("detectCollisions", &Self::detectCollisions).Field("centerOfMass", &Self::centerOfMass);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    type.Base<Component>().Base<RigidbodySettings>();
}

Rigidbody::Rigidbody() : state(std::make_unique<BodyState>(*this)) {}

// Defined here because destroying the unique_ptr needs the complete BodyState, which the header
// merely declares.
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Add(*state);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Get().Remove(*state);
}

BodyState& Rigidbody::Synced() const {
    state->Sync();
    return *state;
}

bool Rigidbody::Accepts(bool isFinite) const {
    if (!isFinite) Log::Error("{} was given a value that is not finite", Describe());
    return isFinite;
}

Vector3 Rigidbody::Position() const {
    return Synced().pose.position;
}

Quaternion Rigidbody::Rotation() const {
    return Synced().pose.rotation;
}

void Rigidbody::SetPosition(Vector3 position) {
    // Rotation() syncs the state before the teleport, so the half of the pose that is kept is the
    // current one.
    if (Accepts(IsFinite(position))) state->Teleport({position, Rotation()});
}

void Rigidbody::SetRotation(Quaternion rotation) {
    if (Accepts(IsFinite(rotation))) state->Teleport({Position(), Normalized(rotation)});
}

void Rigidbody::MovePosition(Vector3 position) {
    if (!isKinematic) return SetPosition(position);
    // Sets a target instead of the pose; the next step covers the way there, which gives the body
    // a velocity that can carry others.
    if (Accepts(IsFinite(position))) Synced().targetPosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!isKinematic) return SetRotation(rotation);
    if (Accepts(IsFinite(rotation))) Synced().targetRotation = Normalized(rotation);
}

Vector3 Rigidbody::Velocity() const {
    return Synced().velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!Accepts(IsFinite(velocity)) || isKinematic) return;
    // Wakes the body just when the value differs, so code that sets the same velocity in every
    // frame doesn't keep it from sleeping.
    if (std::exchange(Synced().velocity, velocity) != velocity) WakeUp();
}

Vector3 Rigidbody::AngularVelocity() const {
    return Synced().spin;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!Accepts(IsFinite(velocity)) || isKinematic) return;
    if (std::exchange(Synced().spin, velocity) != velocity) WakeUp();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    // Without an explicit centre the colliders decide it, so syncing this body alone would not be
    // enough.
    PhysicsWorld::Get().SyncAll();
    return Synced().pose * state->localCenter;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // A zero force returns early and so does not wake a sleeping body.
    if (!Accepts(IsFinite(force)) || isKinematic || force == Vector3(0)) return;
    // Immediate modes change the velocity now, the others add to an acceleration for the next
    // step. A force of 6 on a mass of 2 adds 3 to either; the modes that ignore mass add the 6
    // itself.
    BodyState& body = Synced();
    (IsImmediate(mode) ? body.velocity : body.acceleration) += UsesMass(mode) ? force / body.Mass() : force;
    WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!Accepts(IsFinite(torque)) || isKinematic || torque == Vector3(0)) return;
    PhysicsWorld::Get().SyncAll();
    BodyState& body = Synced();
    (IsImmediate(mode) ? body.spin : body.angularAcceleration) +=
        UsesMass(mode) ? body.WorldInverseInertia() * torque : torque;
    WakeUp();
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (!Accepts(IsFinite(force) && IsFinite(position))) return;
    // Modes that ignore mass are turned into their counterparts that use it, so that one force
    // yields both the push and the torque. An acceleration of 3 on a mass of 2 becomes a force of
    // 6, which AddForce divides back to 3.
    if (!UsesMass(mode)) force *= Synced().Mass();
    mode = IsImmediate(mode) ? ForceMode::Impulse : ForceMode::Force;
    AddForce(force, mode);
    // The lever arm starts at the centre of mass: 6 upwards, applied 1 to the right of it, gives a
    // torque of 6 about the z axis. A force through the centre gives none.
    AddTorque(Cross(position - WorldCenterOfMass(), force), mode);
}

bool Rigidbody::IsSleeping() const {
    return Synced().IsResting();
}

void Rigidbody::Sleep() {
    PhysicsWorld::Get().SyncAll();
    state->FallAsleep();
}

void Rigidbody::WakeUp() {
    state->Wake();
}

std::optional<RaycastHit> Rigidbody::SweepTest(Vector3 direction, float maxDistance) const {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncAll();
    direction = Normalized(direction);
    std::optional<RaycastHit> nearest;
    for (const ColliderState* own : world.Colliders()) {
        // CastConvex can move convex shapes alone, so a triangle mesh of the body's own takes no
        // part.
        if (own->body != state.get() || own->collider.isTrigger || !own->shape.IsConvex()) continue;
        for (const ColliderState* other : world.Colliders()) {
            if (other->body == state.get() || other->collider.isTrigger || !other->IsTangible()) continue;
            // The best hit so far limits the later casts: after a hit at 5, a collider 8 away is
            // turned down.
            const float reach = nearest ? nearest->distance : maxDistance;
            if (const auto hit = CastConvex(own->Placed(), direction, reach, *other)) nearest = hit;
        }
    }
    return nearest;
}

}
