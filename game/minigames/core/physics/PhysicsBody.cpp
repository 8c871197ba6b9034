/*
 * Gives an object a rigid body on demand and switches collisions off between chosen colliders.
 * PhysicsBody keeps a flag and the current body in step: enabling finds or adds a body, applies
 * the preset and then calls the hook, while disabling switches the body off and destroys it.
 * IgnoreCollisionSetter does its pairing once, at start.
 */
#include "game/minigames/core/physics/PhysicsBody.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "game/minigames/core/physics/PhysicsConfig.h"

namespace Corvane::Project {

void PhysicsBody::Reflect(TypeBuilder<PhysicsBody>& type) {
    type.Base<Component>().Field("config", &PhysicsBody::config).Shorthand();
    type.Field("enablePhysicsOnCreate", &PhysicsBody::enablePhysicsOnCreate);
}

void PhysicsBody::OnCreate() {
    if (enablePhysicsOnCreate) EnablePhysics();
}

void PhysicsBody::EnablePhysics() {
    if (std::exchange(isPhysicsEnabled, true)) return;
    // A body that was let go earlier in this frame is still on the object, but switched off and doomed.
    const auto bodies = GetComponents<Engine::Rigidbody>();
    // Disabling and enabling within one frame finds the old body last and switched off, so a
    // second one is added.
    rigidbody =
        bodies.empty() || !bodies.back()->Enabled() ? Owner()->AddComponent<Engine::Rigidbody>() : bodies.back();
    // Passes the stored preset through the setter, which now has a body to apply it to. The hook
    // below therefore sees a configured body.
    SetPhysicsConfig(config);
    OnPhysicsEnabled();
}

void PhysicsBody::DisablePhysics() {
    if (!std::exchange(isPhysicsEnabled, false) || !rigidbody) return;
    // Destruction waits for the frame's end, so switching off stops the body now and marks it for
    // EnablePhysics as one not to reuse.
    rigidbody->SetEnabled(false);
    Destroy(rigidbody);
}

void PhysicsBody::SetPhysicsConfig(Ref<PhysicsConfig> value) {
    config = std::move(value);
    // Without a preset the body keeps its present values.
    if (config && rigidbody) config->ApplyToRigidbody(rigidbody);
}

void PhysicsBody::EnableColliders(bool enable) {
    for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>()) collider->SetEnabled(enable);
}

// Triggers are left out on both sides: here the other body's, in the overload below its own. Three
// solid colliders against two make six pairs.
void PhysicsBody::IgnoreCollision(const Ref<PhysicsBody>& otherBody, bool ignore) {
    for (const Ref<Collider>& other : otherBody->GetComponentsInChildren<Collider>()) {
        if (!other->isTrigger) IgnoreCollision(other, ignore);
    }
}

void PhysicsBody::IgnoreCollision(const Ref<Collider>& otherCollider, bool ignore) {
    for (const Ref<Collider>& own : GetComponentsInChildren<Collider>()) {
        if (!own->isTrigger) Physics::IgnoreCollision(own, otherCollider, ignore);
    }
}

void IgnoreCollisionSetter::Reflect(TypeBuilder<IgnoreCollisionSetter>& type) {
    using Self = IgnoreCollisionSetter;
    type.Base<Component>().Field("findAdditionalOwnColliders", &Self::findAdditionalOwnColliders);
    type.Field("ownColliders", &Self::ownColliders);
    type.Field("findAdditionalCollidersToIgnore", &Self::findAdditionalCollidersToIgnore);
    type.Field("collidersToIgnore", &Self::collidersToIgnore);
}

void IgnoreCollisionSetter::OnStart() {
    const auto addBelow = [](const Component& top, std::vector<Ref<Collider>>& list) {
        std::ranges::copy(top.GetComponentsInChildren<Collider>(), std::back_inserter(list));
    };
    if (findAdditionalOwnColliders) addBelow(*this, ownColliders);
    // The count is taken before the loop because the list grows inside it; colliders found on the
    // way are not searched again.
    for (size_t i = 0, listed = collidersToIgnore.size(); findAdditionalCollidersToIgnore && i < listed; ++i) {
        if (collidersToIgnore[i]) addBelow(*collidersToIgnore[i], collidersToIgnore);
    }
    // Unlike PhysicsBody, this pairs triggers as well.
    for (const Ref<Collider>& own : ownColliders) {
        for (const Ref<Collider>& other : collidersToIgnore) Physics::IgnoreCollision(own, other);
    }
}

}
