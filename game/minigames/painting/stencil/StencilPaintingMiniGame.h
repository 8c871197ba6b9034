#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "game/minigames/painting/stencil/StencilPaintingMiniGameWindow.h"
#include "game/minigames/painting/stencil/StencilSlots.h"

namespace Corvane::Project {

class ColorOutputManager;
class IReferenceableComponent;
class LazySusanNoPhysics;
class LazySusanStick;

/// Stencils on cake layers: in a cutting step a sheet slides onto a slot of the layer and the finger cuts holes in it;
/// in a painting step the finger paints the layer, which takes the paint only through the holes of its sheets, and then
/// the sheets lift off. The paint of each layer is the step's result.
class StencilPaintingMiniGame : public MultiStepMiniGame<IStencilPaintingConfig, StencilPaintingStorage>,
                                public IMiniGameWithClipboard {
public:
    using SlotList = std::vector<Ref<StencilPaintingStencilSlot>>;

    static void Reflect(TypeBuilder<StencilPaintingMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    Ref<IClipboardContext> GetClipboardContext() const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;
    std::vector<Ref<SceneObject>> WorkInHand() const override;

    /// Gives every paintable of the object the config's brushes.
    void PrepareLayer(const Ref<SceneObject>& layer) const;
    int CurrentStepIndex() const { return currentStepIndex; }
    const StencilPaintingStepConfig* CurrentStepConfig() const { return currentStepConfig; }
    const Ref<IReferenceableComponent>& CurrentLayer() const { return currentLayer; }
    const Ref<ShapeCuttingDrawAreaMesh>& CurrentDrawArea() const { return currentDrawArea; }
    const Ref<StencilPaintingPainter>& Painter() const { return painter; }
    const std::vector<Ref<IReferenceableComponent>>& Layers() const { return layers; }
    /// While the player may cut or paint the current step.
    bool IsInStep() const { return IsPlaying() && !IsAdvancingStep() && currentStepConfig; }

private:
    float InitialTutorialDelay() const override { return 1; }
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    void OnStopMiniGame(Ref<StencilPaintingStorage> into) override;
    void OnMiniGameInitialize() override;
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    Steps FinishAnimationEnumerator() override;
    void ShowTutorial(bool fromTimer) override;
    bool ShouldShowSliderFeedback() override;
    void AdvanceStep(bool fromTimerElapsed) override;

    void PopulateCakeLayers();
    void GeneratePlaceholderLayers();
    Ref<SceneObject> GetAttachmentTransform() const;
    Ref<IReferenceableComponent> GetLayer(const Ref<ReferenceId>& id) const;
    Ref<IReferenceableComponent> SubstituteFor(const Ref<ReferenceId>& id) const;
    void UpdateProgress();
    void OnUserSlideToComplete();
    void OnPainted(float distance);
    std::vector<ModelPaintingResultData> GatherResults() const;
    std::shared_ptr<SlotList> SlotsOf(const Ref<ReferenceId>& id) const;

    Steps ContinueToNextStepEnumerator();
    Steps SkipStepEnumerator();
    Steps FinishPreviousStepEnumerator();
    Steps SwapTargetCakeEnumerator();
    Steps HidePreviousCakeLayerEnumerator();
    Steps ShowCurrentCakeLayerEnumerator();
    Steps ContinueToStencilCuttingStep();
    Steps ContinueToPaintingStep();
    Steps FinishPaintingStepEnumerator();
    Steps FinishStencilCuttingStepEnumerator();

    Ref<SceneObject> cakeResultTransform;
    Ref<StencilPaintingPainter> painter;
    float cameraTransitDuration = 0.6f;
    float paintRevealDuration = 1;
    CustomEase cameraEase = Ease::OutQuad;
    float layerOffScreenX = 3;
    float layerMoveDuration = 0.5f;
    AssetReferenceGameObject placeholderCakeLayer;
    AudioPlayableOneShot cakeSlideInSound, cakeSlideOutSound, stencilSlideInSound, stencilSlideOutSound;

    Ref<SceneObject> lazySusanObject;
    Ref<LazySusanNoPhysics> lazySusan;
    Ref<LazySusanStick> lazySusanStick;
    std::shared_ptr<StencilPaintingUiContext> uiContext;
    std::vector<StencilPaintingStepConfig> stepConfigs;
    int currentStepIndex = -1;
    float currentPaintDistance = 0;
    Ref<ColorOutputManager> colorOutputManager;
    std::vector<Ref<IReferenceableComponent>> layers;
    /// The layers that stand in for those that the earlier steps did not make, by the identifier asked for.
    std::vector<std::pair<Ref<ReferenceId>, Ref<IReferenceableComponent>>> substitutes;
    Ref<IReferenceableComponent> currentLayer;
    const StencilPaintingStepConfig* currentStepConfig = nullptr;
    const StencilPaintingStepConfig* previousStepConfig = nullptr;
    /// The sheets cut on each layer so far, in the order of their steps.
    std::vector<std::pair<Ref<ReferenceId>, std::shared_ptr<SlotList>>> layerIndexToStencilSlots;
    float registeredPaintDuration = 0;
    bool hasShownSoCreative = false;
    std::optional<Engine::Sequence> cakeMovementSequence;
    Ref<ShapeCuttingDrawAreaMesh> currentDrawArea;
    Routine skipStepRoutine;
    /// There was nothing to play, and the game ends as soon as it is in play.
    bool finishWhenPlaying = false;
    Subscription sliderCompleted;
    Subscription paintedSubscription;
};

}
