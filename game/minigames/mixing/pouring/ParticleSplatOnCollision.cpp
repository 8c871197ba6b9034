/*
 * Paints splats where particles hit and plays a sound for them. Hits arrive from the emitter's
 * collision event or from a manual call, and both take the same path, so brush colour, target
 * lookup and sound behave alike.
 */
#include "game/minigames/mixing/pouring/ParticleSplatOnCollision.h"

#include "engine/core/Reflection.h"
#include "game/minigames/painting/canvas/PaintTarget.h"

namespace Corvane::Project {

void ParticleSplatOnCollision::Reflect(TypeBuilder<ParticleSplatOnCollision>& type) {
    using Self = ParticleSplatOnCollision;
    type.Base<Component>()
        .Field("useParticleColor", &Self::useParticleColor)
        .Field("brush", &Self::brush)
        .Field("splatSound", &Self::splatSound);
}

void ParticleSplatOnCollision::OnCreate() {
    particleSystem = GetComponent<ParticleSystem>();
    // Without an emitter on the same object, only manual splats work.
    if (particleSystem) particleSystem->onCollision.Subscribe({this, &ParticleSplatOnCollision::OnParticleCollision});
}

void ParticleSplatOnCollision::OnParticleCollision(Ref<SceneObject> object, std::span<const ParticleCollision> hits) {
    // This changes the stored brush itself, so the colour stays for later splats.
    if (useParticleColor && particleSystem) {
        brush.directColor = particleSystem->startColor.First();
        brush.useColorDirectly = true;
    }
    const Ref<IPaintTarget> target = object->GetComponentInParent<IPaintTarget>();
    if (!target) return;
    for (const ParticleCollision& hit : hits) TriggerSplat(*target, hit.point, hit.normal);
    // One sound covers the whole batch of hits, and an object without a paint target gets none.
    splatSound.Play(object);
}

void ParticleSplatOnCollision::TriggerSplatManually(const Ref<SceneObject>& object, Vector3 position, Vector3 normal) {
    const ParticleCollision hit{position, normal};
    // The span points at a local, so the handler must not keep it past the call.
    OnParticleCollision(object, {&hit, 1});
}

void ParticleSplatOnCollision::TriggerSplat(IPaintTarget& paintTarget, Vector3 position, Vector3 normal) {
    paintTarget.PaintObject(position, normal, brush, true);
}

}
