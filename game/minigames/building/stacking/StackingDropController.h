#pragma once

#include "framework/core/events/SafeEvent.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/building/stacking/StackingLayer.h"

namespace Corvane::Project {

class StackingCakesMiniGame;

/// Swings one layer at a time over the stack, drops it at a tap, and judges the drop.
class StackingDropController : public Component {
public:
    /// In `PreAiming` the layer is still scaling in.
    enum class DropState { Disabled, PreAiming, Aiming, Dropping };
    using Layer = const Ref<StackingLayer>&;

    static void Reflect(TypeBuilder<StackingDropController>& type);

    void Initialize(Ref<StackingCakesMiniGame> owner);
    /// The platform's, which the first good layer is jointed to.
    void SetBaseRigidbody(Ref<Rigidbody> body) { baseRigidbody = std::move(body); }
    void SetStackAnchor(Ref<StackAnchorRoot> anchor) { stackAnchorRoot = std::move(anchor); }
    void SetInputBlocked(bool locked) { inputLocked = locked; }
    void AddLayerToSpawnPoint(const IStackableObject& layer);

    void StartDropMiniGame(Layer layer);
    /// Without `bypassChecks`, only while aiming and not blocked.
    void TryDropTrigger(Layer layer, bool bypassChecks);
    /// Drops them one after another, each from a random point of its swing.
    Steps DropRemainingLayers(std::vector<Ref<StackingLayer>> remainingLayers);

    /// Its middle and its bottom, from the position of the last good layer, which may be empty.
    static Vector3 GetLayerPositionDifference(Layer layer, Layer lastSuccessfulLayer);
    /// Endless before the first good drop.
    float GetLayerTargetRadius() const;
    bool IsDropGood(Layer layer, Vector3 layerPositionDifference, Layer targetLayer) const;

    Ref<StackingLayer> CurrentLayer() const;
    DropState State() const { return dropState; }
    float PreviousDropTime() const { return previousDropTime; }
    bool IsScalingIn() const { return startMinigameRoutine.Running(); }
    bool IsDropping() const { return dropCakeRoutine.Running(); }

    SafeEvent<Ref<StackingLayer>> DropTriggerEvent;
    /// Once the layer has landed or tumbled, with its position difference when it was let go.
    SafeEvent<Ref<StackingLayer>, Vector3> GoodCakeDropEvent, BadCakeDropEvent;

private:
    void OnUpdate() override;
    void OnDestroy() override;

    Steps StartDropMiniGameAfterDelay(Ref<StackingLayer> layer);
    Steps DropCakeEnumerator(Ref<StackingLayer> layer);
    Tween ScaleIn(Layer layer, float seconds);
    Ref<Rigidbody> GetAttachingRigidbody() const;
    void AdjustSpawnLocation(Layer layer);
    static void ApplyLayerTransformConfig(Layer layer);
    void SetDropPosition(Layer layer, float timeOffset) const;

    Ref<SceneObject> dropSpawnPoint, hitArea;
    /// The seconds that a layer takes to scale in.
    float startingDelay = 1;
    AudioPlayableOneShot dropSound;

    Ref<StackingCakesMiniGame> miniGame;
    Ref<StackAnchorRoot> stackAnchorRoot;
    Ref<Rigidbody> baseRigidbody;
    float previousDropTime = 0;
    DropState dropState = DropState::Disabled;
    bool inputLocked = false;
    Routine startMinigameRoutine, dropCakeRoutine;
    Tween scaleInTween;
};

}
