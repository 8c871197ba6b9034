#pragma once

#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class ParticleSystem;
}

namespace Corvane::Project {

class LiquidType;
class MixingIngredientObject;
class SimpleLiquidVolume;

/// Lets a container's liquid out all at once into the tin it lands in, as one unit of what the recipe counts.
class IngredientSplashBehaviour : public Component {
public:
    static constexpr float SPLASH_FORCE = 10;

    static void Reflect(TypeBuilder<IngredientSplashBehaviour>& type);

    /// False when it is empty or has already splashed.
    bool Splash();
    bool HasSplashed() const { return hasSplashed; }
    Vector3 Center() const { return Owner()->Position(); }
    Ref<Project::LiquidType> LiquidType() const;

    SafeEvent<> SplashedEvent;

private:
    void OnStart() override;
    void TransferLiquidToContiguousVolumesInstantly();

    float splashRadius = 0.4f;
    Ref<MixingIngredientObject> ingredientObject;
    Ref<SimpleLiquidVolume> liquidVolume;
    Ref<ParticleSystem> splashParticleSystem;
    bool hasSplashed = false;
};

/// Bursts in a puff, once: a wrapping or a container that has done its work is gone.
class IngredientExplodeBehaviour : public Component {
public:
    static void Reflect(TypeBuilder<IngredientExplodeBehaviour>& type);

    void Explode();
    bool ExplodeOnImpactWithTable() const { return explodeOnImpactWithTable; }
    bool DidExplode() const { return didExplode; }

private:
    void OnCreate() override;

    Ref<MixingIngredientObject> ingredientObject;
    Ref<SceneObject> explosionParticleEffectPrefab;
    bool destroyOnExplode = true, muteIngredientAudioAfterExplode = true, explodeOnImpactWithTable = false;
    AudioPlayableOneShot explodeSound;
    bool didExplode = false;
};

}
