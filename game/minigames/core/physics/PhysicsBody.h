#pragma once

#include "engine/physics/Rigidbody.h"

namespace Corvane::Project {

class PhysicsConfig;

/// Adds and removes its object's rigid body on demand, and keeps it in step with a preset.
class PhysicsBody : public Component {
public:
    static void Reflect(TypeBuilder<PhysicsBody>& type);

    /// Takes the body that is there, or adds one.
    void EnablePhysics();
    /// The body goes at the end of the frame.
    void DisablePhysics();
    bool IsPhysicsEnabled() const { return isPhysicsEnabled; }
    const Ref<Engine::Rigidbody>& Rigidbody() const { return rigidbody; }

    bool EnablePhysicsOnCreate() const { return enablePhysicsOnCreate; }
    void SetEnablePhysicsOnCreate(bool value) { enablePhysicsOnCreate = value; }
    /// Applied at once if there is a body, and to each one made later.
    void SetPhysicsConfig(Ref<PhysicsConfig> value);

    // These reach the colliders of its object and its active descendants. Its own triggers are never made to ignore.
    void EnableColliders(bool enable);
    void IgnoreCollision(const Ref<PhysicsBody>& otherBody, bool ignore);
    void IgnoreCollision(const Ref<Collider>& otherCollider, bool ignore);

protected:
    void OnCreate() override;
    virtual void OnPhysicsEnabled() {}
    virtual void OnPhysicsDisabled() {}

private:
    Ref<PhysicsConfig> config;
    bool enablePhysicsOnCreate = true;
    Ref<Engine::Rigidbody> rigidbody;
    bool isPhysicsEnabled = false;
};

/// Lets the listed colliders pass through each other, from its first frame on and for good.
class IgnoreCollisionSetter : public Component {
public:
    static void Reflect(TypeBuilder<IgnoreCollisionSetter>& type);

private:
    void OnStart() override;

    bool findAdditionalOwnColliders = false;
    std::vector<Ref<Collider>> ownColliders;
    bool findAdditionalCollidersToIgnore = false;
    std::vector<Ref<Collider>> collidersToIgnore;
};

}
