/*
 * Keeps the physics state of bodies, colliders and joints in step with their components and scene
 * objects. Each `Sync` compares the live settings and pose with the copy it took last, takes over
 * what differs and marks what follows from it: a body wakes, its mass goes stale, a collider
 * counts as changed. Bodies must be synced before their colliders, whose poses are built on the
 * body's, and `ComputeMass` needs both done. `Show` goes the other way and remembers what it
 * wrote, so that the next `Sync` doesn't take it for somebody's change.
 */
#include "engine/physics/private/States.h"

#include "engine/core/Log.h"

namespace Corvane::Engine {
namespace {

/// No body is easier to turn than a thing of this radius, which keeps specks stable on joints.
constexpr float SmallestGyration = 0.008f;
/// That of a body without solid colliders.
constexpr float DefaultGyration = 0.3f;

bool IsFinite(const Pose& pose) {
    return Engine::IsFinite(pose.position) && Engine::IsFinite(pose.rotation);
}

/// From the local poses alone, so that moving the whole body doesn't change it even by rounding.
Pose PoseBelow(const SceneObject& object, const SceneObject& top) {
    Pose pose;
    // A collider at x = 1 under an object at x = 3 with scale 2 comes to 3 + 1 × 2 = 5. The scale
    // of `top` is applied last, because body poses carry none.
    for (const SceneObject* at = &object; at && at != &top; at = at->Parent().Get()) {
        pose = {at->LocalPosition() + at->LocalRotation() * (pose.position * at->LocalScale()),
                at->LocalRotation() * pose.rotation};
    }
    return {pose.position * top.WorldScale(), pose.rotation};
}

}

void BodyState::Sync() {
    if (settings != rigidbody) {
        // A kinematic body's `simulated` may trail its `pose`, and its speed comes from being
        // moved. Neither may carry over when the kind changes.
        if (settings.isKinematic != rigidbody.isKinematic) {
            velocity = spin = {};
            simulated = previous = pose;
        }
        settings = rigidbody;
        massIsStale = true;
        Wake();
    }

    const SceneObject& object = *rigidbody.Owner();
    if (shown && shownVersion == object.PoseVersion()) return;
    shownVersion = object.PoseVersion();
    const Pose now{object.Position(), object.Rotation()};
    // The version is noted by now, so one bad pose is logged once. `mustShow` has the next step
    // put the object back at the last good pose.
    if (!IsFinite(now)) {
        Log::Error("{} was moved to a pose that is not finite", object.Describe());
        mustShow = true;
        return;
    }

    // Only what was really changed counts, since between steps the object may show a blend of two poses.
    Pose wanted = pose;
    // If the body is at x = 1 while its object shows a blend at 0.9, turning the object must not
    // pull the body back to 0.9.
    if (!shown || !Approximately(now.position, shown->position)) wanted.position = now.position;
    if (!shown || Angle(now.rotation, shown->rotation) > 1e-3f) wanted.rotation = now.rotation;
    if (shown && wanted == pose) return;
    // A dynamic body jumps there. A kinematic one keeps its old `simulated`, from which
    // `AimKinematic` works out the speed of the move.
    if (IsDynamic() || !shown) simulated = previous = atFrameStart = wanted;
    pose = wanted;
    shown = now;
    Wake();
}

// With all three poses equal there is no distance left to sweep or blend over, so the jump gives a
// kinematic body no speed.
void BodyState::Teleport(Pose to) {
    pose = simulated = previous = to;
    mustShow = true;
    Wake();
}

void BodyState::Show(const Pose& where) {
    SceneObject& object = *rigidbody.Owner();
    object.SetPose(where.position, where.rotation);
    // Read back rather than copied from `where`, since rounding in the object's own transform
    // would otherwise look like a change.
    shown = Pose{object.Position(), object.Rotation()};
    shownVersion = object.PoseVersion();
    mustShow = false;
}

Vector3 BodyState::FreeAxes(RigidbodyConstraints firstAxis) const {
    const auto free = [&](int axis) { return float((int(settings.constraints) & int(firstAxis) << axis) == 0); };
    return {free(0), free(1), free(2)};
}

glm::mat3 BodyState::WorldInverseInertia() const {
    const glm::mat3 axes = glm::mat3_cast(simulated.rotation);
    return axes * localInverseInertia * glm::transpose(axes);
}

void BodyState::ComputeMass(std::span<ColliderState* const> colliders) {
    // Each collider counts as its bounding box, or as the ball inside it. Moments are for a mass of 1.
    float volume = 0;
    Vector3 middle;
    glm::mat3 spread(0);
    for (const ColliderState* part : colliders) {
        if (part->body != this || part->collider.isTrigger || part->shape.IsEmpty()) continue;
        const Vector3 size = glm::max(part->shape.LocalBounds().size, Vector3(1e-3f));
        const Vector3 center = part->local * part->shape.LocalBounds().center;
        const glm::mat3 axes = glm::mat3_cast(part->local.rotation);
        // The mean square distance from the middle along an axis is size² / 12 in a box and size²
        // / 20 in a ball.
        const float weight = size.x * size.y * size.z, divisor = part->recipe.kind == ShapeKind::Sphere ? 20 : 12;
        for (int axis = 0; axis < 3; ++axis) {
            spread += glm::outerProduct(axes[axis], axes[axis]) * (weight * size[axis] * size[axis] / divisor);
        }
        spread += glm::outerProduct(center, center) * weight;
        middle += center * weight;
        volume += weight;
    }
    glm::mat3 inertia(DefaultGyration * DefaultGyration);
    if (volume > 0) {
        middle /= volume;
        // `spread` was summed about the body's origin; this shifts it to the centre of mass.
        spread = spread / volume - glm::outerProduct(middle, middle);
        // For a cube of side 1 each diagonal entry of `spread` is 1/12, which gives 3/12 - 1/12 =
        // 1/6, the moment of a cube of mass 1.
        inertia = glm::mat3(spread[0][0] + spread[1][1] + spread[2][2] + SmallestGyration * SmallestGyration) - spread;
    }
    localCenter = settings.centerOfMass && Engine::IsFinite(*settings.centerOfMass) ? *settings.centerOfMass : middle;

    // A frozen axis is taken out of the matrix before it is inverted, and stays out.
    const Vector3 free = FreeAxes(RigidbodyConstraints::FreezeRotationX);
    const glm::mat3 mask = glm::outerProduct(free, free);
    inertia = glm::matrixCompMult(inertia, mask);
    // A 1 on the diagonal of a frozen axis keeps the matrix invertible; the mask removes it again
    // afterwards.
    for (int axis = 0; axis < 3; ++axis) inertia[axis][axis] += 1 - free[axis];
    localInverseInertia = glm::matrixCompMult(glm::inverse(inertia), mask) / Mass();
    massIsStale = false;
}

void BodyState::FallAsleep() {
    asleep = true;
    // `WakeIslands` reads a shorter calm time as restless and would wake the body in the next
    // step.
    calmTime = TimeToSleep;
    restPose = previous = simulated;
    velocity = spin = {};
}

void ColliderState::Sync() {
    const SceneObject& object = *collider.Owner();
    ShapeRecipe wanted = collider.Recipe();
    // An empty `objectVersion` differs from every version, so resetting it forces the place to be
    // read again.
    const bool moved = std::exchange(objectVersion, object.PoseVersion()) != object.PoseVersion();
    bool differs = std::exchange(wasTrigger, collider.isTrigger) != collider.isTrigger;

    if (moved || wanted != recipe) {
        const Pose place =
            body ? PoseBelow(object, *body->rigidbody.Owner()) : Pose{object.Position(), object.Rotation()};
        const Vector3 scale = object.WorldScale();
        // A pose that is not finite leaves the collider as it was.
        const bool usable = IsFinite(place) && Engine::IsFinite(scale);
        if (usable && (wanted != recipe || !Approximately(scale, shape.scale))) {
            recipe = std::move(wanted);
            shape = CollisionShape(recipe, scale, collider);
            differs = true;
        }
        // `local` stays put while the difference is small, so rounding changes nothing, yet a slow
        // drift adds up until it counts.
        if (usable && !place.IsNear(local, 1e-5f, 1e-3f)) {
            local = place;
            differs = true;
        }
    }
    changed |= differs;
    if (differs && body) body->massIsStale = true;

    const Pose now = body ? body->pose * local : local;
    if (std::exchange(pose, now) != now || differs) bounds = pose.Around(shape.LocalBounds());
}

void ColliderState::SetIgnored(const Ref<Collider>& other, bool ignore) {
    std::erase_if(ignored, [&](const Ref<Collider>& entry) { return !entry || entry == other; });
    if (ignore) ignored.push_back(other);
}

bool JointState::Sync() {
    const auto live = [](const Ref<Rigidbody>& body) {
        return body && body->IsActiveAndEnabled() ? &BodyState::Of(*body) : nullptr;
    };
    own = live(joint.GetComponent<Rigidbody>());
    connected = live(joint.connectedBody);
    // A joint whose connected body was never set holds its own body to the world. One whose
    // connected body is gone or disabled holds nothing, rather than turning into that.
    if (broken || !own || own == connected || (joint.connectedBody.WasSet() && !connected)) return false;

    const Quaternion worldAxes = joint.configuredInWorldSpace ? axes : ownRest * axes;
    const Vector3 connectedScale = connected ? connected->rigidbody.Owner()->WorldScale() : Vector3(1);
    // Without `configuredInWorldSpace` the rest rotation cancels out here and leaves just `axes`.
    const Pose inOwn{joint.anchor * joint.Owner()->WorldScale(), Inverse(ownRest) * worldAxes};
    const Pose inConnected{joint.connectedAnchor * connectedScale, Inverse(connectedRest) * worldAxes};
    // An infinity or NaN in any of the three survives the sum, so one test covers them all.
    const Vector3 targets = joint.targetPosition + joint.targetVelocity + joint.targetAngularVelocity;
    if (!IsFinite(inOwn) || !IsFinite(inConnected) || !IsFinite(Pose{targets, joint.targetRotation})) {
        Log::Error("{} was given a value that is not finite, and lets go", joint.Describe());
        broken = true;
        return false;
    }

    // Mass scales and anchors that are rewritten in every step with much the same values must not keep the bodies
    // awake.
    settings.massScale = joint.massScale;
    settings.connectedMassScale = joint.connectedMassScale;
    if (settings != joint || !inOwn.IsNear(ownFrame, 1e-4f, 0.01f) ||
        !inConnected.IsNear(connectedFrame, 1e-4f, 0.01f)) {
        WakeBodies();
    }
    settings = joint;
    ownFrame = inOwn;
    connectedFrame = inConnected;
    return true;
}

void JointState::WakeBodies() const {
    // Looked up anew, because `own` and `connected` only hold for the step whose `Sync` set them.
    for (const Ref<Rigidbody>& body : {joint.GetComponent<Rigidbody>(), joint.connectedBody}) {
        if (body && !body->isKinematic) body->WakeUp();
    }
}

}
