/*
 * Checks the live particles of a pouring stream each frame and ends those that have landed. A
 * particle whose recent path crosses a tin adds a fixed share of liquid there, and otherwise one
 * at or below height 0 lands on the counter and may leave a splat. Both ways end in the same kill
 * step, which also moves and plays the impact effect. The emission rate is read once on creation,
 * and the share per particle depends on it.
 */
#include "game/minigames/mixing/pouring/ParticleAddToLiquidVolumeOnCollision.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/pouring/ParticleSplatOnCollision.h"

namespace Corvane::Project {
namespace {

constexpr int CountertopLayer = 9;

}

void ParticleAddToLiquidVolumeOnCollision::Reflect(TypeBuilder<ParticleAddToLiquidVolumeOnCollision>& type) {
    using Self = ParticleAddToLiquidVolumeOnCollision;
    type.Base<Component>().Field("timeToEmpty", &Self::timeToEmpty).Field("liquidForce", &Self::liquidForce);
    type.Field("forceCooldown", &Self::forceCooldown).Field("randomForceMinScale", &Self::randomForceMinScale);
    type.Field("manuallySplatOnCountertop", &Self::manuallySplatOnCountertop)
        .Field("liquidVolume", &Self::liquidVolume);
    type.Field("collidingParticleSystem", &Self::collidingParticleSystem).Required();
    type.Field("impactParticleSystem", &Self::impactParticleSystem)
        .Field("particleSplatOnCollision", &Self::particleSplatOnCollision);
}

void ParticleAddToLiquidVolumeOnCollision::StartCheckingForCollisions(Ref<LiquidType> type) {
    // A second start while running is ignored, including its liquid type. To change the liquid,
    // stop first.
    if (collisionRoutine) return;
    liquidType = std::move(type);
    Routine::StopAndStart(collisionRoutine, CollisionRoutine(), this);
}

void ParticleAddToLiquidVolumeOnCollision::StopCheckingForCollisions() {
    if (!collisionRoutine) return;
    if (impactParticleSystem) impactParticleSystem->Stop();
    Routine::StopAndClear(collisionRoutine);
}

Steps ParticleAddToLiquidVolumeOnCollision::CollisionRoutine() {
    while (true) {
        CheckParticleCollisions();
        // It hangs on the bottle, which moves.
        if (impactParticleSystem) impactParticleSystem->Owner()->SetPose(particlePosition, {});
        co_yield NextFrame;
    }
}

void ParticleAddToLiquidVolumeOnCollision::CheckParticleCollisions() {
    bool hasSplatted = false;
    for (Particle& particle : collidingParticleSystem->Particles()) {
        if (particle.remainingLifetime <= 0) continue;
        // Twice the distance covered in a frame. At speed 3 and 1/60 s that is 0.1, so a particle
        // that passed a tin's surface between two checks is still found by looking back along its
        // path.
        const Vector3 step = particle.velocity * (2 * Time::Delta());
        if (const auto tin = DynamicLiquidVolume::FindAlong(particle.position - step, particle.position)) {
            LandInTin(particle, *tin);
        } else if (particle.position.y <= 0 && !hasSplatted) {
            // Painting is dear, so others on the counter wait. Those bound for a tin can't: they would fall through it.
            hasSplatted = LandOnCounter(particle, step);
        }
    }
}

void ParticleAddToLiquidVolumeOnCollision::LandInTin(Particle& particle, DynamicLiquidVolume& tin) {
    float force = 0;
    // The cooldown is shared by all particles of this stream. Those landing within it still add
    // their liquid, but with a force of 0.
    if (Time::Now() - lastForceEmission >= forceCooldown) {
        force = Length(particle.velocity) * Time::FixedDelta() * liquidForce *
                Random::Shared().Range(randomForceMinScale, 1.0f);
        lastForceEmission = Time::Now();
    }
    // At 50 particles a second, a container of 1000 and 1.5 s to empty, each particle carries 1000
    // / 1.5 / 50, about 13.3. The 75 particles of those 1.5 s then add up to the full 1000.
    // Without a source volume the amount is 0.
    const float amount = liquidVolume ? 1 / rateOverTime * (liquidVolume->ContainerVolume() / timeToEmpty) : 0;
    const Vector3 point = tin.Surface()->GetSurfacePosition(particle.position);
    tin.AddVolume(liquidType, amount, force, point, liquidVolume);
    Kill(particle, point);
}

// The particle is ended in any case. False lets the next one at the counter try for a splat in the
// same frame.
bool ParticleAddToLiquidVolumeOnCollision::LandOnCounter(Particle& particle, Vector3 step) {
    Kill(particle, {particle.position.x, 0, particle.position.z});
    if (!manuallySplatOnCountertop || !particleSplatOnCollision) return false;
    const Ray path{particle.position - step, Normalized(particle.velocity)};
    // The ray starts one step behind the particle and is 1.5 steps long, so it reaches half a step
    // past it. With a step of 0.1 it covers 0.15.
    const auto hit = Physics::Raycast(path, 1.5f * Length(step), {.layers = LayerMask::Of(CountertopLayer)});
    if (hit) particleSplatOnCollision->TriggerSplatManually(hit->collider->Owner(), hit->point, hit->normal);
    return hit.has_value();
}

void ParticleAddToLiquidVolumeOnCollision::Kill(Particle& particle, Vector3 landingPoint) {
    // A lifetime of 0 makes the check loop skip this particle, so it can't add its share twice.
    particle.remainingLifetime = 0;
    particlePosition = landingPoint;
    if (!impactParticleSystem) return;
    impactParticleSystem->Owner()->SetPose(landingPoint, {});
    impactParticleSystem->Play();
}

}
