#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/physics/Contacts.h"
#include "framework/assets/AssetReference.h"
#include "framework/core/events/SafeEvent.h"
#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class ParticleSystem;
}

namespace Corvane::Project {

class DecorationObject;
class LazySusan;
class MiniGameBase;
class PlacementObject;
struct ModelingConnectingStepConfig;

namespace ModelingConnectingUtilities {
/// The first whose target decoration is `baseDecorationConfig`; empty if none.
Ref<IGeneratedDecorationVisual> FindMatchedVisual(const GeneratedVisuals& visuals,
                                                  const Ref<DecorationConfig>& baseDecorationConfig);
}

/// Brings each step's base in on the turntable and lays out its pieces beside it; takes the last step's away.
class ModelingConnectingSpawner : public Component {
public:
    static void Reflect(TypeBuilder<ModelingConnectingSpawner>& type);

    /// Slides the old base out and the new one in, and lays out the step's pieces.
    Steps SpawnNextStepEnumerator(ModelingConnectingStepConfig stepConfig, int stepIndex);
    /// The base, when it was made here, then what is attached to it, six deep.
    std::vector<Ref<PlacementObject>> GetAttachedObjects();

    void SetMiniGame(Ref<MiniGameBase> value) { miniGame = std::move(value); }
    const Ref<PlacementObject>& CurrentBaseObject() const { return currentBaseObject; }
    bool IsDecorationObject() const { return isDecorationObject; }
    const std::vector<Ref<DecorationObject>>& DecorationObjects() const { return decorationObjects; }
    const GeneratedVisuals& GeneratedDecorationVisuals() const { return generatedDecorationVisuals; }
    void SetGeneratedDecorationVisuals(GeneratedVisuals visuals) { generatedDecorationVisuals = std::move(visuals); }
    void AddGeneratedDecorationVisuals(Ref<IGeneratedDecorationVisual> visual) {
        generatedDecorationVisuals.push_back(std::move(visual));
    }
    const Ref<LazySusan>& GetLazySusan() const { return lazySusan; }
    SafeEvent<> LazySusanMovedOffScreenEvent;

private:
    void OnStart() override;
    void OnDestroy() override { spawnSequence.Kill(); }

    Engine::Sequence GetBaseObjectSpawnSequence(const ModelingConnectingStepConfig& config, int stepIndex);
    void SpawnBaseObject(const ModelingConnectingStepConfig& config);
    void RemoveBaseObject();
    void SpawnDecorationObjects(const std::vector<Ref<DecorationConfig>>& configs);
    void RemoveDecorationObjects();
    void ReparentConnectedDecorations();
    void DestroyPhysicsComponentsUnderRoot();

    Ref<SceneObject> decorationSpawnParent;
    std::vector<Ref<SceneObject>> decorationSpawnPoints;
    Ref<SceneObject> decorationOutOfScreenTransform;
    Ref<LazySusan> lazySusan;
    AssetReferenceGameObject collisionParticleTemplate;
    float lazySusanMoveInDuration = 0.6f, lazySusanMoveOutDuration = 0.6f;
    Ref<SceneObject> lazySusanOnScreenLocation, lazySusanOffScreenLocationLeft, lazySusanOffScreenLocationRight;
    AudioPlayableOneShot lazySusanSlideInSound, lazySusanSlideOutSound, itemSpawnSound;

    Engine::Sequence spawnSequence, destroySequence;
    Ref<MiniGameBase> miniGame;
    Ref<PlacementObject> currentBaseObject;
    std::vector<Ref<DecorationObject>> decorationObjects;
    GeneratedVisuals generatedDecorationVisuals;
    bool isDecorationObject = false;
};

class ICollisionReceiver {
public:
    virtual ~ICollisionReceiver() = default;
    virtual void HandleCollisionEnter(const Collision& collision) = 0;
};

/// Passes its object's contacts on to the receivers below it.
class CollisionForwarder : public Component, public IContactListener {
public:
    static void Reflect(TypeBuilder<CollisionForwarder>& type) { type.Base<Component>(); }

private:
    void OnCreate() override;
    void OnCollisionEnter(const Collision& collision) override;

    std::vector<Ref<ICollisionReceiver>> collisionReceivers;
};

/// A puff where a piece first lands on something of `layer`.
class ModelingConnectingDropParticle : public Component, public ICollisionReceiver {
public:
    static void Reflect(TypeBuilder<ModelingConnectingDropParticle>& type);

    void Setup(Color color);
    void HandleCollisionEnter(const Collision& collision) override;

private:
    LayerMask layer;
    bool onlyTriggerOnce = true;
    Ref<ParticleSystem> particleSystem;
    std::vector<Ref<ParticleSystem>> colorizeParticleSystems;
};

/// Puts a loose piece that fell off the table back where it can be reached.
class ModelingConnectingRespawner : public Component, public IContactListener {
public:
    static void Reflect(TypeBuilder<ModelingConnectingRespawner>& type);

private:
    void OnTriggerEnter(Ref<Collider> other) override;

    Ref<SceneObject> respawnLocation;
};

}
