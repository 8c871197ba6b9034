#pragma once

#include "engine/particles/ParticleSystem.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/mixing/liquids/LiquidType.h"

namespace Corvane::Project {

class DynamicLiquidVolume;
class ParticleSplatOnCollision;
class SimpleLiquidVolume;

/// Follows a stream's particles. One that reaches a tin adds its share of the bottle; one that reaches the counter, at
/// height 0, leaves a splat.
class ParticleAddToLiquidVolumeOnCollision : public Component {
public:
    static void Reflect(TypeBuilder<ParticleAddToLiquidVolumeOnCollision>& type);

    void StartCheckingForCollisions(Ref<LiquidType> type);
    void StopCheckingForCollisions();
    /// Must be that of the pour behaviour, or the tin gets more or less than the bottle loses.
    float TimeToEmpty() const { return timeToEmpty; }

private:
    void OnCreate() override { rateOverTime = collidingParticleSystem->rate; }
    Steps CollisionRoutine();
    void CheckParticleCollisions();
    void LandInTin(Particle& particle, DynamicLiquidVolume& tin);
    /// True if it left a splat.
    bool LandOnCounter(Particle& particle, Vector3 step);
    void Kill(Particle& particle, Vector3 landingPoint);

    float timeToEmpty = 1.5f;
    float liquidForce = 200, forceCooldown = 0.1f, randomForceMinScale = 0.5f;
    bool manuallySplatOnCountertop = true;
    Ref<SimpleLiquidVolume> liquidVolume;
    Ref<ParticleSystem> collidingParticleSystem, impactParticleSystem;
    Ref<ParticleSplatOnCollision> particleSplatOnCollision;

    Ref<LiquidType> liquidType;
    float lastForceEmission = -Infinity;
    Vector3 particlePosition;
    Routine collisionRoutine;
    float rateOverTime = 0;
};

}
