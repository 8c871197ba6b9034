#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/building/stacking/StackingDropController.h"
#include "game/minigames/building/stacking/StackingStorage.h"
#include "game/minigames/core/lifecycle/MiniGame.h"

namespace Corvane::Project {

class StackingUiContext;

/// The player taps to drop each swinging layer onto the stack, and spreads buttercream to widen the next one's target.
class StackingCakesMiniGame : public MiniGame<IStackingCakesConfig, StackingCakesStorage>,
                              public IMiniGameWithInputBlock,
                              public IMiniGameWithClipboard {
public:
    enum class GameStep { CakeDropping, ButterCream, Finishing };

    /// The seconds after a drop in which the finger spreads nothing.
    static constexpr float DROP_TO_BUTTERCREAM_DELAY = 0.1f;

    static void Reflect(TypeBuilder<StackingCakesMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    void ShowTutorial(bool fromTimer) override;
    void SetInputBlock(bool isBlocked) override;
    Ref<IClipboardContext> GetClipboardContext() const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;

    GameStep CurrentGameStep() const { return currentGameStep; }
    /// In the order of the settings.
    const std::vector<Ref<IStackableObject>>& Stackables() const { return stackables; }
    const Ref<StackingLayer>& CurrentLayer() const { return currentLayer; }
    int CurrentLayerIndex() const { return currentLayerIndex; }
    const Ref<StackingDropController>& DropController() const { return dropController; }
    Ref<StackingLayer> GetLastSuccessfulLayer() const;
    /// With `useCameraRules`, a layer counts only a moment after it has landed.
    Ref<StackingLayer> GetHighestStackable(bool useCameraRules) const;
    float GetStackHeight(bool useCameraRules) const;

private:
    float InitialTutorialDelay() const override { return 1; }
    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    void OnUpdate() override;
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    Steps FinishAnimationEnumerator() override;
    void OnStopMiniGame(Ref<StackingCakesStorage> into) override;

    void GenerateStackables();
    /// Readies the layer of the next setting that has one; empty when none is left.
    Ref<StackingLayer> TakeNextLayer();
    void AdvanceMiniGameStep();
    void SetProgress(int progress);
    void HideFeedback();

    void UnsubscribeFromDrops();
    void OnGoodCakeDrop(Ref<StackingLayer> layer, Vector3 offset);
    void OnGoodRevealDrop(Ref<StackingLayer> layer, Vector3 offset);

    void StartButterCreamMiniGame();
    void UpdateButterCream();
    void EndStroke();
    void StopButterCreamLoopSound();

    Ref<StackingDropController> dropController;
    Ref<Collider> counterTopCollider, layerStopCollider;
    Ref<SceneObject> platformRoot;
    AssetReferenceGameObject splatParticleEffect;
    AudioPlayable butterCreamLoopSound;

    GameStep currentGameStep = GameStep::CakeDropping;
    std::vector<Ref<IStackableObject>> stackables;
    std::vector<Ref<StackingLayer>> successfulLayers;
    Ref<StackingLayer> currentLayer;
    int currentLayerIndex = -1;
    std::shared_ptr<StackingUiContext> uiContext;
    bool isInputBlocked = false;

    /// The strokes begun on this layer.
    int buttercreamInputCounter = 0;
    std::optional<Vector2> previousButtercreamPosition;
    bool isDrawing = false, isFirstButterCreamPrompt = true;
    std::shared_ptr<AudioPlayer> butterCreamLoopSoundPlayer;
    Subscription dropTrigger;
    Subscription goodCakeDrop;
    Subscription badCakeDrop;
    Subscription goodRevealDrop;
};

}
