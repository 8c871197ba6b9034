/*
 * Bundles physics settings into named presets at two levels: values for one rigid body, and values
 * for the physics world as a whole. A body preset is handed the body it should act on, while a
 * world preset takes no target and replaces settings that everything shares, so the last one
 * applied is in force. The standard world preset comes in on loading, and a component can swap in
 * another for as long as it is enabled.
 */
#pragma once

#include "engine/physics/Rigidbody.h"
#include "generated/PhysicsConfigs.h"
#include "generated/PhysicsSceneConfigs.h"

namespace Corvane::Project {

/// A named preset for rigid bodies.
class PhysicsConfig : public EnumItem, public PhysicsConfigsAccessors<PhysicsConfig> {
public:
    static void Reflect(TypeBuilder<PhysicsConfig>& type);

    void ApplyToRigidbody(const Ref<Rigidbody>& rigidbody) const;

    float Mass() const { return mass; }
    float Drag() const { return drag; }
    float AngularDrag() const { return angularDrag; }
    bool UseGravity() const { return useGravity; }
    bool IsKinematic() const { return isKinematic; }
    RigidbodyInterpolation Interpolation() const { return interpolation; }
    // The method shares its name with the type, so inside this class the plain name finds the
    // method; `Engine::` is what still reaches the type.
    Engine::CollisionDetectionMode CollisionDetectionMode() const { return collisionDetectionMode; }
    RigidbodyConstraints Constraints() const { return constraints; }

private:
    float mass = 1, drag = 0, angularDrag = 0.05f;
    bool useGravity = true, isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    Engine::CollisionDetectionMode collisionDetectionMode = Engine::CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
};

class PhysicsConfigs : public Enum<PhysicsConfig> {};

/// A named preset for the physics world's own settings.
class PhysicsSceneConfig : public EnumItem, public PhysicsSceneConfigsAccessors<PhysicsSceneConfig> {
public:
    static void Reflect(TypeBuilder<PhysicsSceneConfig>& type);

    void Apply() const;

private:
    float defaultMaxDepenetrationVelocity = 10;
    float sleepThreshold = 0.005f;
    float defaultContactOffset = 0.01f;
    int defaultSolverIterations = 6;
};

/// Loading it applies `Standard`.
class PhysicsSceneConfigs : public Enum<PhysicsSceneConfig> {
    void OnLoad() override;
};

/// Applies its preset while it is enabled. Overrides don't nest: disabling any brings back `Standard`.
class PhysicsSceneConfigOverride : public Component {
public:
    static void Reflect(TypeBuilder<PhysicsSceneConfigOverride>& type);

private:
    // `config` must be set before the component is enabled, since it is dereferenced here.
    void OnEnable() override { config->Apply(); }
    // What was in force before is not remembered: with A and then B enabled, disabling A applies
    // `Standard` while B is still on.
    void OnDisable() override { PhysicsSceneConfig::Standard()->Apply(); }

    Ref<PhysicsSceneConfig> config;
};

}
