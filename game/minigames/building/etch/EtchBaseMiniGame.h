#pragma once

#include "engine/core/Subscription.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/minigames/building/etch/EtchStorage.h"
#include "game/minigames/core/cutting/PolygonCutter.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "game/ui/buttons/SlideButtonContext.h"

namespace Corvane::Project {

class EtchStackingPhysics;

/// What an etch game shares with its window: the slider, the clipboard that the window makes when it is shown, and the
/// game's signals to it.
class EtchBaseUIContext : public Object {
public:
    explicit EtchBaseUIContext(Held<IClipboardBehaviourContext> behaviour)
        : clipboardBehaviourContext(std::move(behaviour)) {}

    SlideButtonContext& SlideButton() { return slideButton; }
    const Held<IClipboardBehaviourContext>& ClipboardBehaviourContext() const { return clipboardBehaviourContext; }

    void DispatchGameFinishedEvent() { GameFinishedEvent.Dispatch(); }
    void DispatchSetClipboardVisible(bool visible) { SetClipboardVisibleEvent.Dispatch(visible); }
    void DispatchReferenceTextChanged(std::string term) { ReferenceTextChangedEvent.Dispatch(std::move(term)); }

    SlideButtonContext slideButton;
    /// The window sets these when it is shown.
    Ref<IClipboardContext> clipboardContext;
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;
    SafeEvent<> GameFinishedEvent;
    SafeEvent<bool> SetClipboardVisibleEvent;
    /// The term key.
    SafeEvent<std::string> ReferenceTextChangedEvent;

private:
    Held<IClipboardBehaviourContext> clipboardBehaviourContext;
};

using EtchStackingUIContext = EtchBaseUIContext;

/// Collecting shows the board only while a target waits to be cut, with the target's picture on it.
class EtchCollectingUiContext final : public EtchBaseUIContext {
public:
    using EtchBaseUIContext::EtchBaseUIContext;

    bool IsTargetVisible() const { return isTargetVisible; }
    void SetTargetVisibility(bool visible) {
        isTargetVisible = visible;
        TargetVisibilityUpdatedEvent.Dispatch();
    }
    void DispatchTargetShapeUpdatedEvent(Ref<Sprite> sprite) { TargetShapeUpdatedEvent.Dispatch(std::move(sprite)); }

    /// None hides the picture.
    SafeEvent<Ref<Sprite>> TargetShapeUpdatedEvent;
    SafeEvent<> TargetVisibilityUpdatedEvent;

private:
    bool isTargetVisible = false;
};

/// The cycle of both etch games: a slab on a pedestal for each step, cut with the lasso; the pieces drop onto the
/// platform; between steps the pedestal slides out and the next one in. The games add their own rules in the hooks.
class EtchBaseMiniGame : public MultiStepCore, public IMiniGameWithInputBlock, public IMiniGameWithClipboard {
public:
    static void Reflect(TypeBuilder<EtchBaseMiniGame>& type);
    static constexpr float DROP_DELAY_MIN = 1;
    enum class DropBehaviour { WaitForCutToStopMoving, WaitForFixedDuration };
    /// How a pedestal slides between steps: by its pose, or by its body, which carries what stands on it.
    enum class PedestalSlideBehaviour { TransformBased, PhysicsBased };

