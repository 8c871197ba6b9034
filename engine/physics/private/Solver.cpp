/*
 * Moves bodies through one time step in four substeps, so that joints hold and contacts don't sink
 * in. Step copies the bodies into solver bodies, makes the contacts once, and in each substep
 * applies forces, rebuilds the joint rows, starts from the last impulses, solves, moves the bodies
 * and solves again without corrections. Rows work on the velocities of shared solver bodies, so
 * each one sees what those before it have done. Bounces come after the last substep, and then the
 * results go back to the bodies, the joints and the manifolds.
 */
#include "engine/physics/private/Solver.h"

namespace Corvane::Engine {
namespace {

constexpr int Substeps = 4;
constexpr float FastestSpeed = 200;
/// Slower impacts don't bounce, so that things come to rest.
constexpr float SlowestBounce = 0.5f;

SolverRow RowAt(SolverBody& a, SolverBody& b, Vector3 point, Vector3 direction) {
    return {a, b, direction, Cross(point - a.position, direction), Cross(point - b.position, direction)};
}

/// The force and the torque that the joint carried in the last substep, times its length.
Vector2 Load(const JointState& joint) {
    std::array<Vector3, 2> sums;
    // Lower limit, upper limit and drive push along the same axis, so they are added with their
    // signs before the length is taken. The first three axes slide and the last three turn.
    for (int axis = 0; axis < 6; ++axis) {
        const auto& [lower, upper, drive] = joint.impulses[axis];
        sums[axis / 3][axis % 3] = lower + upper + drive;
    }
    return {Length(sums[0]), Length(sums[1])};
}

}

SolverRow::SolverRow(SolverBody& a, SolverBody& b, Vector3 direction, Vector3 leverA, Vector3 leverB, float scaleA,
                     float scaleB)
    : a(&a), b(&b), direction(direction), leverA(leverA), leverB(leverB), moveA(a.inverseMass * direction * scaleA),
      turnA(a.inverseInertia * leverA * scaleA), moveB(b.inverseMass * direction * scaleB),
      turnB(b.inverseInertia * leverB * scaleB) {
    // How much an impulse of 1 changes the row's speed; the mass is its inverse. For inverse
    // masses of 1 and 0.5 without levers it is 1.5, so the mass is 0.67. A mass of zero switches
    // the row off.
    const float response = Dot(direction, moveA + moveB) + Dot(leverA, turnA) + Dot(leverB, turnB);
    // Along an axis that is frozen, rounding leaves a trace of a response, which would ask for enormous impulses.
    const auto trace = [](const glm::mat3& m) { return m[0][0] + m[1][1] + m[2][2]; };
    const float utmost = Dot(Vector3(LengthSquared(direction)), a.inverseMass + b.inverseMass) +
                         LengthSquared(leverA) * trace(a.inverseInertia) +
                         LengthSquared(leverB) * trace(b.inverseInertia);
    mass = response > 1e-5f * utmost && response > 1e-12f ? 1 / response : 0;
}

Softness Softness::Stiff(float hertz, float dampingRatio, float substep) {
    const float frequency = 2 * Pi * hertz;
    const float damping = 2 * dampingRatio + substep * frequency;
    // The rate turns an error into a speed. The leak is the share of an impulse that is given up
    // in each pass, which makes a row yield instead of fighting over the last bit of error.
    return {frequency / damping, 1 / (1 + substep * frequency * damping)};
}

void Solver::Step(std::span<BodyState* const> bodies, std::span<ColliderPair* const> pairs,
                  std::span<JointState* const> joints, const PhysicsSettings& settings, float duration) {
    substep = duration / Substeps;
    // Half as stiff again, and a pile of nine layers never stops ringing.
    contactSoftness = Softness::Stiff(0.2f / substep, 5, substep);
    // An extra entry goes in front, so a body's index is one less than its place. All bodies must
    // be in before the first contact is made, because rows keep pointers to them that growing the
    // vector would break.
    solverBodies.assign(1, {});
    for (BodyState* state : bodies) {
        state->index = int(solverBodies.size()) - 1;
        state->simulating = true;
        SolverBody& body = solverBodies.emplace_back(
            SolverBody{state->simulated * state->localCenter, state->simulated.rotation, state->velocity, state->spin});
        if (!state->IsDynamic()) continue;
        // The inverse mass has a part for each world axis, and a frozen axis can't be pushed.
        body.inverseMass = state->FreeAxes(RigidbodyConstraints::FreezePositionX) / state->Mass();
        body.inverseInertia = state->WorldInverseInertia();
    }
    contacts.clear();
    // This comes before any acceleration, so the speed of approach is that of the start of the
    // step, without its gravity.
    for (ColliderPair* pair : pairs) AddContacts(*pair);
    thread_local std::vector<Vector2> loads;
    loads.assign(joints.size(), {});

    const int iterations = Clamp(settings.solverIterations, 1, 64);
    for (int step = 0; step < Substeps; ++step) {
        for (const BodyState* state : bodies) Accelerate(*state, settings.gravity);
        // Joint rows are made anew because their axes move with the bodies. Contact rows last for
        // the whole step, and only their gaps are followed.
        jointRows.clear();
        for (JointState* joint : joints)
            AddJointRows(*joint, BodyOf(joint->own), BodyOf(joint->connected), substep, jointRows);
        // Starting from the last impulses lets a few passes suffice for a load that hardly
        // changes. The bodies haven't felt these impulses in this substep yet, so they are pushed
        // in full.
        for (const JointRow& joint : jointRows) joint.row.Push(*joint.impulse);
        for (const Contact& contact : contacts) {
            contact.normal.Push(contact.impulse);
            for (int i = 0; i < 2; ++i) contact.tangents[i].Push(contact.frictionImpulse[i]);
        }

        // Joints are few, and chains of them need more passes than contacts do.
        for (int pass = 0; pass < iterations * 2; ++pass) {
            SolveJoints(true);
            // With 6 iterations there are 12 passes, and contacts are solved in passes 2, 5, 8 and
            // 11. Counting from the end puts contacts into the last pass for any number, so joints
            // don't have the final say over them.
            if ((iterations * 2 - pass) % 3 == 1) SolveContacts(true, settings.maxDepenetrationVelocity);
        }
        for (SolverBody& body : solverBodies) {
            body.position += body.velocity * substep;
            body.travel += body.velocity * substep;
            body.turn += body.spin * substep;
            // Adds half the spin times the rotation, the change of a quaternion over a short time.
            // The sum is slightly too long, so it is normalized.
            body.rotation = Normalized(body.rotation + Quaternion(0, body.spin * (substep / 2)) * body.rotation);
        }
        // The bodies have now moved, so the extra speed that closed errors has done its work.
        // Solving again without it keeps it from staying behind as real motion.
        for (int pass = 0; pass < iterations; ++pass) SolveJoints(false);
        SolveContacts(false, 0);

        for (Contact& contact : contacts) contact.totalImpulse += contact.impulse;
        // Over the substeps this adds up to the mean force: four impulses of 0.5 in a step of 0.02
        // make 100.
        for (size_t i = 0; i < joints.size(); ++i) loads[i] += Load(*joints[i]) / duration;
    }
    // Bounces still change the solver bodies, so this must come before their velocities are copied
    // back.
    FinishContacts();

    for (size_t i = 0; i < joints.size(); ++i) {
        joints[i]->broken = loads[i].x > joints[i]->settings.breakForce || loads[i].y > joints[i]->settings.breakTorque;
    }
    for (BodyState* state : bodies) {
        const SolverBody& body = BodyOf(state);
        state->simulating = false;
        if (!state->IsDynamic()) continue;
        // If the numbers have blown up, the body stops and keeps the pose it had before the step.
        const bool sane = IsFinite(body.position + body.velocity + body.spin) && IsFinite(body.rotation);
        state->velocity = sane ? body.velocity : Vector3();
        state->spin = sane ? body.spin : Vector3();
        if (sane) state->simulated = {body.position - body.rotation * state->localCenter, body.rotation};
    }
}

void Solver::AddContacts(ColliderPair& pair) {
    const ColliderState &first = ColliderState::Of(*pair.first), &second = ColliderState::Of(*pair.second);
    const Pose firstPose = first.SimulatedPose(), secondPose = second.SimulatedPose();
    SolverBody &a = BodyOf(first.body), &b = BodyOf(second.body);
    // A collider without a material counts as having a default one: frictions of 0.6 and 0.2 give
    // 0.4.
    const auto average = [&](float PhysicsMaterial::* property) {
        static const PhysicsMaterial plain;
        const auto of = [&](const Ref<Collider>& collider) {
            return (collider->material ? *collider->material : plain).*property;
        };
        return std::max(0.0f, (of(pair.first) + of(pair.second)) / 2);
    };
    const float friction = average(&PhysicsMaterial::friction), bounciness = average(&PhysicsMaterial::bounciness);
    pair.relativeVelocity = b.velocity - a.velocity;

    for (ManifoldPoint& point : pair.manifold.points) {
        const Vector3 onFirst = firstPose * point.onFirst, onSecond = secondPose * point.onSecond;
        // Both levers reach to the middle of the gap or overlap, so neither shape is favored.
        const Vector3 normal = secondPose.rotation * point.normal, middle = (onFirst + onSecond) / 2.0f;
        // The tangents may differ from those of the last step, so friction is kept as a vector and
        // split along the new ones.
        const Vector3 across = Perpendicular(normal), along = Cross(normal, across);
        Contact& contact = contacts.emplace_back(Contact{
            .normal = RowAt(a, b, middle, normal),
            .tangents = {RowAt(a, b, middle, across), RowAt(a, b, middle, along)},
            .separation = Dot(onFirst - onSecond, normal),
            .friction = friction,
            .bounciness = bounciness,
            .impulse = point.normalImpulse,
            .frictionImpulse = {Dot(point.frictionImpulse, across), Dot(point.frictionImpulse, along)},
            .point = &point,
            .pair = &pair,
        });
        // The normal points towards the first body, so the row's speed is negative while they
        // close in. The contact also keeps a pointer to its manifold point, which must stay in
        // place until FinishContacts.
        contact.approach = -contact.normal.Speed();
    }
}

void Solver::Accelerate(const BodyState& state, Vector3 gravity) {
    if (!state.IsDynamic()) return;
    const RigidbodySettings& settings = state.settings;
    SolverBody& body = BodyOf(&state);
    body.velocity += (state.acceleration + (settings.useGravity ? gravity : Vector3())) * substep;
    // Drag can at most stop a body: 2 over a substep of 0.005 leaves 99% of the velocity, and a
    // huge value leaves zero instead of reversing it.
    body.velocity *= state.FreeAxes(RigidbodyConstraints::FreezePositionX) * Clamp01(1 - settings.drag * substep);
    body.velocity = ClampLength(body.velocity, FastestSpeed);

    body.spin = (body.spin + state.angularAcceleration * substep) * Clamp01(1 - settings.angularDrag * substep);
    if (const Vector3 free = state.FreeAxes(RigidbodyConstraints::FreezeRotationX); free != Vector3(1)) {
        // Rotation is frozen about the body's own axes, unlike position, so the spin is turned
        // into its space and back.
        body.spin = body.rotation * (Inverse(body.rotation) * body.spin * free);
    }
    body.spin = ClampLength(body.spin, settings.maxAngularVelocity);
}

void Solver::SolveJoints(bool correctErrors) {
    for (const JointRow& joint : jointRows) {
        // The goal and the leak are what make a spring soft; solved without them it would act like
        // a rigid joint.
        if (joint.isSpring && !correctErrors) continue;
        const float leak = correctErrors ? joint.leak : 0, goal = correctErrors ? joint.goal : joint.relaxedGoal;
        // The limits apply to the whole impulse, not to the change, so a later pass can take back
        // what an earlier one gave too much. Only the difference is pushed.
        const float wanted = (*joint.impulse + joint.row.mass * (goal - joint.row.Speed())) * (1 - leak);
        const float allowed = Clamp(wanted, joint.minImpulse, joint.maxImpulse);
        joint.row.Push(allowed - std::exchange(*joint.impulse, allowed));
    }
}

void Solver::SolveContacts(bool correctErrors, float maxPushSpeed) {
    for (Contact& contact : contacts) {
        const SolverRow& row = contact.normal;
        // The separation found at the start is carried along with the bodies' motion since then,
        // which spares finding the contacts again in each substep.
        const float gap = contact.separation + Dot(row.direction, row.a->travel - row.b->travel) +
                          Dot(row.leverA, row.a->turn) - Dot(row.leverB, row.b->turn);
        // Across a gap they may approach just fast enough to close it.
        const float goal = gap > 0 ? -gap / substep : std::min(-gap * contactSoftness.rate, maxPushSpeed);
        const float leak = gap <= 0 && correctErrors ? contactSoftness.leak : 0;
        // Never below zero, as contacts push but don't pull.
        const float impulse = std::max((contact.impulse + row.mass * (goal - row.Speed())) * (1 - leak), 0.0f);
        // The old impulses are tested too, because one that has dropped to zero must still be
        // taken off the bodies.
        if (impulse == 0 && contact.impulse == 0 && contact.frictionImpulse == Vector2(0)) continue;
        row.Push(impulse - std::exchange(contact.impulse, impulse));

        Vector2 grip = contact.frictionImpulse;
        // Sharing the smaller mass makes friction act straight against the sliding. If one
        // direction can't move, each uses its own mass.
        const float mass = std::min(contact.tangents[0].mass, contact.tangents[1].mass);
        for (int i = 0; i < 2; ++i)
            grip[i] -= (mass > 0 ? mass : contact.tangents[i].mass) * contact.tangents[i].Speed();
        // Friction is limited by the push just found, so the normal comes first: with a friction
        // of 0.5 and an impulse of 4 the grip is at most 2 in any direction.
        grip = ClampLength(grip, contact.friction * impulse);
        for (int i = 0; i < 2; ++i) contact.tangents[i].Push(grip[i] - contact.frictionImpulse[i]);
        contact.frictionImpulse = grip;
    }
}

void Solver::FinishContacts() {
    for (const Contact& contact : contacts) {
        const SolverRow& row = contact.normal;
        float total = contact.totalImpulse;
        if (total > 0 && contact.bounciness > 0 && contact.approach > SlowestBounce) {
            // Only what is missing is added: at an approach of 4 and a bounciness of 0.5 they
            // should part at 2, and a pair that already parts faster gets nothing.
            const float rebound = std::max(row.mass * (contact.approach * contact.bounciness - row.Speed()), 0.0f);
            row.Push(rebound);
            total += rebound;
        }
        contact.pair->impulse += row.direction * total;
        // The rebound is left out, since it happens once and would be a wrong first guess for the
        // next step.
        contact.point->normalImpulse = contact.impulse;
        contact.point->frictionImpulse = contact.tangents[0].direction * contact.frictionImpulse.x +
                                         contact.tangents[1].direction * contact.frictionImpulse.y;
    }
    // An impact at the very end of a step is only partly stopped in it; report at least what stopping it takes.
    for (const Contact& contact : contacts) {
        const float needed = contact.totalImpulse > 0 ? contact.normal.mass * contact.approach : 0;
        // The larger value replaces the sum instead of adding to it, so several points of one
        // impact don't count it several times.
        if (!contact.pair->wasTouching && needed > Length(contact.pair->impulse)) {
            contact.pair->impulse = contact.normal.direction * needed;
        }
    }
}

}
