/*
 * Turns physics contacts and particle hits into splats on the PaintTarget of the object that was
 * hit. Both painters keep their own brush, pass it to PaintObject with each contact's point and
 * normal, and ignore objects that have no target.
 */
#include "game/minigames/painting/canvas/ContactPainters.h"

#include "engine/core/Reflection.h"
#include "game/minigames/painting/canvas/PaintTarget.h"

namespace Corvane::Project {

void CollisionPainter::Reflect(TypeBuilder<CollisionPainter>& type) {
    type.Base<Component>()
        .Field("brush", &CollisionPainter::brush)
        .Field("randomChannel", &CollisionPainter::randomChannel);
}

void CollisionPainter::OnCollisionStay(const Collision& collision) {
    const Ref<PaintTarget> target = collision.collider->GetComponent<PaintTarget>();
    if (!target) return;
    for (const ContactPoint& contact : collision.contacts) {
        // The channel is written into the brush itself, so the last one drawn stays there. It is
        // drawn anew for each contact.
        if (randomChannel) brush.splatChannel = Random::Shared().Range(0, 4);
        target->PaintObject(contact.point, contact.normal, brush, false);
    }
}

void ParticlePainter::Reflect(TypeBuilder<ParticlePainter>& type) {
    type.Base<Component>()
        .Field("brush", &ParticlePainter::brush)
        .Field("randomChannel", &ParticlePainter::randomChannel);
}

void ParticlePainter::OnStart() {
    GetComponent<ParticleSystem>()->onCollision.Subscribe({this, &ParticlePainter::OnParticleCollision});
}

void ParticlePainter::OnParticleCollision(Ref<SceneObject> other, std::span<const ParticleCollision> collisionEvents) {
    const Ref<PaintTarget> target = other->GetComponent<PaintTarget>();
    if (!target) return;
    // One channel serves all the hits of this call, unlike the collision painter's, which change
    // with each contact.
    if (randomChannel) brush.splatChannel = Random::Shared().Range(0, 4);
    for (const ParticleCollision& event : collisionEvents) target->PaintObject(event.point, event.normal, brush, false);
}

}
