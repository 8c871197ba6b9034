#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/building/etch/EtchBaseMiniGame.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Engine {
class UiImage;
}

namespace Corvane::Project {

class ClipboardContext;
class ClipboardVisualizer;
class SlideButton;

/// Cut as many pieces as you like and build a tower of them, until it is high enough, the slider or the clock ends the
/// step.
class EtchStackingMiniGame : public MiniGame<IEtchStackingConfig, EtchStackingStorage, EtchBaseMiniGame> {
public:
    static void Reflect(TypeBuilder<EtchStackingMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    void ShowTutorial(bool fromTimer) override;
    /// The top of the highest good piece, and at least 0.
    float StackHeight() const;
    float HighestDroppedRoot() const;

private:
    const IEtchBaseConfig& EtchConfig() const override { return *config; }
    bool CanCutMultipleTimes() const override { return true; }
    void StoreResults() override;
    void OnGoodStack() override;
    void OnCutDroppedDown() override;
    Steps OnCakeFinishedDropping() override;
    void DestroyPreview() override;
    void CreatePreview(int stepIndex) override;
    void ResetForNextStep() override;
    void ShowGuideline() override;
    void HideGuideline() override;
    void OnMiniGameInitialize() override;
    void UpdateCameraSetup() override;
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    void OnStopMiniGame(Ref<EtchStackingStorage> into) override;
    bool ShouldShowSliderFeedback() override { return GoodStackedShapes().empty(); }
    Steps MoveStackHeightEnumerator(float duration);
    /// The tower has reached the lamp: the step ends once the warning that says so has been read.
    Steps EndStepAtTheLamp(bool warnedNow);
    Ref<SceneObject> DefaultCameraObject() const;

    float minDistanceBetweenStack = 0.25f;
    Vector3 startStackingPosition, startCameraPosition;
    bool hasShownDontHitTheCeiling = false;
    Ref<SceneObject> previewInstance, stackingCamera;
    Routine reachedTheLampRoutine;
    Subscription sliceFinished;
};

/// One pictured shape a step: cut it once and the game moves on; when the clock runs out first, the whole slab goes.
class EtchCollectingMiniGame : public MiniGame<IEtchCollectingConfig, EtchCollectingStorage, EtchBaseMiniGame> {
public:
    static void Reflect(TypeBuilder<EtchCollectingMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    void ShowTutorial(bool fromTimer) override;

private:
    const IEtchBaseConfig& EtchConfig() const override { return *config; }
    bool CanCutMultipleTimes() const override { return false; }
    void StoreResults() override;
    void OnCutDroppedDown() override;
    Steps OnCakeFinishedDropping() override { co_return; }
    void DestroyPreview() override {}
    void CreatePreview(int stepIndex) override;
    void OnNewPedestalCreated() override { currentPedestalVelocity = {}; }
    void ResetForNextStep() override;
    void VisualizeSliderChange(float value) override;
    void PositionShapeInStorage(const Ref<PolygonTarget>& piece, RuntimeEtchResult& result) override;
    void ContinueToNextStep() override;
    void OnTimerFinished() override;
    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    void OnFixedUpdate() override;
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    void OnStopMiniGame(Ref<EtchCollectingStorage> into) override;
    void TryShowPositiveFeedback();
    Steps WaitThenContinueToNextStepEnumerator();

    std::shared_ptr<EtchCollectingUiContext> collectingContext;
    Vector3 pedestalTargetPosition, currentPedestalVelocity;
    int remainingPositiveFeedback = 2;
    Routine continueToNextStepRoutine;
};

/// Both etch games' window: the slider and the clipboard, with the step's words on it.
class EtchBaseMiniGameWindow : public WindowLoadableWithContext<EtchBaseUIContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<EtchBaseMiniGameWindow>& type);

protected:
    void OnWindowShow() override;
    void OnWindowHide() override;
    virtual void OnReferenceTextChanged(std::string term);

    Ref<SlideButton> slideButton;
    Ref<ClipboardVisualizer> clipboardVisualizer;
    /// Made on each show.
    std::shared_ptr<ClipboardContext> clipboardContext;

private:
    void OnSlideRejected();
    void OnGameFinished();
    void OnSetClipboardVisible(bool visible);
    Subscription slideRejected;
    Subscription gameFinished;
    Subscription setClipboardVisible;
    Subscription referenceTextChanged;
};

class EtchStackingMiniGameWindow final : public EtchBaseMiniGameWindow {
public:
    static void Reflect(TypeBuilder<EtchStackingMiniGameWindow>& type);
};

/// Adds the picture of the shape to cut, and shows the board only while a target waits.
class EtchCollectingMiniGameWindow final : public EtchBaseMiniGameWindow {
public:
    static void Reflect(TypeBuilder<EtchCollectingMiniGameWindow>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnReferenceTextChanged(std::string term) override;
    void OnTargetShape(Ref<Sprite> sprite);
    void OnTargetVisibility();
    EtchCollectingUiContext& Collecting() const;

    Ref<UiImage> targetShapeImage;
    Subscription targetShapeUpdated;
    Subscription targetVisibilityUpdated;
};

}
