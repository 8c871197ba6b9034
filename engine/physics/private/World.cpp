/*
 * Runs the physics world: it notes where bodies stand as a frame begins, moves them in fixed
 * steps, and afterwards shows them blended between two steps. A step first reads what changed in
 * the components, then aims the kinematic bodies, finds pairs, decides which groups sleep, and
 * hands the solver only what can move or push. Results go into each body's `pose`, from there to
 * the objects, and pairs are reported last. Sleeping is decided after aiming and pairing because
 * it depends on which kinematic bodies move and on who touches whom.
 */
#include "engine/physics/private/World.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"

namespace Corvane::Engine {
namespace {

/// A kinematic body whose object is moved faster than this was put there, not swept there.
constexpr float FastestKinematicSpeed = 30;
/// A body that has strayed further than this since it slowed down is not at rest.
constexpr float RestDistance = 0.002f, RestDegrees = 0.2f;

int Depth(const SceneObject& object) {
    return object.Parent() ? 1 + Depth(*object.Parent()) : 0;
}

}

PhysicsWorld& PhysicsWorld::Get() {
    return Singleton<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld() {
    FrameLoop::Add(Phase::Begin, {this, &PhysicsWorld::BeginFrame});
    FrameLoop::Add(Phase::PhysicsStep, {this, &PhysicsWorld::Step});
    FrameLoop::Add(Phase::AfterPhysics, {this, [this] { ShowBodies(Time::FixedStepFraction(), true); }});
}

void PhysicsWorld::Add(BodyState& body) {
    body.Sync();
    // A body that comes back after being disabled starts where its object is now, without sweeping
    // there from its old place.
    body.simulated = body.previous = body.atFrameStart = body.pose;
    body.massIsStale = true;
    body.Wake();
    bodies.push_back(&body);
    HierarchyChanged();
}

void PhysicsWorld::Add(ColliderState& collider) {
    // It keeps its id, so that switching it off and on between two steps ends none of its contacts.
    if (collider.id == 0) collider.id = ++lastId;
    collider.bodyVersion = -1;
    collider.body = nullptr;
    colliders.push_back(&collider);
}

void PhysicsWorld::Add(JointState& joint) {
    joints.push_back(&joint);
}

void PhysicsWorld::Remove(BodyState& body) {
    std::erase(bodies, &body);
    body.velocity = body.spin = {};
    // The body's state may go away after this, so no collider may keep pointing at it until its
    // next `Sync`.
    for (ColliderState* collider : colliders) {
        if (collider->body == &body) collider->body = nullptr;
    }
    // Bodies that were held by this one must not go on sleeping where nothing holds them any more.
    for (const JointState* joint : joints) {
        if (joint->joint.ConnectedBody() == &body.rigidbody) joint->WakeBodies();
    }
    HierarchyChanged();
}

void PhysicsWorld::Remove(ColliderState& collider) {
    std::erase(colliders, &collider);
    // This also wakes the body, as `SyncAll` does for each one whose mass it computes again.
    if (collider.body) collider.body->massIsStale = true;
    collider.body = nullptr;
    collider.bodyVersion = -1;
}

void PhysicsWorld::Remove(JointState& joint) {
    std::erase(joints, &joint);
    joint.WakeBodies();
}

void PhysicsWorld::Sync(ColliderState& collider) {
    // A disabled collider hears of no changes, so it looks its body up each time.
    if (std::exchange(collider.bodyVersion, hierarchyVersion) != hierarchyVersion ||
        !collider.collider.IsActiveAndEnabled()) {
        const Ref<Rigidbody> found = collider.collider.AttachedBody();
        BodyState* body = found && found->IsActiveAndEnabled() ? &BodyState::Of(*found) : nullptr;
        // Only enabled colliders count towards mass, so a disabled one that is merely being looked
        // at leaves both bodies alone.
        if (collider.body != body && collider.collider.IsActiveAndEnabled()) {
            if (collider.body) collider.body->massIsStale = true;
            if (body) body->massIsStale = true;
            collider.changed = true;
        }
        collider.body = body;
        // `local` is relative to the body, so with another body it has to be worked out again even
        // if the object never moved.
        collider.objectVersion.reset();
    }
    if (collider.body) collider.body->Sync();
    collider.Sync();
}

void PhysicsWorld::SyncAll() {
    for (BodyState* body : bodies) body->Sync();
    for (ColliderState* collider : colliders) Sync(*collider);
    // Masses come last because syncing the colliders is what finds changed shapes and places.
    for (BodyState* body : bodies) {
        if (!body->massIsStale) continue;
        body->ComputeMass(colliders);
        body->Wake();
    }
}

void PhysicsWorld::BeginFrame() {
    frameTime = Time::PreciseNow();
    frameDelta = Time::Delta();
    for (BodyState* body : bodies) {
        body->Sync();
        // Lets `AimKinematic` tell motion made before the frame's steps from motion made during
        // them.
        body->atFrameStart = body->pose;
    }
}

void PhysicsWorld::Step() {
    const float duration = Time::FixedDelta();
    // Tweens move things once a frame, and steps don't line up with frames. Following the frames' motion one frame late
    // lets each step take its fair share of it, where catching up at once would jolt whatever is being carried.
    const double reached = std::exchange(kinematicTime, Time::PreciseNow() - frameDelta);
    const double known = frameTime - frameDelta;
    // The share is of what is left, not of the whole. With `reached` at 1.00, `known` at 1.04 and
    // steps of 0.01, the shares are 1/4, 1/3, 1/2 and 1, which moves the body equally far each
    // time. With nothing left to follow it is 1.
    kinematicShare = known > reached ? Clamp01(float((kinematicTime - reached) / (known - reached))) : 1;

    const FrameSection section("physics world");
    SyncAll();
    holding.clear();
    jointedApart.clear();
    for (JointState* joint : joints) {
        if (!joint->Sync()) continue;
        holding.push_back(joint);
        // The lower pointer goes first, so two bodies give the same entry whichever of them owns
        // the joint.
        if (joint->connected && !joint->settings.enableCollision)
            jointedApart.push_back(std::minmax(joint->own, joint->connected));
    }
    std::ranges::sort(jointedApart);
    for (BodyState* body : bodies) {
        // Taken before the solver runs, as this is the pose from which `ShowBodies` blends.
        body->previous = body->simulated;
        if (!body->IsDynamic()) AimKinematic(*body, duration);
    }
    {
        const FrameSection pairing("contacts");
        FindPairs(duration);
    }
    WakeIslands();

    const auto isPushable = [](const BodyState* body) { return body && body->IsDynamic() && !body->IsResting(); };
    std::vector<BodyState*> moving;
    // Kinematic bodies go along even at rest, since they take part with their speeds; sleeping
    // dynamic ones stay out and keep their poses.
    std::ranges::copy_if(bodies, std::back_inserter(moving),
                         [&](const BodyState* body) { return !body->IsDynamic() || isPushable(body); });
    std::vector<ColliderPair*> pushing;
    for (auto& [ids, pair] : pairs) {
        if (!pair.current || pair.manifold.points.empty()) continue;
        if (isPushable(ColliderState::Of(*pair.first).body) || isPushable(ColliderState::Of(*pair.second).body))
            pushing.push_back(&pair);
    }
    std::erase_if(holding,
                  [&](const JointState* joint) { return !isPushable(joint->own) && !isPushable(joint->connected); });
    {
        const FrameSection solving("solver");
        solver.Step(moving, pushing, holding, settings, duration);
    }

    for (const JointState* joint : holding) ProjectJoint(*joint);
    for (BodyState* body : moving) {
        // Accelerations last for one step, so whatever is to push on must be applied again.
        body->acceleration = body->angularAcceleration = {};
        if (body->IsDynamic()) {
            body->pose = body->simulated;
            body->mustShow = true;
        } else {
            // `pose` is left alone: it is where the object was put, and `simulated` may still have
            // part of the way to go.
            body->simulated = body->arrival;
        }
        CountRest(*body, duration);
    }
    // Goes through all joints, because one that broke in its `Sync` never got into `holding`.
    for (const JointState* joint : joints) {
        if (joint->broken) Destroy(&joint->joint);
    }
    for (ColliderPair* pair : pushing) JudgeTouching(*pair);
    ShowBodies(1, false);
    ReportPairs();
}

void PhysicsWorld::AimKinematic(BodyState& body, float duration) const {
    // A reference, so the branches below that assign `simulated` change it too. The speeds then
    // come out as zero, and a body that was put somewhere doesn't fling what it touches.
    const Pose& from = body.simulated;
    // A target is reached in full within this step, with no limit on speed. A missing half is
    // filled in from `pose`.
    if (body.targetPosition || body.targetRotation) {
        body.arrival = {body.targetPosition.value_or(body.pose.position),
                        body.targetRotation.value_or(body.pose.rotation)};
        body.pose = body.arrival;
        body.targetPosition.reset();
        body.targetRotation.reset();
        body.mustShow = true;
    } else if (from.IsNear(body.pose, 1e-5f, 1e-3f)) {
        body.arrival = body.simulated = body.pose;
    } else {
        // What was moved during the steps themselves is in time with them already.
        const float share = body.pose == body.atFrameStart ? kinematicShare : 1;
        body.arrival = {Lerp(from.position, body.pose.position, share),
                        Slerp(from.rotation, body.pose.rotation, share)};
        // With steps of 0.02 s the limit is 30 × 0.02 = 0.6 units a step.
        if (Distance(body.arrival.position, from.position) > FastestKinematicSpeed * duration)
            body.arrival = body.simulated = body.pose;
    }
    // The speed is that of the centre of mass, which moves even when the body only turns about an
    // origin elsewhere.
    body.velocity = (body.arrival * body.localCenter - from * body.localCenter) / duration;
    body.spin =
        body.arrival == from ? Vector3() : RotationVector(body.arrival.rotation * Inverse(from.rotation)) / duration;
    if (body.arrival != from) body.Wake();
}

void PhysicsWorld::CountRest(BodyState& body, float duration) const {
    // A kinematic body rests, and stops waking others, from the step after it has stopped.
    if (!body.IsDynamic()) return void(body.asleep = true);
    // Per unit of mass, so heavy and light bodies fall asleep alike. A speed of 0.1 without spin
    // gives 0.005.
    const float energy = (LengthSquared(body.velocity) + 0.1f * LengthSquared(body.spin)) / 2;
    if (energy < settings.sleepThreshold && body.simulated.IsNear(body.restPose, RestDistance, RestDegrees)) {
        body.calmTime += duration;
    } else {
        body.calmTime = 0;
        // Distance is measured from where the calm began, so a body that creeps slowly enough to
        // pass the energy test still starts over once it has strayed.
        body.restPose = body.simulated;
    }
}

void PhysicsWorld::WakeIslands() {
    // Bodies that touch or are jointed sleep and wake together.
    std::vector<int> leaders(bodies.size());
    // Each body starts as its own leader. Linking points one leader at another, and `leaderOf`
    // shortens the chains as it follows them.
    for (size_t i = 0; i < bodies.size(); ++i) leaders[i] = bodies[i]->index = int(i);
    const auto leaderOf = [&](const BodyState* body) {
        int at = body->index;
        while (leaders[at] != at) at = leaders[at] = leaders[leaders[at]];
        return at;
    };
    const auto link = [&](BodyState* a, BodyState* b) {
        if (!a || !b) return;
        // Kinematic bodies join no group, or everything resting on one floor would have to sleep
        // and wake as one.
        if (a->IsDynamic() && b->IsDynamic()) leaders[leaderOf(a)] = leaderOf(b);
        // `Wake` sets the calm time to 0, which makes the whole group restless below.
        if (!a->IsDynamic() && !a->IsResting() && b->IsDynamic()) b->Wake();
        if (!b->IsDynamic() && !b->IsResting() && a->IsDynamic()) a->Wake();
    };
    for (const JointState* joint : holding) link(joint->own, joint->connected);
    for (const auto& [ids, pair] : pairs) {
        if (pair.current && !pair.manifold.points.empty())
            link(ColliderState::Of(*pair.first).body, ColliderState::Of(*pair.second).body);
    }

    std::vector<char> restless(bodies.size());
    // Has to wait until all links are made, since leaders change until then. One restless body is
    // enough to keep its group awake.
    for (const BodyState* body : bodies) restless[leaderOf(body)] |= body->calmTime < BodyState::TimeToSleep;
    for (BodyState* body : bodies) {
        if (!body->IsDynamic()) continue;
        // The calm time is kept, so a body woken by its neighbours can sleep again as soon as they
        // are calm.
        if (restless[leaderOf(body)])
            body->asleep = false;
        else if (!body->asleep)
            body->FallAsleep();
    }
}

void PhysicsWorld::ShowBodies(float fraction, bool betweenSteps) {
    // Parents go first, since moving one drags the objects below it.
    std::vector<std::pair<int, BodyState*>> ordered;
    for (BodyState* body : bodies) {
        // Changes made since the step must be read first, or showing the body would overwrite
        // them.
        if (betweenSteps) body->Sync();
        ordered.emplace_back(Depth(*body->rigidbody.Owner()), body);
    }
    std::ranges::stable_sort(ordered, {}, &std::pair<int, BodyState*>::first);

    for (const auto& [depth, body] : ordered) {
        const RigidbodyInterpolation mode = body->settings.interpolation;
        // Changes to the object itself were read before this loop, so a newer version means that a
        // parent shown earlier in it took the object along.
        const bool dragged = body->IsDynamic() && body->shownVersion != body->rigidbody.Owner()->PoseVersion();
        if (betweenSteps && body->IsDynamic() && mode != RigidbodyInterpolation::None && body->previous != body->pose) {
            // Extrapolating adds 1: from 0 to 1 at a fraction of 0.25, interpolation shows 0.25
            // and extrapolation 1.25. Only the object gets the blend, while `pose` stays as
            // solved.
            const float along = fraction + (mode == RigidbodyInterpolation::Extrapolate);
            body->Show({LerpUnclamped(body->previous.position, body->pose.position, along),
                        SlerpUnclamped(body->previous.rotation, body->pose.rotation, along)});
        } else if (dragged || (body->mustShow && !betweenSteps)) {
            body->Show(body->pose);
        }
    }
}

}
