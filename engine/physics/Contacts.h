#pragma once

#include "engine/physics/Rigidbody.h"

#include <span>

namespace Corvane::Engine {

struct ContactPoint {
    /// Midway between the two surfaces.
    Vector3 point;
    /// From the other collider towards the listener's own.
    Vector3 normal;
    /// Negative where they overlap.
    float separation = 0;
};

/// Two colliders touching, from the side of one of them.
struct Collision {
    Ref<Collider> ownCollider;
    /// The other one. When the contact has ended it may be gone.
    Ref<Collider> collider;
    /// Empty for static geometry.
    Ref<Rigidbody> rigidbody;
    /// The other body's object, or without a body the other collider's.
    Ref<SceneObject> object;
    /// At least one, except when the contact has ended. Valid during the call only.
    std::span<const ContactPoint> contacts;
    /// What it took to stop the two, as it acts on the listener's side.
    Vector3 impulse;
    /// The other's velocity less the listener's, before they met.
    Vector3 relativeVelocity;
};

/// Implemented by components that want to hear of contacts. Enabled components on a collider's object and on its body's
/// object are told, pair of colliders by pair, after the step; so they may add, change or destroy anything.
class IContactListener {
public:
    virtual void OnCollisionEnter(const Collision&) {}
    /// In every later step that they touch, asleep or not.
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Both sides hear when one of them is a trigger and at least one has a body. Disabling a collider ends its
    // overlaps; one that is destroyed leaves without a word.
    virtual void OnTriggerEnter(Ref<Collider> other) {}
    virtual void OnTriggerStay(Ref<Collider> other) {}
    virtual void OnTriggerExit(Ref<Collider> other) {}

protected:
    ~IContactListener() = default;
};

}
