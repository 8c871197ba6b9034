/*
 * Turns a joint into rows for the solver, one substep at a time, and can pull a joint's own body
 * back when the joint has drifted apart. Three sliding and three turning axes are handled alike: a
 * locked axis gets one hard row, while a free or limited one may get a drive and a limited one its
 * limits too. Each axis owns three impulses in the joint, for the lower limit or lock, the upper
 * limit and the drive. The rows point at these, so what the solver finds in one substep is the
 * starting guess of the next.
 */
#include "engine/physics/private/Solver.h"

namespace Corvane::Engine {
namespace {

/// A joint that starts far from its rest pose closes the distance no faster than this, in units or radians a second.
constexpr float FastestCorrection = 10;

/// Makes the equations of one axis, whose rows measure how fast its position grows.
struct AxisRows {
    std::vector<JointRow>& rows;
    std::array<float, 3>& impulses;
    float substep;
    /// The impulses of the last substep, of which only those that are used again carry over.
    std::array<float, 3> earlier = std::exchange(impulses, {});

    // The returned reference lasts only until the next row is added, as the vector may move. The
    // impulse pointer stays good, because it leads into the joint. A row without mass can't push,
    // so it starts from zero.
    JointRow& Add(const SolverRow& row, int slot) {
        impulses[slot] = row.mass > 0 ? earlier[slot] : 0;
        return rows.emplace_back(JointRow{.row = row, .impulse = &impulses[slot]});
    }

    JointRow& Hard(const SolverRow& row, int slot, float error) {
        // With these values the rate is 0.44 / substep and the leak 0.043, whatever the substep: a
        // row aims to close 44% of its error in each substep.
        const Softness softness = Softness::Stiff(0.5f / substep, 2, substep);
        JointRow& added = Add(row, slot);
        added.goal = Clamp(-error * softness.rate, -FastestCorrection, FastestCorrection);
        added.leak = softness.leak;
        return added;
    }

    JointRow& Spring(const SolverRow& row, int slot, float error, float spring, float damper, float targetSpeed) {
        spring = Clamp(spring, 0, 1e12f);
        damper = Clamp(damper, 0, 1e12f);
        // Implicit, so stable at any strength.
        const float firmness = damper + substep * spring;
        JointRow& added = Add(row, slot);
        added.isSpring = true;
        added.goal = (damper * targetSpeed - spring * error) / firmness;
        // The more the leak, the softer the row. With a row mass of 1, a spring of 100, a damper
        // of 10 and a substep of 0.005, the firmness is 10.5 and the leak 1 / 1.0525, or 0.95.
        added.leak = row.mass / (row.mass + substep * firmness);
        return added;
    }

    void Limit(const SolverRow& row, float position, float low, float high, const SoftJointLimitSpring& spring) {
        for (const int slot : {0, 1}) {
            const float error = position - (slot == 0 ? low : high);
            const bool passed = slot == 0 ? error < 0 : error > 0;
            // A soft limit acts only once it is passed, but a hard one needs its row earlier, to
            // stop the axis from shooting past it.
            if (spring.spring > 0 && !passed) continue;
            JointRow& added =
                spring.spring > 0 ? Spring(row, slot, error, spring.spring, spring.damper, 0) : Hard(row, slot, error);
            // The axis may move just fast enough to arrive: at 0.3 below a high limit of 0.5 the
            // error is -0.2, and the goal is 0.2 / substep. The relaxing pass has the same goal,
            // or it would stop the axis short of the limit.
            if (!passed) {
                added.goal = added.relaxedGoal = -error / substep;
                added.leak = 0;
            }
            (slot == 0 ? added.minImpulse : added.maxImpulse) = 0;
        }
    }

    void Drive(const SolverRow& row, float error, const JointDrive& drive, float targetSpeed) {
        // Written as negations so that a setting that is not a number makes no drive either.
        if (!(drive.positionSpring > 0 || drive.positionDamper > 0) || !(drive.maximumForce > 0)) return;
        JointRow& added = Spring(row, 2, error, drive.positionSpring, drive.positionDamper, targetSpeed);
        // Impulses are forces times the substep: a force of 100 over 0.005 allows 0.5 either way.
        added.maxImpulse = drive.maximumForce * substep;
        added.minImpulse = -added.maxImpulse;
    }
};

/// One end of a joint.
struct End {
    SolverBody& body;
    Pose frame;
    float massScale;