    void SetInputBlock(bool isBlocked) override { polygonCutter->SetInputBlock(isBlocked); }
    int CurrentStepIndex() const { return currentStepIndex; }
    const EtchBaseStepConfig& CurrentStepConfig() const { return EtchConfig().BaseStep(currentStepIndex); }
    const Ref<PolygonCutter>& Cutter() const { return polygonCutter; }
    const Ref<SceneObject>& PedestalInstance() const { return pedestalInstance; }
    const Ref<SceneObject>& PlatformInstance() const { return platformInstance; }
    bool IsTweeningPedestal() const { return isTweeningPedestal; }
    bool DidFinishCuttingAtLeastOneShape() const { return didFinishCuttingAtLeastOneShape; }
    bool IsDropping() const { return dropCakeRoutine.Running(); }
    const std::vector<Ref<PolygonTarget>>& GoodStackedShapes() const { return goodStackedShapes; }
    const std::vector<Ref<PolygonTarget>>& SpawnedShapes() const { return spawnedShapes; }
    const std::shared_ptr<EtchBaseUIContext>& UiContext() const { return uiContext; }
    Ref<IClipboardContext> GetClipboardContext() const override { return uiContext->clipboardContext; }
    Ref<IClipboardRefresh> ClipboardRefresh() const override { return uiContext->clipboardRefresh; }
    Ref<IClipboardAnimation> ClipboardAnimation() const override { return uiContext->clipboardAnimation; }
    const Ref<Rigidbody>& PedestalInstanceRigidbody() const { return pedestalInstanceRigidbody; }
    float PedestalMovementOffset() const { return pedestalMovementOffset; }
    const std::shared_ptr<AudioPlayer>& PedestalSlideLoopSoundPlayer() const { return pedestalSlideLoopSoundPlayer; }
    /// The cutter may take a stroke now.
    bool IsReadyToCut() const;

protected:
    /// Silences the pedestal's slide loop.
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    virtual const IEtchBaseConfig& EtchConfig() const = 0;
    virtual bool CanCutMultipleTimes() const = 0;
    virtual void StoreResults() = 0;
    virtual void OnGoodStack() {}
    virtual void OnCutDroppedDown();
    virtual Steps OnCakeFinishedDropping() = 0;
    virtual void DestroyPreview() = 0;
    virtual void CreatePreview(int stepIndex) = 0;
    virtual void OnNewPedestalCreated() {}
    virtual void ResetForNextStep();
    virtual void PositionShapeInStorage(const Ref<PolygonTarget>& piece, RuntimeEtchResult& result);
    virtual void ContinueToNextStep();
    virtual void VisualizeSliderChange(float) {}
    virtual void ShowGuideline();
    void SetSlideVelocity(float velocity);
    virtual void HideGuideline();

    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    Steps FinishAnimationEnumerator() override;
    void OnUpdate() override;
    bool ShouldShowSliderFeedback() override { return !didFinishCuttingAtLeastOneShape; }
    void AdvanceStep(bool fromTimerElapsed) override;
    void OnTimerFinished() override;
    /// The base's part of stopping.
    void StopEtch();
    void StartStep(bool isFirstStep);
    /// The slab is coming back after a cut that failed.
    bool IsRestartingStep() const { return isRestartingStep; }
    /// Acts on the timer's end once the slab is back from a failed cut's restart.
    void OnTimerFinishedOnceRestarted() { timerExpiredDuringRestart = true; }

    std::shared_ptr<EtchBaseUIContext> uiContext;
    Ref<PolygonCutter> polygonCutter;
    Ref<SceneObject> pedestalRoot;
    Ref<Rigidbody> pedestalInstanceRigidbody;
    float pedestalMovementOffset = 2, cameraTweenDuration = 1;
    std::map<int, std::vector<RuntimeEtchResult>> stepResults;

private:
    void SetupNextStep();
    Steps StartStepEnumerator(bool isFirstStep, bool restartStep);
    void OnCutStarted(Ref<PolygonTarget> slab);
    void OnCutFinished(std::vector<Ref<PolygonTarget>> pieces);
    Steps DropCakeEnumerator(std::vector<Ref<PolygonTarget>> pieces);
    Steps StepFinishedEnumerator(bool fromTimerElapsed);
    void ResetState();
    void StoreCurrentStep();
    void OnSliderChanged(float value);
    void OnSliderCompleted();
    PropertyBlockMaterialPair PairOf(int materialIndex) const;
    /// The particles' colour for cuts of that material: its mixed colour, or clear for the particles' own.
    Color ParticleColorOf(int materialIndex) const;
    EtchMaterialHelper materialHelper;
    /// The current pedestal to that world x, by its pose or its body.
    Tween SlidePedestal(float toX);

    float startViewDelay = 0.5f;
    PedestalSlideBehaviour slideBehaviour = PedestalSlideBehaviour::TransformBased;
    DropBehaviour dropBehaviour = DropBehaviour::WaitForCutToStopMoving;
    float dropWaitDuration = 0.25f;
    bool overviewOnceFinished = true;
    float overviewRotateSpeed = 25, overviewTime = 4;
    Ref<CameraID> overviewCamera, defaultCamera;
    AudioPlayable pedestalSlideLoopSound;
    std::shared_ptr<AudioPlayer> pedestalSlideLoopSoundPlayer;

    Routine dropCakeRoutine;
    int currentStepIndex = -1, currentMaterialIndex = 0;
    Ref<SceneObject> platformInstance, pedestalInstance, platformRoot;
    bool isRotatingPlatform = false, isTweeningPedestal = false, didFinishCuttingAtLeastOneShape = false;
    /// A timer that ran out while a failed cut restarted the slab, which is acted on once it is back.
    bool timerExpiredDuringRestart = false, isRestartingStep = false;
    std::vector<Ref<PolygonTarget>> goodStackedShapes, spawnedShapes;
    Subscription cutStarted;
    Subscription cutFinished;
    Subscription sliderChanged;
    Subscription sliderCompleted;
};

/// Marks the frame in which stored piece poses are given.
class StackingPlatformRoot : public Component {
public:
    static void Reflect(TypeBuilder<StackingPlatformRoot>& type) { type.Base<Component>(); }
};

}
