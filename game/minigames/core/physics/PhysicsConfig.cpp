/*
 * Copies authored presets into the physics engine: PhysicsConfig into a single rigid body,
 * PhysicsSceneConfig into the settings shared by the whole simulation. Values are copied when
 * applied, so a preset edited afterwards has no effect until it is applied again. The scene preset
 * named "Standard" is applied as soon as its enum has loaded.
 */
#include "game/minigames/core/physics/PhysicsConfig.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"

namespace Corvane::Project {

void PhysicsConfig::Reflect(TypeBuilder<PhysicsConfig>& type) {
    using Self = PhysicsConfig;
    type.Base<EnumItem>()
        .Field("mass", &Self::mass)
        .Field("drag", &Self::drag)
        .Field("angularDrag", &Self::angularDrag);
    type.Field("useGravity", &Self::useGravity).Field("isKinematic", &Self::isKinematic);
    type.Field("interpolation", &Self::interpolation).Field("collisionDetectionMode", &Self::collisionDetectionMode);
    type.Field("constraints", &Self::constraints);
}

// Overwrites all eight properties, including any that game code has changed since the last time.
// The body must not be null; PhysicsBody checks that before it calls.
void PhysicsConfig::ApplyToRigidbody(const Ref<Rigidbody>& rigidbody) const {
    rigidbody->mass = mass;
    rigidbody->drag = drag;
    rigidbody->angularDrag = angularDrag;
    rigidbody->useGravity = useGravity;
    rigidbody->isKinematic = isKinematic;
    rigidbody->interpolation = interpolation;
    rigidbody->collisionDetectionMode = collisionDetectionMode;
    rigidbody->constraints = constraints;
}

void PhysicsSceneConfig::Reflect(TypeBuilder<PhysicsSceneConfig>& type) {
    using Self = PhysicsSceneConfig;
    type.Base<EnumItem>().Field("defaultMaxDepenetrationVelocity", &Self::defaultMaxDepenetrationVelocity);
    type.Field("sleepThreshold", &Self::sleepThreshold).Field("defaultContactOffset", &Self::defaultContactOffset);
    type.Field("defaultSolverIterations", &Self::defaultSolverIterations);
}

void PhysicsSceneConfig::Apply() const {
    // Has to be a reference, as a copy would leave the engine's settings untouched. The preset
    // applied last wins.
    PhysicsSettings& settings = Physics::Settings();
    settings.maxDepenetrationVelocity = defaultMaxDepenetrationVelocity;
    settings.sleepThreshold = sleepThreshold;
    settings.contactOffset = defaultContactOffset;
    settings.solverIterations = defaultSolverIterations;
}

void PhysicsSceneConfigs::OnLoad() {
    // The base must load the items first, or the lookup by name below would have nothing to find.
    Enum::OnLoad();
    // Not through the accessor, which would ask the registry that may be loading this very enum.
    GetEnumTypeByName("Standard")->Apply();
}

void PhysicsSceneConfigOverride::Reflect(TypeBuilder<PhysicsSceneConfigOverride>& type) {
    type.Base<Component>().Field("config", &PhysicsSceneConfigOverride::config).Required().Shorthand();
}

}
