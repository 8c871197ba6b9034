#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/assets/AssetReference.h"
#include "framework/core/routines/Routine.h"
#include "game/distractions/Distraction.h"

namespace Corvane::Engine {
class ParticleSystem;
}

// Things in front of the camera that the player must wipe away before playing on.
namespace Corvane::Project {

/// How the cloud is made and how hard it is to clear. Lengths are in the overlay's local units.
struct ObscuringSabotageContext {
    static void Reflect(TypeBuilder<ObscuringSabotageContext>& type);

    int GetRandomObscuringItemCount() const;
    float GetDepthOffsetCenter() const { return minDepth + (maxDepth - minDepth) * 0.5f; }
    float GetDepthOffsetDelta() const { return maxDepth - minDepth; }
    /// None from an empty list.
    Ref<SceneObject> GetRandomObscuringItem() const;

    /// Shown while the overlay is up, standing by itself in the scene.
    AssetReferenceGameObject ambienceParticles;
    Vector3 ambienceLocation{0}, ambienceRotation{0};
    std::vector<AssetReferenceGameObject> obscuringItems;
    int minObscuringItemCount = 32, maxObscuringItemCount = 48;
    /// The two ends of the depth range, in either order.
    float minDepth = 0.4f, maxDepth = 0.25f;
    /// Width and height of the area the items are spread over.
    Vector2 dimensions{0};
    float minItemScale = 0, maxItemScale = 0;
    /// Seconds after the end until the overlay removes itself.
    float destructionDelay = 3;
    /// The swipe length, in viewport units, that clears it.
    float requiredDragDistance = 10;
    Vector3 relativePromptPosition{0}, relativeGesturePosition{0};
};

class ObscuringSabotageConfig : public DistractionConfig {
public:
    static void Reflect(TypeBuilder<ObscuringSabotageConfig>& type);

    const ObscuringSabotageContext& Context() const { return context; }

private:
    ObscuringSabotageContext context;
};

/// One thing of the cloud. It grows in, shrinks as the cloud is cleared, is pushed by the finger and drifts home.
class ObscuringObject final : public Component {
public:
    static void Reflect(TypeBuilder<ObscuringObject>& type);

    void Initialize(float scale);
    void SetClearProgress(float progress);
    void Push(Vector3 velocityChange) { velocity += velocityChange; }
    /// Shrinks away, then bursts.
    void End();

    Vector3 StartPosition() const { return startPosition; }
    float StartScale() const { return startScale; }
    Vector3 Velocity() const { return velocity; }

private:
    void OnFixedUpdate() override;
    void OnDestroy() override { sequence.Kill(); }

    Ref<ParticleSystem> exitParticleSystem;
    float progressScaleRange = 0.44f;
    float velocityDeadRange = 0.0005f;
    float velocityDecayMultiplier = 2;
    float pushBackVelocityMultiplier = 0.001f;
    float minPushBackDistance = 0.1f;

    Vector3 startPosition{0};
    float startScale = 0;
    /// Local units per physics step.
    Vector3 velocity{0};
    Tween sequence;
};

/// The cloud in front of the camera, and the swiping that clears it.
class ObscuringSabotageVisualizer final : public Component {
public:
    static void Reflect(TypeBuilder<ObscuringSabotageVisualizer>& type);

    void SetContext(const ObscuringSabotageContext& value) { context = value; }
    void CreateDistraction();
    float ClearProgress() const { return clearProgress; }
    const std::vector<Ref<ObscuringObject>>& ObscuringItems() const { return obscuringItems; }
    bool IsEnding() const { return distractionEndEnumerator.Running(); }

    /// Once the cloud has gone.
    SafeEvent<> DistractionEnd;

private:
    void OnUpdate() override;
    void OnDestroy() override;
    void OnDrag(Vector2 current);
    Steps DistractionEndEnumerator();

    std::optional<ObscuringSabotageContext> context;
    std::vector<Ref<ObscuringObject>> obscuringItems;
    Ref<SceneObject> ambienceParticles;
    float clearProgress = 0;
    std::optional<Vector2> previousMouseViewPos;
    Routine distractionEndEnumerator;
    Tween ambientParticleOutTween;
};

class ObscuringSabotageDistraction final : public BaseDistraction<ObscuringSabotageConfig, IMiniGameWithInputBlock> {
public:
    const Ref<ObscuringSabotageVisualizer>& Visualizer() const { return visualizer; }

protected:
    void OnInitialize(Ref<ObscuringSabotageConfig> config, Ref<IMiniGameWithInputBlock> miniGame) override;
    void CreatePrompt(Ref<MiniGameBase> typedMiniGame) override;
    void CreateGesture(Ref<MiniGameBase> typedMiniGame) override;
    void OnMiniGameStarted() override;
    void OnMiniGameFinished(bool fromTimerElapsed) override;
    void OnMiniGameStopped() override;

private:
    void CreateVisualizer();
    Ref<SceneObject> CreateAnchor(const std::string& name, Vector3 offset);
    void OnDistractionFinish();
    void EndWithMiniGame();

    Ref<ObscuringSabotageVisualizer> visualizer;
    Subscription distractionEnd;
};

}
