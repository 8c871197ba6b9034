#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "game/minigames/decorating/fondant/FondantDecorationConfig.h"
#include "game/minigames/decorating/fondant/FondantDecorationMiniGameWindow.h"

namespace Corvane::Project {

class IReferenceableComponent;

/// Each layer of the cake comes forward in turn; a sheet of fondant slides in on a panel, and the player cuts the
/// decoration's shape out of it with a finger. What stays shows live on the layer, and is stored as the step's result.
class FondantDecorationMiniGame : public MultiStepMiniGame<IFondantDecorationConfig, FondantDecorationStorage>,
                                  public IMiniGameWithClipboard {
public:
    /// Seconds.
    static constexpr float PANEL_HIDE_TIME = 0.5f;

    static void Reflect(TypeBuilder<FondantDecorationMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    Ref<IClipboardContext> GetClipboardContext() const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;

    const Ref<ShapeCuttingDrawAreaUI>& DrawArea() const { return drawArea; }
    /// None before the first decoration.
    const FondantDecorationStepConfig* CurrentStepConfig() const { return currentStepConfig; }
    int CurrentStepIndex() const { return currentStepIndex; }
    /// While the player may cut the current sheet.
    bool IsCutting() const;
    const std::vector<ShapeCuttingOutputData>& OutputDatas() const { return outputDatas; }
    const std::vector<Ref<IReferenceableComponent>>& Layers() const { return layers; }
    /// The holder of a layer; empty for one that is not in play.
    Ref<SceneObject> LayerHolder(const Ref<ReferenceId>& id) const;
    const std::shared_ptr<FondantDecorationUIData>& UiContext() const { return uiContext; }

    /// After each decoration is stored, while its sheet is still on the draw area.
    SafeEvent<> OnLayerFinished;

private:
    float InitialTutorialDelay() const override { return 2; }
    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    void OnStopMiniGame(Ref<FondantDecorationStorage> into) override;
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    Steps FinishAnimationEnumerator() override;
    void ShowTutorial(bool fromTimer) override;
    bool ShouldShowSliderFeedback() override;
    void AdvanceStep(bool fromTimerElapsed) override;
    void OnUpdate() override;

    int GetIndexOfLayer(const Ref<ReferenceId>& id) const;
    Ref<IReferenceableComponent> GetLayer(const Ref<ReferenceId>& id) const;
    void PopulateLayers();
    Ref<SceneObject> MakeHolder(const Ref<IReferenceableComponent>& layer);
    void ApplyStartColors();
    void ResetTimeToInitial();
    Steps StartSequence();
    void StartNextStep();
    Steps StepStart();
    Steps FocusOnLayer();
    Steps StepEnd();
    void OnDrawAreaChanged(Ref<ShapeCuttingDrawAreaUI> area);
    void OnUserSlideToComplete();
    void Unsubscribe();

    float overviewDelay = 2;
    Ref<SceneObject> resultTransform;
    float layerHeightOffset = 2;
    float layerTransitionTime = 1;
    float cameraTransitionTime = 2;
    CustomEase cameraTransitionCurve = Ease::InOutSine;
    FondantDecorationTweenSettings tweenSettings;
    AudioPlayableOneShot layerSlideOutSound, layerSlideInSound, cakeSlideOutSound;
    /// Degrees a second at which the layer being dressed turns, to show the sheet on every side.
    float layerTurnSpeed = 12;

    std::shared_ptr<FondantDecorationUIData> uiContext;
    Ref<ShapeCuttingDrawAreaUI> drawArea;
    std::vector<ShapeCuttingOutputData> outputDatas;
    int currentStepIndex = -1, previousStepIndex = -1;
    const FondantDecorationStepConfig* currentStepConfig = nullptr;
    std::vector<Ref<IReferenceableComponent>> layers;
    /// In the order of `layers`.
    std::vector<Ref<SceneObject>> layerObjects;
    std::vector<Ref<IReferenceableComponent>> allStorageLayers;
    std::vector<Vector3> originalLayerPositions;
    bool isSubscribed = false;
    /// Nothing was there to cut, and the game ends as soon as it is in play.
    bool finishWhenPlaying = false;
    Subscription drawAreaChanged;
    Subscription sliderCompleted;
};

}
