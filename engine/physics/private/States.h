#pragma once

// What the physics world keeps for each component. The components own these, and take them out of the world when they
// are disabled, so the plain pointers between them never dangle.

#include "engine/physics/Physics.h"
#include "engine/physics/private/CollisionShape.h"

namespace Corvane::Engine {

struct BodyState {
    explicit BodyState(Rigidbody& rigidbody) : rigidbody(rigidbody) {}
    static BodyState& Of(const Rigidbody& rigidbody) { return *rigidbody.state; }

    /// Takes over changes to the settings and to the object's pose.
    void Sync();
    void Teleport(Pose to);
    /// Gives the object a pose without that counting as somebody's change.
    void Show(const Pose& where);

    bool IsDynamic() const { return !settings.isKinematic; }
    float Mass() const { return settings.mass > 1e-7f ? std::min(settings.mass, 1e9f) : 1e-7f; }
    /// 0 along the frozen axes and 1 along the others.
    Vector3 FreeAxes(RigidbodyConstraints firstAxis) const;
    glm::mat3 WorldInverseInertia() const;
    void ComputeMass(std::span<ColliderState* const> colliders);

    bool IsResting() const { return asleep; }
    void Wake() {
        asleep = false;
        calmTime = 0;
    }
    void FallAsleep();

    static constexpr float TimeToSleep = 0.5f;

    Rigidbody& rigidbody;
    RigidbodySettings settings;

    /// What queries see.
    Pose pose;
    /// What the solver sees. It trails `pose` for a kinematic body whose object is being moved.
    Pose simulated;
    /// Before the last step.
    Pose previous;
    /// The object's pose when it was last read or written, and its version then.
    std::optional<Pose> shown;
    uint32_t shownVersion = 0;
    bool mustShow = false;
    /// `pose` as the frame began.
    Pose atFrameStart;
    std::optional<Vector3> targetPosition;
    std::optional<Quaternion> targetRotation;

    Vector3 velocity, spin;
    /// For the next step.
    Vector3 acceleration, angularAcceleration;

    bool massIsStale = true;
    Vector3 localCenter;
    glm::mat3 localInverseInertia{0};

    bool asleep = false;
    /// How long it has stayed near `restPose`.
    float calmTime = 0;
    Pose restPose;
    // Scratch for one step.
    /// Where a kinematic body will be after it.
    Pose arrival;
    int index = 0;
    bool simulating = false;
};

struct ColliderState {
    explicit ColliderState(Collider& collider) : collider(collider) {}
    static ColliderState& Of(const Collider& collider) { return *collider.state; }

    /// Takes over changes to the shape and the pose. Its body must be in step already.
    void Sync();
    void SetIgnored(const Ref<Collider>& other, bool ignore);

    bool IsTangible() const { return !shape.IsEmpty() && (!body || body->settings.detectCollisions); }
    PlacedConvex Placed() const { return {shape.convex, pose}; }
    Pose SimulatedPose() const { return body ? body->simulated * local : pose; }

    Collider& collider;
    /// Counts up as colliders enter the world, and so gives them an order that is the same in every run.
    uint32_t id = 0;
    BodyState* body = nullptr;
    /// The version of the hierarchy for which `body` was looked up.
    int bodyVersion = -1;

    ShapeRecipe recipe;
    CollisionShape shape;
    bool wasTrigger = false;
    std::optional<uint32_t> objectVersion;
    /// In its body, or without one in the world.
    Pose local;
    Pose pose;
    Bounds bounds;
    /// Its shape, its place in its body or, if it is static, its pose has changed since the last step.
    bool changed = true;
    std::vector<Ref<Collider>> ignored;
};

struct JointState {
    explicit JointState(ConfigurableJoint& joint) : joint(joint) {}

    /// Finds the bodies and takes over changes. False if it holds nothing at present.
    bool Sync();
    void WakeBodies() const;

    ConfigurableJoint& joint;
    JointSettings settings;
    /// The joint's axes, and the bodies' rotations in the rest pose.
    Quaternion axes, ownRest, connectedRest;
    bool broken = false;

    // Set by `Sync`, for one step.
    BodyState* own = nullptr;
    BodyState* connected = nullptr;
    /// The anchors and axes in each body.
    Pose ownFrame, connectedFrame;

    /// For each of the six axes, what its lock or lower limit, its upper limit and its drive applied in the last
    /// substep.
    std::array<std::array<float, 3>, 6> impulses{};
    /// Kept so that its sign, and with it the meaning of the impulses, stays the same through a full turn.
    Quaternion turn;
};

}