    End(SolverBody& body, const BodyState* state, const Pose& local, float massScale)
        : body(body), massScale(Clamp(massScale, 1e-3f, 1e3f)) {
        // A body that is not being solved stands still where it is.
        Pose pose = state ? state->simulated : Pose();
        // The solver moves the center of mass, while frames are relative to the object's origin,
        // so the offset between them is taken off again.
        if (state && state->simulating) pose = {body.position - body.rotation * state->localCenter, body.rotation};
        frame = pose * local;
    }
};

bool AllLocked(JointMotion x, JointMotion y, JointMotion z) {
    return x == JointMotion::Locked && y == JointMotion::Locked && z == JointMotion::Locked;
}

}

void AddJointRows(JointState& joint, SolverBody& own, SolverBody& connected, float substep,
                  std::vector<JointRow>& rows) {
    const JointSettings& settings = joint.settings;
    const End ownEnd(own, joint.own, joint.ownFrame, settings.massScale);
    const End connectedEnd(connected, joint.connected, joint.connectedFrame, settings.connectedMassScale);
    // Everything below is the far end as seen from the near one.
    const End &near = settings.swapBodies ? connectedEnd : ownEnd, &far = settings.swapBodies ? ownEnd : connectedEnd;
    const auto row = [&](Vector3 direction, Vector3 farLever, Vector3 nearLever) {
        return SolverRow(far.body, near.body, direction, farLever, nearLever, far.massScale, near.massScale);
    };
    // A turning row has no linear part, and both bodies turn about the same axis.
    const auto turning = [&](Vector3 axis) { return row({}, axis, axis); };

    // The sliding axes are fixed in the connected body, which is usually the steadier.
    const Vector3 pivot = ownEnd.frame.position;
    // Both levers reach to the same pivot, even when the two ends have come apart, so that the
    // opposite pushes act along one line and add no spin to the pair as a whole.
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 direction = glm::mat3_cast(connectedEnd.frame.rotation)[axis];
        const SolverRow sliding =
            row(direction, Cross(pivot - far.body.position, direction), Cross(pivot - near.body.position, direction));
        const float position = Dot(direction, far.frame.position - near.frame.position);
        const JointMotion motion = std::array{settings.xMotion, settings.yMotion, settings.zMotion}[axis];
        const float limit = std::abs(settings.linearLimit.limit);

        // Making this clears the axis's stored impulses, and only the rows added below take theirs
        // back.
        AxisRows make{rows, joint.impulses[axis], substep};
        if (motion == JointMotion::Locked) {
            make.Hard(sliding, 0, position);
            continue;
        }
        make.Drive(sliding, position - settings.targetPosition[axis],
                   std::array{settings.xDrive, settings.yDrive, settings.zDrive}[axis], settings.targetVelocity[axis]);
        if (motion == JointMotion::Limited) make.Limit(sliding, position, -limit, limit, settings.linearLimitSpring);
    }

    Quaternion turn = Inverse(near.frame.rotation) * far.frame.rotation;
    // Of the two quaternions for the same rotation, the one nearer to the last substep's is kept,
    // so the sines don't jump when a joint turns past half a turn.
    joint.turn = turn *= Sign(glm::dot(turn, joint.turn));
    const Vector3 sines(turn.x, turn.y, turn.z);
    const Vector3 offTarget = RotationVector(turn * Inverse(Normalized(settings.targetRotation)));
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 unit = glm::mat3(1)[axis];
        const SolverRow about = turning(near.frame.rotation * unit);
        const JointMotion motion =
            std::array{settings.angularXMotion, settings.angularYMotion, settings.angularZMotion}[axis];

        AxisRows make{rows, joint.impulses[3 + axis], substep};
        // The error is twice the sine of half the angle: 0.1743 for 10 degrees, which are 0.1745
        // radians. The row's axis is chosen so that its speed is the rate at which this very value
        // changes.
        if (motion == JointMotion::Locked) {
            // Holding one part of the quaternion at zero stays exact however far the free axes turn.
            make.Hard(turning(near.frame.rotation * (unit * turn.w + Cross(sines, unit))), 0, 2 * sines[axis]);
            continue;
        }
        const JointDrive& drive = settings.rotationDriveMode == RotationDriveMode::Slerp ? settings.slerpDrive
                                  : axis == 0                                            ? settings.angularXDrive
                                                                                         : settings.angularYZDrive;
        make.Drive(about, offTarget[axis], drive, settings.targetAngularVelocity[axis]);
        if (motion != JointMotion::Limited) continue;
        const float high =
            std::array{settings.highAngularXLimit, settings.angularYLimit, settings.angularZLimit}[axis].limit;
        // Crossed limits on the first axis meet at the high one: 30 and 20 become 20 and 20. The
        // other axes have the same limit both ways.
        const float low = axis == 0 ? std::min(settings.lowAngularXLimit.limit, high) : -high;
        make.Limit(about, 2 * std::atan2(sines[axis] * Sign(turn.w), std::abs(turn.w)), low * DegToRad, high * DegToRad,
                   axis == 0 ? settings.angularXLimitSpring : settings.angularYZLimitSpring);
    }
}

// Only the joint's own body moves, and only along locked axes. The rotation comes first, because
// turning the body also moves its end of the joint and so changes the position error.
void ProjectJoint(const JointState& joint) {
    const JointSettings& settings = joint.settings;
    if (settings.projectionMode == JointProjectionMode::None || !joint.own->IsDynamic()) return;
    Pose& pose = joint.own->simulated;
    const Pose wanted = joint.connected ? joint.connected->simulated * joint.connectedFrame : joint.connectedFrame;
    if (settings.projectionMode == JointProjectionMode::PositionAndRotation &&
        AllLocked(settings.angularXMotion, settings.angularYMotion, settings.angularZMotion)) {
        pose.rotation =
            RotateTowards(wanted.rotation * Inverse(joint.ownFrame.rotation), pose.rotation, settings.projectionAngle);
    }
    if (AllLocked(settings.xMotion, settings.yMotion, settings.zMotion)) {
        const Vector3 error = pose * joint.ownFrame.position - wanted.position;
        // What exceeds the allowed distance is removed: with an error of 0.5 and a distance of 0.1
        // the body moves by 0.4.
        pose.position -= error - ClampLength(error, settings.projectionDistance);
    }
}

}
