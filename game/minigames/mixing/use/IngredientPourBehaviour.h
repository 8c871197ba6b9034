#pragma once

#include "framework/core/routines/Routine.h"
#include "game/minigames/mixing/use/IngredientUseBehaviour.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class ParticleSystem;
class SkinnedMeshRenderer;
}

namespace Corvane::Project {

class LiquidType;
class ParticleAddToLiquidVolumeOnCollision;
class SimpleLiquidPourHandler;
class SimpleLiquidVolume;

/// Drains a bottle or a bag, a particle at a time, and throws it aside when it is empty.
class IngredientPourBehaviour : public IngredientUseBehaviourDisposable {
public:
    static void Reflect(TypeBuilder<IngredientPourBehaviour>& type);
    void OnValidate(Validation& validation) override;

    /// An empty one can be used too, which is how it gets thrown away.
    bool CanUse() const override;
    bool IsFinished() const override;
    void SelfDispose(const Ref<MixingObjectGrabber>& objectGrabber) override;

private:
    void OnCreate() override { StopParticleEmission(); }
    void OnStart() override;
    void OnDestroy() override { pourSound.Stop(); }
    void OnStartUsing(const Ref<MixingObjectGrabber>& grabber) override;
    void OnStopUsing() override;
    float HeightForceScale() const override { return 0.5f; }
    bool SelfDisposeApplyReleaseForces() const override { return false; }

    Steps EmitAndDrainParticlesEnumerator();
    Steps PourEnumerator();
    Steps SetIsEmptyAndDisposeEnumerator();
    void EmitDrop(float amount);
    void StopParticleEmission();
    void UpdateDisplayedVolume();

    /// Its first blend shape shows how empty it is. Rigid containers have none.
    Ref<SkinnedMeshRenderer> visualRenderer;
    Ref<SimpleLiquidVolume> liquidVolume;
    float timeToEmpty = 3, pourStartTimer = 0.1f;
    Ref<ParticleSystem> impactParticleSystem, pouringEffectsParticleSystem, pouringParticleSystem;
    /// Delivers through the pour handler, and not by where the particles land.
    bool useSimpleLiquidToVolume = false;
    Ref<ParticleAddToLiquidVolumeOnCollision> pouringParticleCollisions;
    Ref<SimpleLiquidPourHandler> simpleLiquidPourHandler;
    AudioPlayable pourSound;
    AudioPlayableOneShot dripSound;

    Routine emitRoutine, pourRoutine, setEmptyAndDisposeRoutine;
    float rateOverTime = 0;
    Ref<LiquidType> liquidType;
};

}
