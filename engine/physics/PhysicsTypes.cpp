/*
 * Registers the reflected asset and component types of the physics module with the engine's type
 * registry in one call.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Reflection.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsRaycaster.h"

namespace Corvane::Engine {

void RegisterPhysicsTypes() {
    Types::Add<PhysicsMaterial, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody,
               ConfigurableJoint, PhysicsRaycaster>();
}

}
