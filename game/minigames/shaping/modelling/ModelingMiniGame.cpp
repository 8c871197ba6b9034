/*
 * Runs the moulding game from setting up the turntable to storing the last shape.
 * `GoToNextStepEnumerator` is its hub: it chooses the next round or step, stores a finished shape,
 * plays the transitions, spawns the next shape and gives control back. For the first step it stops
 * short of that, and `OnPostStartMiniGame` does the rest. The step and round indices, with
 * pointers into the config's step list, say where the game stands. Moulding is switched off while
 * the table turns, by the rotation events or by the hub itself.
 */
#include "game/minigames/shaping/modelling/ModelingMiniGame.h"

#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/core/Reflection.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ui/windows/WindowID.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/core/interaction/InteractionController.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/shaping/modelling/ModelingLazySusan.h"
#include "game/minigames/shaping/modelling/ModelingMiniGameWindow.h"
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {

void ModelingMiniGame::DrawAhead(std::span<const Ref<SceneObject>>) const {
    // With a text clipboard the reference models are not shown, so there is nothing to draw ahead.
    if (!config || config->UseTextReference()) return;
    std::vector<Ref<SceneObject>> models;
    for (const ModelingStepConfiguration& step : config->Steps()) {
        if (step.referenceTemplate.IsValid()) models.push_back(step.referenceTemplate.Get());
    }
    Graphics::DrawAheadAsWidgets(models);
}

void ModelingMiniGame::Reflect(TypeBuilder<ModelingMiniGame>& type) {
    using Self = ModelingMiniGame;
    type.Base<MiniGameCore>().Field("splineModeler", &Self::splineModeler).Required();
    type.Field("cameraTransitionCurve", &Self::cameraTransitionCurve);
    type.Field("cameraTransitionTime", &Self::cameraTransitionTime).Field("overviewDuration", &Self::overviewDuration);
    type.Field("rotationSpeed", &Self::rotationSpeed);
    type.Field("interactionController", &Self::interactionController).Required();
    type.Field("uxPromptDelay", &Self::uxPromptDelay);
    type.Field("removeShapeTimeline", &Self::removeShapeTimeline).Required();
    type.Field("addShapeTimeline", &Self::addShapeTimeline).Required();
    type.Field("shapeTarget", &Self::shapeTarget).Required().Field("shapeAnchor", &Self::shapeAnchor).Required();
}

Ref<WindowID> ModelingMiniGame::GetWindowID() const {
    return WindowID::MiniGameModeling();
}

// Null until `OnMiniGameInitialize` has made the context; the other two clipboard getters follow
// the same rule.
Ref<IClipboardContext> ModelingMiniGame::GetClipboardContext() const {
    return uiContext ? uiContext->clipboardContext : nullptr;
}

Ref<IClipboardRefresh> ModelingMiniGame::ClipboardRefresh() const {
    return uiContext ? uiContext->clipboardRefresh : nullptr;
}

Ref<IClipboardAnimation> ModelingMiniGame::ClipboardAnimation() const {
    return uiContext ? uiContext->clipboardAnimation : nullptr;
}

std::vector<Ref<SceneObject>> ModelingMiniGame::WorkInHand() const {
    if (!currentResult || !currentResult->Renderer()) return {};
    return {currentResult->Renderer()->Owner()};
}

// A missing turntable counts as one that is not turning.
bool ModelingMiniGame::IsModelling() const {
    return IsPlaying() && !IsAdvancingStep() && splineModeler->Enabled() &&
           !(currentLazySusan && currentLazySusan->IsRotating());
}

void ModelingMiniGame::OnMiniGameInitialize() {
    MultiStepCore::OnMiniGameInitialize();
    uiContext = std::make_shared<ModelingUiContext>(Held<IClipboardBehaviourContext>(config.Get()));
    sliderCompleted = uiContext->slideButtonContext.SliderCompletedEvent +=
        {this, &ModelingMiniGame::OnSliderCompleted};
    RegisterSliderFeedbackEvents(&uiContext->slideButtonContext, config->SliderFeedbackPromptId());
    splineModified = splineModeler->OnSplineModifiedEvent() += {this, &ModelingMiniGame::OnSplineModified};
    // Input stays off through the whole opening, until `OnPostStartMiniGame` switches it on.
    splineModeler->SetEnabled(false);
    interactionController->SetEnabled(false);

    const Ref<SceneObject> turntable = Instantiate(config->LazySusanTemplate().Get(), Owner());
    currentLazySusan = turntable->GetComponentInChildren<ModelingLazySusan>();
    // Set-up ends here without a turntable, and `currentLazySusan` stays null, which is why the
    // other methods test it before use.
    if (!currentLazySusan) return Log::Error("The modelling turntable template has no ModelingLazySusan");
    // The pin holds each shape by its centre, so it is as tall as the furthest that any shape may be pulled out.
    float height = 0;
    // Steps without a shape are passed over. Radii of 0.3 and 0.5 give a pin height of 0.5, which
    // then serves every step.
    for (const ModelingStepConfiguration& step : config->Steps())
        if (step.shape) height = std::max(height, step.shape->MaximumRadius());
    currentLazySusan->SetPinHeight(height);
    // With an identity local pose under the table's target, the anchor, and whatever hangs below
    // it, follows each turn and sits at the top of the pin.
    shapeAnchor->SetParent(currentLazySusan->TargetTransform(), Keep::LocalPose);
    shapeAnchor->SetLocalPosition({});
    shapeAnchor->SetLocalRotation({});
    shapeAnchor->SetLocalScale(Vector3(1));
}

Steps ModelingMiniGame::OnStartMiniGame() {
    OpenWindowWithContext(uiContext);
    // The start counts as done only once this routine has ended, so the first shape is in place
    // before play opens.
    GoToNextStep(true);
    while (startStepRoutine.Running()) co_yield NextFrame;
}

// Does for the first step what the end of `GoToNextStepEnumerator` does for later ones, and also
// shows the tutorial and the slider.
Steps ModelingMiniGame::OnPostStartMiniGame() {
    SetModellingEnabled(true);
    if (currentMultiStepIndex == 0) SubscribeToRotation();
    StartTimer();
    SetIdleTutorialEnabled(true);
    ShowTutorial(false);
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(true);
    co_return;
}

void ModelingMiniGame::SetModellingEnabled(bool enabled) {
    splineModeler->SetEnabled(enabled);
    interactionController->SetEnabled(enabled);
}

void ModelingMiniGame::AdvanceStep(bool) {
    // A second request during a transition is dropped; otherwise it would restart the routine and
    // skip a round or a step.
    if (IsFinished() || State() >= MiniGameState::Finished || IsAdvancingStep()) return;
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(false);
    interactionController->SetEnabled(false);
    StopTimer();
    SetIdleTutorialEnabled(false);
    GoToNextStep(false);
}

void ModelingMiniGame::GoToNextStep(bool firstStep) {
    Routine::StopAndStart(startStepRoutine, GoToNextStepEnumerator(firstStep), this);
}

Steps ModelingMiniGame::GoToNextStepEnumerator(bool firstStep) {
    const auto& steps = config->Steps();
    bool isNewStep = true;
    // True while the current step has rounds left. With three rounds, indices 0 and 1 move on to
    // the next round, and at 2 the step itself is finished. The cast to int matters for an empty
    // list: the bound becomes -1 and not a huge unsigned number.
    if (currentStepConfig && currentMultiStepConfig &&
        currentMultiStepIndex < int(currentMultiStepConfig->steps.size()) - 1) {
        isNewStep = currentMultiStepIndex == -1;
        ++currentMultiStepIndex;
    } else {
        // Must run before the index and the config pointer move on, because it files the shape
        // under both. It does nothing when no step is under way.
        StoreResultsForCurrentStep();
        ++currentStepIndex;
        LogAdvanceStep(currentStepIndex);
        // Also 0 for a step without rounds, so the later tests for index 0 hold for such a step
        // too.
        currentMultiStepIndex = 0;
        uiContext->DispatchStepFinishedEvent();
    }

    // Done before the turns below; otherwise the end of such a turn would switch the modeller on
    // in the middle of the transition.
    if (currentStepIndex > 0 || currentMultiStepIndex > 0) UnsubscribeFromRotation();
    SetModellingEnabled(false);
    // Progress counts steps only, so moving between the rounds of one step leaves it unchanged.
    currentProgress = currentStepIndex;
    maxProgress = int(steps.size());
    DispatchOnProgressChangedEvent();
    DispatchResetTimer();

    // Reached once the last shape has been stored: with two steps, when the index becomes 2. The
    // pointers are cleared before finishing, so that nothing treats the last step as current.
    if (currentStepIndex >= int(steps.size())) {
        currentStepConfig = nullptr;
        currentPartialStep = nullptr;
        currentMultiStepConfig = nullptr;
        FinishMiniGame(false);
        co_return;
    }

    // The finished shape gets its overview and exit here. The first step has no shape before it,
    // and a later round keeps working on the same one.
    if (!firstStep && isNewStep) {
        co_yield OverviewEnumerator();
        co_yield PlayTimeline(removeShapeTimeline);
        if (currentResult) {
            currentResult->Owner()->SetActive(false);
            // Detached so that it no longer moves with `shapeTarget`, which is repositioned for
            // the next shape.
            currentResult->Owner()->SetParent(nullptr);
        }
    }

    HideTutorial();
    // Points into the config's own list, which must therefore not change while the step runs.
    currentStepConfig = &steps[size_t(currentStepIndex)];
    currentMultiStepConfig = currentStepConfig->isMultiStep ? &currentStepConfig->multiStepConfiguration : nullptr;
    // In a step with rounds the game chooses the side, so the player's drags must not turn the
    // table.
    const bool mayTurn = !currentStepConfig->isMultiStep;
    if (currentLazySusan) currentLazySusan->SetCanInteract(mayTurn);
    // Null as well when a step is marked as having rounds but lists none; it then runs on its own
    // duration, as a single step.
    currentPartialStep = currentMultiStepConfig && currentMultiStepIndex < int(currentMultiStepConfig->steps.size())
                             ? &currentMultiStepConfig->steps[size_t(currentMultiStepIndex)]
                             : nullptr;

    if (!currentPartialStep) {
        const float seconds = float(currentStepConfig->stepDuration.Seconds());
        SetCurrentStepTimer(seconds, seconds);
        ResetStoredStepTimer();
        SpawnNewShapeForStep();
        co_yield PlayTimeline(addShapeTimeline);
        if (currentLazySusan) currentLazySusan->RotateTowards(SplineModelingOrientation::Forward);
    } else {
        const float seconds = float(currentPartialStep->duration.Seconds());
        SetCurrentStepTimer(seconds, seconds);
        ResetStoredStepTimer();
        // Only the first round brings in a shape. The later ones just set their own time and turn
        // the same shape to another side.
        if (currentMultiStepIndex == 0) {
            SpawnNewShapeForStep();
            co_yield PlayTimeline(addShapeTimeline);
        }
        if (currentLazySusan) currentLazySusan->RotateTowards(currentPartialStep->orientation);
    }

    if (!firstStep && isNewStep) {
        ChangeToCamera(CameraID::ModelingCameraIDs::Default(), cameraTransitionTime, cameraTransitionCurve);
        co_yield WaitForSeconds(cameraTransitionTime);
    }

    uiContext->InitializeStep(*currentStepConfig, config->UseTextReference());
    uiContext->slideButtonContext.ResetSlider();
    // For the first step the slider stays hidden until `OnPostStartMiniGame` shows it.
    if (!firstStep) uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(true);
    if (const auto clipboard = ClipboardAnimation()) {
        // The very first shape gets the zoom, each later step a wiggle, and the further rounds of
        // a step nothing.
        if (currentStepIndex == 0 && isNewStep)
            clipboard->ZoomAndWiggle();
        else if (currentMultiStepIndex == 0)
            clipboard->Wiggle();
    }

    if (firstStep) co_yield WaitForSeconds(1);
    // The showy full turn comes once, as the first shape arrives, and not again at each of its rounds.
    if (currentStepIndex == 0 && isNewStep && currentLazySusan) {
        // Drags are locked out during the spin, then restored to what the step allows and not
        // simply to true.
        currentLazySusan->SetCanInteract(false);
        co_yield currentLazySusan->AnimateInitialSpinEnumerator();
        currentLazySusan->SetCanInteract(mayTurn);
    }
    while (currentLazySusan && currentLazySusan->IsRotating()) co_yield NextFrame;
    // Rotation events are not subscribed to at this point, so the modeller has to be told here
    // which side now faces the player. That is only right after the turn has ended, hence the wait
    // before it.
    if (currentLazySusan) splineModeler->SwapToOrientation(currentLazySusan->CurrentOrientation());

    if (firstStep) co_return;
    SetModellingEnabled(true);
    if (currentMultiStepIndex == 0) SubscribeToRotation();
    StartTimer();
    SetIdleTutorialEnabled(true);
}

Steps ModelingMiniGame::OverviewEnumerator() {
    if (currentLazySusan) currentLazySusan->AutoRotate(rotationSpeed);
    ChangeToCamera(CameraID::ModelingCameraIDs::Overview(), cameraTransitionTime, cameraTransitionCurve);
    // The table spins during the camera move and the overview itself: 1 second and 2 seconds would
    // make 3.
    co_yield WaitForSeconds(cameraTransitionTime + overviewDuration);
    if (currentLazySusan) {
        currentLazySusan->CancelRotation();
        // Starts the turn back to the front but does not wait for it; the caller goes on while the
        // table is still moving.
        currentLazySusan->RotateTowards(SplineModelingOrientation::Forward);
    }
}

Steps ModelingMiniGame::FinishAnimationEnumerator() {
    if (currentLazySusan) co_yield OverviewEnumerator();
}

// Rewinds first, so the wait covers the full length each time. The wait for the end of the frame
// lets the frame in which the time runs out finish before the timeline is stopped.
Steps ModelingMiniGame::PlayTimeline(Ref<TimelinePlayer> timeline) {
    timeline->SetTime(0);
    timeline->Play();
    co_yield WaitForSeconds(timeline->Duration() - timeline->CurrentTime());
    co_yield EndOfFrame;
    timeline->Stop();
}

void ModelingMiniGame::SpawnNewShapeForStep() {
    const Ref<SceneObject> object = SceneObject::Create("Spline Modeling Result", shapeTarget);
    const Ref<SplineModelingResultTarget> target = object->AddComponent<SplineModelingResultTarget>();
    // The target starts 10 units above its parent's origin; both callers play `addShapeTimeline`
    // straight afterwards.
    shapeTarget->SetLocalPosition({0, 10, 0});
    currentResult = target;
    // The shape has to be loaded into the modeller before the noise can roughen it.
    splineModeler->InitializeWithShape(target, currentStepConfig->shape, 1);
    splineModeler->AddNoise(currentStepConfig->noiseAmount, currentStepConfig->noiseScale);
    // Kept by step index, so the shapes of earlier steps can still be reached after
    // `currentResult` has moved on.
    results[currentStepIndex] = target;
    // Null when the step names no colour input; the material helper is then built without colours.
    const auto colours = currentStepConfig->colorInputId
                             ? MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(
                                   currentStepConfig->colorInputId, Step(), ReferenceGenerationResults())
                             : nullptr;
    target->SetMaterialProperties(ModelingMaterialHelper(colours).GetPropertyBlock(*currentStepConfig));
}

void ModelingMiniGame::StoreResultsForCurrentStep() {
    if (currentStepIndex < 0 || !currentStepConfig) return;
    ModelingResultData data(currentStepIndex, GuidHelper::GetGuid(), currentStepConfig->targetId,
                            currentStepConfig->outputScale, false);
    // Reads the shape straight from the modeller, so this has to happen before the next shape is
    // loaded into it.
    data.StoreResult(*splineModeler);
    data.SetTargetDecorationConfig(currentStepConfig->targetDecorationConfig);
    storage->StoreResult(std::move(data));
}

void ModelingMiniGame::SubscribeToRotation() {
    // The flag keeps repeated calls from replacing a subscription that is already in place.
    if (!currentLazySusan || isSubscribedToRotation) return;
    isSubscribedToRotation = true;
    rotateStarted = currentLazySusan->OnRotateStarted += {this, &ModelingMiniGame::OnRotateStarted};
    rotateEnded = currentLazySusan->OnRotateEnded += {this, &ModelingMiniGame::OnRotateEnded};
}

void ModelingMiniGame::UnsubscribeFromRotation() {
    if (!currentLazySusan) return;
    isSubscribedToRotation = false;
    rotateStarted.Reset();
    rotateEnded.Reset();
}

void ModelingMiniGame::OnRotateStarted() {
    splineModeler->SetEnabled(false);
}

void ModelingMiniGame::OnRotateEnded() {
    // The side is swapped before the modeller is switched on, so that the next stroke works on the
    // side now in front.
    splineModeler->SwapToOrientation(currentLazySusan->CurrentOrientation());
    splineModeler->SetEnabled(true);
}

void ModelingMiniGame::OnUpdate() {
    MultiStepCore::OnUpdate();
    if (!currentLazySusan) return;
    // Passed on each frame, so the clipboard's example can follow the table while it turns.
    uiContext->SetExampleRotation(currentLazySusan->Owner()->Euler());
    uiContext->DispatchUpdateRotationEvent();
}

void ModelingMiniGame::OnSplineModified(bool, float distance) {
    // Adds up over the whole game, across steps. With 5 required, strokes of 3 and 2 are not
    // enough, but anything more brings the prompt, which shows once.
    modifiedSplineDistance += distance;
    if (!hasShownSoArtistic && modifiedSplineDistance > config->SoArtisticDistanceRequired()) {
        hasShownSoArtistic = true;
        DispatchOnShowPromptEvent(PromptId::PromptIds_Modeling::SoArtistic());
    }
}

void ModelingMiniGame::ShowTutorial(bool fromTimer) {
    MultiStepCore::ShowTutorial(fromTimer);
    Routine::StopAndStart(tutorialRoutine, TutorialEnumerator(), this);
}

Steps ModelingMiniGame::TutorialEnumerator() {
    DispatchOnShowGestureEvent(GestureId::GestureIds_Modeling::Tutorial1());
    DispatchOnShowPromptEvent(PromptId::PromptIds_Modeling::Tutorial1());
    co_yield WaitForSeconds(uxPromptDelay);
}

// Stops the routine first, so that it cannot go on after the base class has hidden the tutorial.
void ModelingMiniGame::HideTutorial() {
    Routine::StopAndClear(tutorialRoutine);
    MultiStepCore::HideTutorial();
}

void ModelingMiniGame::OnStopMiniGame(Ref<ModelingStorage>) {
    CloseWindow();
    splineModified.Reset();
    // Null if the game stops before it was initialized; there is then no slider to let go of.
    if (uiContext) {
        sliderCompleted.Reset();
        DeregisterSliderFeedbackEvents(&uiContext->slideButtonContext);
    }
    UnsubscribeFromRotation();
    // Cuts off a transition still under way, so that it cannot spawn a shape or switch input on
    // again after the stop.
    Routine::StopAndClear(startStepRoutine);
}

}
