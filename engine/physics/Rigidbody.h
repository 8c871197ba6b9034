#pragma once

#include "engine/physics/Collider.h"

namespace Corvane::Engine {

struct BodyState;

/// How the object is placed in frames between physics steps.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

/// Every contact is found ahead of time from the bodies' speeds, so all the modes keep fast bodies from tunnelling.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Positions are frozen along the world's axes, rotations about the body's own.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezePosition = 14,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr bool IsFlags(RigidbodyConstraints) {
    return true;
}
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}

/// `Force` and `Acceleration` act through the next physics step; the others at once. `Acceleration` and
/// `VelocityChange` ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// The settings of a body, which may be changed at any time.
struct RigidbodySettings {
    static void Reflect(TypeBuilder<RigidbodySettings>& type);

    float mass = 1;
    /// The share of its speed that it loses in a second, roughly.
    float drag = 0, angularDrag = 0.05f;
    bool useGravity = true;
    /// Moved by code alone. Moving its object, as a tween does, pushes and carries what it touches.
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    /// Radians a second.
    float maxAngularVelocity = 7;
    /// While false its colliders touch nothing and no query finds them, though it can still sweep them.
    bool detectCollisions = true;
    /// From the object's origin, along its axes and unscaled. Without one the solid colliders decide.
    std::optional<Vector3> centerOfMass;

    bool operator==(const RigidbodySettings&) const = default;
};

/// Makes its object and the colliders below it one moving body.
///
/// The body has a pose of its own. Moving the object moves the body. Setting the body's pose is seen by queries at once
/// and reaches the object in the next physics step. Values that are not finite are refused with an error in the log.
class Rigidbody final : public Component, public RigidbodySettings {
public:
    static void Reflect(TypeBuilder<Rigidbody>& type);
    Rigidbody();
    ~Rigidbody() override;

    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Teleports: nothing is pushed on the way.
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    /// A kinematic body travels there during the next step, carrying what rests on it. Any other is teleported.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    /// For a kinematic body, that of its last step.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    /// Radians a second, in world space.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    Vector3 WorldCenterOfMass() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    /// It has lain still, with all it touches or is jointed to, and is not simulated until disturbed.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    /// The first solid collider of another body, or of none, that its enabled solid colliders would meet along
    /// `direction`. Whatever they overlap already is passed over.
    std::optional<RaycastHit> SweepTest(Vector3 direction, float maxDistance = Infinity) const;

private:
    friend struct BodyState;

    void OnEnable() override;
    void OnDisable() override;
    BodyState& Synced() const;
    bool Accepts(bool isFinite) const;

    std::unique_ptr<BodyState> state;
};

}
