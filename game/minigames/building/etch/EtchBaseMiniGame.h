#pragma once

#include "game/hud/clipboard/ClipboardContext.h"
#include "game/minigames/building/etch/EtchStorage.h"
#include "game/minigames/core/cutting/PolygonCutter.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "game/ui/buttons/SlideButtonContext.h"

namespace Corvane::Project {

class EtchStackingPhysics;

/// What an etch game shares with its window.
class EtchBaseUIContext : public Object {
public:
    explicit EtchBaseUIContext(Held<IClipboardBehaviourContext> behaviour)
        : clipboard(std::make_shared<ClipboardContext>(std::move(behaviour))) {}

    SlideButtonContext slideButton;
    std::shared_ptr<ClipboardContext> clipboard;
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;
    SafeEvent<> GameFinishedEvent;
    SafeEvent<std::string> ReferenceTextChangedEvent;
    /// None hides the picture.
    SafeEvent<Ref<Sprite>> TargetShapeUpdatedEvent;
    /// What the board shows now, for a window that opens later.
    std::string referenceText;
    Ref<Sprite> targetShape;

    void SetReferenceText(std::string term) {
        referenceText = term;
        ReferenceTextChangedEvent.Dispatch(std::move(term));
    }
    void SetTargetShape(Ref<Sprite> sprite) {
        targetShape = sprite;
        TargetShapeUpdatedEvent.Dispatch(std::move(sprite));
    }
};

/// The cycle of both etch games: a slab on a pedestal for each step, cut with the lasso; the pieces drop onto the
/// platform; between steps the pedestal slides out and the next one in. The games add their own rules in the hooks.
class EtchBaseMiniGame : public MultiStepCore, public IMiniGameWithInputBlock {
public:
    static void Reflect(TypeBuilder<EtchBaseMiniGame>& type);
    static constexpr float DROP_DELAY_MIN = 1;
    enum class DropBehaviour { WaitForCutToStopMoving, WaitForFixedDuration };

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
    EtchMaterialHelper materialHelper;
    Steps SlidePedestal(Ref<SceneObject> pedestal, float toX);

    float startViewDelay = 0.5f;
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
    bool timerExpiredDuringRestart = false;
    std::vector<Ref<PolygonTarget>> goodStackedShapes, spawnedShapes;
};

/// Marks the frame in which stored piece poses are given.
class StackingPlatformRoot : public Component {
public:
    static void Reflect(TypeBuilder<StackingPlatformRoot>& type) { type.Base<Component>(); }
};

}
