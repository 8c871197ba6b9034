/*
 * Drives a moulding game step by step: shapes come from the steps of an IModelingConfig, and what
 * was moulded is handed to a ModelingStorage when the game stops. A completed slider and an
 * elapsed timer both lead to AdvanceStep, which learns from its flag which of them it was. The
 * uiContext is shared with the window, whose handlers react to the events dispatched through it.
 * Indices, configuration pointers and the current result together describe where the game stands,
 * so they have to change together.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "framework/assets/NamedTemplates.h"
#include "game/minigames/core/lifecycle/MultiStepMiniGame.h"
#include "game/minigames/shaping/modelling/ModelingStorage.h"

namespace Corvane::Engine {
class TimelinePlayer;
}

namespace Corvane::Project {

// Declared but not defined here, which is enough for the handles below; code that calls into these
// classes needs their own headers.
class InteractionController;
class ModelingLazySusan;
class ModelingUiContext;
class SplineModeler3D;

/// The player moulds shapes on a turntable by pushing and pulling their silhouettes, one shape a step. Dragging the
/// turntable shows another side; a multi-step step turns it itself at each timed round.
class ModelingMiniGame final : public MultiStepMiniGame<IModelingConfig, ModelingStorage>,
                               public IMiniGameWithClipboard,
                               public IDrawsAhead {
public:
    static void Reflect(TypeBuilder<ModelingMiniGame>& type);
    /// The models that the clipboard will show, as it shows them: as widgets.
    void DrawAhead(std::span<const Ref<SceneObject>> drawn) const override;

    Ref<WindowID> GetWindowID() const override;
    Ref<IClipboardContext> GetClipboardContext() const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;
    std::vector<Ref<SceneObject>> WorkInHand() const override;
    void ShowTutorial(bool fromTimer) override;
    void HideTutorial() override;

    // This and the other accessors that return a const reference expose the member itself, so a
    // later step's change shows through. Copy the Ref to hold on to one particular object.
    const Ref<SplineModeler3D>& SplineModeler() const { return splineModeler; }
    const Ref<ModelingLazySusan>& LazySusan() const { return currentLazySusan; }
    const Ref<SplineModelingResultTarget>& CurrentResult() const { return currentResult; }
    int CurrentStepIndex() const { return currentStepIndex; }
    int CurrentMultiStepIndex() const { return currentMultiStepIndex; }
    float ModifiedSplineDistance() const { return modifiedSplineDistance; }
    /// The player may mould now.
    bool IsModelling() const;
    const std::shared_ptr<ModelingUiContext>& UiContext() const { return uiContext; }

private:
    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    void OnStopMiniGame(Ref<ModelingStorage> into) override;
    Steps FinishAnimationEnumerator() override;
    void OnUpdate() override;
    // Holds only while the total moulded distance is about zero. As that total is kept across
    // steps, moulding in the first step also turns this off for the later ones.
    bool ShouldShowSliderFeedback() override { return Approximately(modifiedSplineDistance, 0); }
    void AdvanceStep(bool fromTimerElapsed) override;

    // Passes false because the player ended the step, not the timer.
    void OnSliderCompleted() { AdvanceStep(false); }
    void OnSplineModified(bool outward, float distance);
    void OnRotateStarted();
    void OnRotateEnded();
    void SubscribeToRotation();
    void UnsubscribeFromRotation();
    void SetModellingEnabled(bool enabled);

    void GoToNextStep(bool firstStep);
    Steps GoToNextStepEnumerator(bool firstStep);
    Steps OverviewEnumerator();
    Steps PlayTimeline(Ref<TimelinePlayer> timeline);
    Steps TutorialEnumerator();
    void SpawnNewShapeForStep();
    void StoreResultsForCurrentStep();

    Ref<SplineModeler3D> splineModeler;
    CustomEase cameraTransitionCurve = Ease::InOutSine;
    float cameraTransitionTime = 1;
    // Works together with rotationSpeed: 3 seconds at 5 degrees a second come to 15 degrees.
    float overviewDuration = 3;
    /// Degrees a second, in the overview.
    float rotationSpeed = 5;
    Ref<InteractionController> interactionController;
    float uxPromptDelay = 4;
    Ref<TimelinePlayer> removeShapeTimeline, addShapeTimeline;
    Ref<SceneObject> shapeTarget, shapeAnchor;

    std::shared_ptr<ModelingUiContext> uiContext;
    // These three pointers own nothing. The configuration they point into must stay alive and its
    // step lists must not be resized while they are in use.
    const ModelingStepConfiguration* currentStepConfig = nullptr;
    const ModelingMultiStepConfiguration* currentMultiStepConfig = nullptr;
    const ModelingMultiStepConfiguration::PartialStep* currentPartialStep = nullptr;
    // Steps count from 0, so -1 in either index names no step. ModelingRecord::FindFault refuses a
    // stored shape with such an index.
    int currentMultiStepIndex = -1;
    int currentStepIndex = -1;
    /// Since the mini-game began; never reset.
    float modifiedSplineDistance = 0;
    bool hasShownSoArtistic = false;
    bool isSubscribedToRotation = false;
    Ref<SplineModelingResultTarget> currentResult;
    Ref<ModelingLazySusan> currentLazySusan;
    Routine tutorialRoutine;
    // Holds at most one result for a key and iterates in ascending key order.
    std::map<int, Ref<SplineModelingResultTarget>> results;
    Subscription rotateStarted;
    Subscription rotateEnded;
    Subscription splineModified;
    Subscription sliderCompleted;
};

}
