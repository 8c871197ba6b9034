#pragma once

#include "engine/physics/private/Manifold.h"
#include "engine/physics/private/States.h"

namespace Corvane::Engine {

/// A body while it is being solved. One that nothing can push has no inverse mass.
struct SolverBody {
    /// Of its centre of mass.
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity, spin;
    /// Along each world axis.
    Vector3 inverseMass;
    glm::mat3 inverseInertia{0};
    /// How far it has moved, and turned in radians, during this step.
    Vector3 travel, turn;
};

/// One equation between two bodies: it holds their relative speed along a direction.
struct SolverRow {
    SolverRow() = default;
    /// The speed is that of `a` less that of `b`. The levers are how their spins add to it.
    SolverRow(SolverBody& a, SolverBody& b, Vector3 direction, Vector3 leverA, Vector3 leverB, float scaleA = 1,
              float scaleB = 1);

    float Speed() const {
        return Dot(direction, a->velocity - b->velocity) + Dot(leverA, a->spin) - Dot(leverB, b->spin);
    }
    void Push(float impulse) const {
        a->velocity += moveA * impulse;
        a->spin += turnA * impulse;
        b->velocity -= moveB * impulse;
        b->spin -= turnB * impulse;
    }

    SolverBody* a = nullptr;
    SolverBody* b = nullptr;
    Vector3 direction, leverA, leverB;
    /// What an impulse of 1 does to each.
    Vector3 moveA, turnA, moveB, turnB;
    /// The impulse that changes the speed by 1; 0 if none can.
    float mass = 0;
};

/// How an equation gives way: it aims to close `rate` × its error a second, and lets `leak` of its impulse go.
struct Softness {
    float rate = 0, leak = 0;

    /// A very stiff spring of the same frequency whatever the masses.
    static Softness Stiff(float hertz, float dampingRatio, float substep);
};

/// An equation of a joint.
struct JointRow {
    SolverRow row;
    /// The speed it aims for, and what it may still have once errors are no longer being corrected.
    float goal = 0, relaxedGoal = 0;
    float leak = 0;
    /// A real spring, which relaxing leaves alone.
    bool isSpring = false;
    float minImpulse = -Infinity, maxImpulse = Infinity;
    float* impulse = nullptr;
};

/// Adds the equations of a joint for the bodies as they lie now.
void AddJointRows(JointState& joint, SolverBody& own, SolverBody& connected, float substep,
                  std::vector<JointRow>& rows);
/// Snaps the joint's own body back if its settings ask for that.
void ProjectJoint(const JointState& joint);

/// Two colliders that are near each other.
struct ColliderPair {
    Ref<Collider> first, second;
    bool isTrigger = false;
    Manifold manifold;
    bool touching = false, wasTouching = false;
    /// Whether the last search for pairs found it.
    bool current = false;
    /// Of the last step, from the side of the first.
    Vector3 impulse, relativeVelocity;
    std::vector<ContactPoint> contacts;
};

/// Moves bodies through one step.
///
/// Contacts are found once, as far ahead as the bodies can travel. The step is then cut into substeps, each of which
/// pushes with the last one's impulses, corrects them, moves the bodies, and takes out the speed that only served to
/// undo errors.
class Solver {
public:
    /// `bodies` holds the dynamic ones that are awake, and all kinematic ones with their speeds for this step.
    void Step(std::span<BodyState* const> bodies, std::span<ColliderPair* const> pairs,
              std::span<JointState* const> joints, const PhysicsSettings& settings, float duration);

private:
    struct Contact {
        SolverRow normal;
        std::array<SolverRow, 2> tangents;
        float separation, friction, bounciness, approach;
        float impulse;
        Vector2 frictionImpulse;
        float totalImpulse;
        ManifoldPoint* point;
        ColliderPair* pair;
    };

    SolverBody& BodyOf(const BodyState* state) {
        return solverBodies[state && state->simulating ? state->index + 1 : 0];
    }
    void AddContacts(ColliderPair& pair);
    void Accelerate(const BodyState& state, Vector3 gravity);
    void SolveJoints(bool correctErrors);
    void SolveContacts(bool correctErrors, float maxPushSpeed);
    void FinishContacts();

    float substep = 0;
    Softness contactSoftness;
    /// The first stands for all that doesn't move.
    std::vector<SolverBody> solverBodies;
    std::vector<Contact> contacts;
    std::vector<JointRow> jointRows;
};

}
