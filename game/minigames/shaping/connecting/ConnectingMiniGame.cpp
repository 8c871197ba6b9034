/*
 * Runs a shaping game in which each step puts a base on the turntable, lets the player attach
 * pieces to it, and records the result when the step ends. AdvanceStep is the hub: it finishes the
 * current step, raises the index, and either starts ContinueToNextStepEnumerator for the next
 * model or ends the game. The spawner does the animated changeover and reports when the table is
 * off screen, which is when the clipboard reference and the stick change. The game and its window
 * talk through ModelingConnectingUIContext: the game writes the reference and rotation and
 * dispatches events, and the window redraws the clipboard in response.
 */
#include "game/minigames/shaping/connecting/ConnectingMiniGame.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Graphics.h"
#include "framework/ui/windows/WindowID.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/core/physics/JointConfig.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "game/minigames/decorating/results/PlacementResultGenerators.h"
#include "game/minigames/shaping/connecting/ConnectingSpawner.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {
namespace {

using Self = ModelingConnectingMiniGame;
using Prompts = PromptId::PromptIds_ModelingConnecting;

}

// A text step only sends its term and returns, so referenceModel and the transform override keep
// the values of the last model step. A model step stores both before dispatching, because
// ReferenceModelChangedEvent carries no data and its listener reads them back through this
// context.
void ModelingConnectingUIContext::SetReferenceForStep(const ModelingConnectingStepConfig& step) {
    if (step.useReferenceText) return ReferenceTextChangedEvent.Dispatch(step.referenceTextTerm);
    // A model step without a valid reference clears the old model, so the previous step's picture
    // does not linger on the clipboard.
    referenceModel = step.referenceGameObject.IsValid() ? step.referenceGameObject.Get() : nullptr;
    referenceTransformOverride =
        step.overrideReferenceTransform ? std::optional(step.referenceTransformOverride) : std::nullopt;
    ReferenceModelChangedEvent.Dispatch();
}

void ModelingConnectingMiniGame::Reflect(TypeBuilder<ModelingConnectingMiniGame>& type) {
    type.Base<MiniGameCore>()
        .Field("spawner", &Self::spawner)
        .Required()
        .Field("placementController", &Self::placementController)
        .Required()
        .Field("lazySusan", &Self::lazySusan)
        .Required();
}

Ref<WindowID> ModelingConnectingMiniGame::GetWindowID() const {
    return WindowID::MiniGameModelingConnecting();
}

// Uses the same test as SetReferenceForStep, so only models that a step would really show are
// collected. The list comes from stepConfigs, which is empty until OnMiniGameInitialize has filled
// it.
void ModelingConnectingMiniGame::DrawAhead(std::span<const Ref<SceneObject>>) const {
    std::vector<Ref<SceneObject>> models;
    for (const ModelingConnectingStepConfig& step : stepConfigs) {
        if (!step.useReferenceText && step.referenceGameObject.IsValid())
            models.push_back(step.referenceGameObject.Get());
    }
    Graphics::DrawAheadAsWidgets(models);
}

// Null until OnMiniGameInitialize creates uiContext, and the inner pointer stays null until the
// window is first shown. The two getters below follow the same pattern, so callers must accept
// null.
Ref<IClipboardContext> ModelingConnectingMiniGame::GetClipboardContext() const {
    return uiContext ? uiContext->clipboardContext.get() : nullptr;
}

Ref<IClipboardRefresh> ModelingConnectingMiniGame::ClipboardRefresh() const {
    return uiContext ? uiContext->clipboardRefresh : nullptr;
}

Ref<IClipboardAnimation> ModelingConnectingMiniGame::ClipboardAnimation() const {
    return uiContext ? uiContext->clipboardAnimation : nullptr;
}

// isStepStarted is what keeps the changeover between steps out: AdvanceStep clears it first and
// StartCurrentStep sets it last, once the new model is in place.
bool ModelingConnectingMiniGame::IsStepPlayable() const {
    return isStepStarted && IsPlaying() && !IsTimerPaused() && !IsAdvancingStep();
}

void ModelingConnectingMiniGame::OnMiniGameInitialize() {
    MultiStepCore::OnMiniGameInitialize();
    // The steps are read once here, and everything later indexes this list. It must hold at least
    // one step, since at(0) is used a few lines below and again when the game starts.
    stepConfigs = config->Steps();
    objectDeselected = placementController->OnObjectDeselectedEvent += {this, &Self::OnObjectPlaced};
    lazySusanMovedOffScreen = spawner->LazySusanMovedOffScreenEvent += {this, &Self::OnLazySusanMovedOffScreen};
    RegisterGeneratedVisuals();
    const float first = stepConfigs.at(0).StepDuration();
    SetCurrentStepTimer(first, first);
    uiContext = std::make_shared<ModelingConnectingUIContext>(Held<IClipboardBehaviourContext>(config));
    // Pieces stay untouchable through the opening sequence; OnPostStartMiniGame enables the
    // controller again.
    placementController->SetEnabled(false);
    // The slide button context lives inside uiContext, so uiContext has to exist before this
    // subscription and the feedback registration.
    sliderCompleted = uiContext->GetSlideButtonContext().SliderCompletedEvent += {this, &Self::OnUserSlideToComplete};
    RegisterSliderFeedbackEvents(&uiContext->GetSlideButtonContext(), config->SliderFeedbackPromptId());
}

// Gives the spawner the looks produced by earlier steps, to which StoreCopy later adds the models
// made in this game. The spawner also needs the game itself, because it looks up an earlier layer
// through the game's step and results.
void ModelingConnectingMiniGame::RegisterGeneratedVisuals() {
    spawner->SetMiniGame(this);
    spawner->SetGeneratedDecorationVisuals(MiniGameStepUtilities::GetComponentsInChildren<IGeneratedDecorationVisual>(
        Step(), ReferenceGenerationResults()));
}

Steps ModelingConnectingMiniGame::OnStartMiniGame() {
    // The window subscribes to the reference events when it is shown, so it is opened before the
    // first reference is dispatched.
    OpenWindowWithContext(uiContext);
    uiContext->SetReferenceForStep(stepConfigs.at(0));
    ClipboardUpdatedForStep.Dispatch(0);
    DispatchOnProgressChangedEvent();
    // The loop below holds this coroutine until the first model is in place.
    // StartGameSequenceEnumerator calls AdvanceStep before it ends, so waiting for both conditions
    // covers the handover from one routine to the other.
    StartGameSequence();
    while (startSequenceRoutine.Running() || IsAdvancingStep()) co_yield NextFrame;
}

void ModelingConnectingMiniGame::StartGameSequence() {
    if (startSequenceRoutine.Running()) return Log::Error("Start sequence is already running.");
    Routine::StopAndStart(startSequenceRoutine, StartGameSequenceEnumerator(), this);
}

// Its last act is the AdvanceStep call that takes currentStepIndex from -1 to 0. No step is
// finished on that call, because the index is still negative.
Steps ModelingConnectingMiniGame::StartGameSequenceEnumerator() {
    if (uiContext->clipboardAnimation) uiContext->clipboardAnimation->ZoomAndWiggle();
    co_yield WaitForSeconds(1);
    AdvanceStep(false);
}

// Opens the first step for play. ContinueToNextStepEnumerator leaves that to this method for the
// first step and does it itself for the later ones.
Steps ModelingConnectingMiniGame::OnPostStartMiniGame() {
    placementController->SetEnabled(true);
    StartCurrentStep();
    co_return;
}

// Every step change goes through here, whether it comes from the start sequence, the slider or a
// step without a base. The guard makes repeated calls harmless while a change is running or after
// the game has ended. With three steps the index goes -1, 0, 1, 2, 3; at 3 it equals StepCount and
// the game finishes. The flag argument is not used.
void ModelingConnectingMiniGame::AdvanceStep(bool) {
    if (IsFinished() || State() >= MiniGameState::Finished || IsAdvancingStep()) return;
    SetIdleTutorialEnabled(false);
    uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(false);
    // Cleared before the spawner takes the old base away. Otherwise OnUpdate would see no base in
    // the middle of the changeover and skip a step.
    isStepStarted = false;
    // Must run before the index is raised, since it reads the config at currentStepIndex, and
    // before the spawner replaces the base whose pieces it records.
    if (currentStepIndex >= 0) FinishCurrentStep();
    ++currentStepIndex;
    LogAdvanceStep(currentStepIndex);
    // Reset after FinishCurrentStep, so a piece counted while the old step closes is not carried
    // into the new one.
    placedObjectCounter = 0;
    UpdateProgress();
    if (currentStepIndex < StepCount())
        Routine::StopAndStart(advanceStepRoutine, ContinueToNextStepEnumerator(), this);
    else
        FinishMiniGame(false);
}

// The timer is set to the new step's duration before spawning, but it is started only in
// StartCurrentStep, so the animation does not use up the player's time.
Steps ModelingConnectingMiniGame::ContinueToNextStepEnumerator() {
    const ModelingConnectingStepConfig& step = stepConfigs.at(currentStepIndex);
    SetCurrentStepTimer(step.StepDuration(), step.StepDuration());
    co_yield spawner->SpawnNextStepEnumerator(step, currentStepIndex);
    // On the first step this only clears the flag, and OnPostStartMiniGame starts play. Later
    // steps wait for the interval and then start themselves.
    if (!isFirstStep) {
        co_yield WaitForSeconds(float(INTERVAL_BEFORE_ENABLING_SLIDE_TO_CONTINUE));
        StartCurrentStep();
    }
    isFirstStep = false;
}

// Opens a step once its model and pieces are out: the slider is reset before it is made visible,
// and the timer is started. isStepStarted is set last, so the step does not count as playable
// until all of this is done.
void ModelingConnectingMiniGame::StartCurrentStep() {
    DispatchResetTimer();
    uiContext->GetSlideButtonContext().ResetSlider();
    uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(true);
    SetIdleTutorialEnabled(true);
    ResetStoredStepTimer();
    StartTimer();
    ResumeTimer();
    isStepStarted = true;
}

// Progress counts completed steps. During the second of three steps it is 1 of 3, and after the
// last one it reaches 3 of 3.
void ModelingConnectingMiniGame::UpdateProgress() {
    maxProgress = StepCount();
    currentProgress = currentStepIndex;
    DispatchOnProgressChangedEvent();
}

// Called through LazySusanMovedOffScreenEvent, so the clipboard and the stick change while the
// table is out of view. The event also fires for the first step, where it sends the reference from
// OnStartMiniGame a second time.
void ModelingConnectingMiniGame::UpdateReferenceModel() {
    if (currentStepIndex >= StepCount()) return;
    const ModelingConnectingStepConfig& step = stepConfigs.at(currentStepIndex);
    uiContext->SetReferenceForStep(step);
    if (uiContext->clipboardAnimation) uiContext->clipboardAnimation->Wiggle();
    ClipboardUpdatedForStep.Dispatch(currentStepIndex);
    // The stick is settled here, before the spawner looks up the stick's spawn location for the
    // new base. A step without an override goes back to the default, so an earlier step's stick
    // does not carry over.
    if (step.overrideLazySusanStick)
        lazySusan->OverrideStick(step.customAssetReferenceLazySusanStick);
    else
        lazySusan->TryResetStickToDefault();
}

void ModelingConnectingMiniGame::OnUpdate() {
    MultiStepCore::OnUpdate();
    if (!IsPlaying() || IsTimerPaused()) return;
    // A step that was to dress what an earlier one made, which is missing, has nothing to build on.
    if (isStepStarted && !spawner->CurrentBaseObject()) {
        Log::Warning("Step {} of {} has no base to build on, and is skipped", currentStepIndex, config->Name());
        return AdvanceStep(false);
    }
    // Copies the turntable's rotation into the context on each playing frame; the event then makes
    // the window display the clipboard again, so the reference turns with the model.
    uiContext->SetReferenceRotation(lazySusan->LazySusanStick()->SpawnLocation()->Euler());
    uiContext->UpdateRotationEvent.Dispatch();
}

// Runs on each deselection, so a piece dropped without being attached must be filtered out. The
// counter therefore counts drops that end attached, and one such drop is enough to turn the slider
// feedback off for the step.
void ModelingConnectingMiniGame::OnObjectPlaced(Ref<InteractiveObject> interactiveObject) {
    const auto decoration = interactiveObject.As<DecorationObject>();
    if (!decoration || !decoration->IsAttached) return;
    DispatchOnShowPromptEvent(Prompts::SoCreative());
    ++placedObjectCounter;
    UserInteracted();
}

// Turns what is on the table into a result record. A step that builds a new model also gets a
// GeneratedModel, whose copy becomes a look for later steps; a step that dresses an earlier output
// stores only the placements. If nothing is attached, no record is added, so the records can be
// fewer than the steps.
void ModelingConnectingMiniGame::FinishCurrentStep() {
    StopTimer();
    HideTutorial();
    // Any piece still held is let go before the attached pieces are gathered, so the list reflects
    // the settled state.
    placementController->ForceDeselectCurrentObject();
    const ModelingConnectingStepConfig& step = stepConfigs.at(currentStepIndex);
    const std::vector<Ref<PlacementObject>> attached = spawner->GetAttachedObjects();
    if (attached.empty()) return;

    PlacementResults placements;
    placements.reconstructWithPhysics = false;
    const Ref<SceneObject> stick = lazySusan->LazySusanStick()->SpawnLocation();
    const Ref<PlacementObject>& base = spawner->CurrentBaseObject();
    // Null when there is no base or the base carries no reference component. In that case the
    // placements below are stored relative to the stick instead.
    const auto baseReference = base ? base->Owner()->GetComponent<IReferenceableComponent>() : nullptr;
    for (const Ref<PlacementObject>& object : attached) {
        const auto decoration = object.As<DecorationObject>();
        if (!decoration) continue;
        // When an earlier output is dressed, pieces are stored relative to it together with its
        // reference id, so they can be tied to that object. For a new model everything, base
        // included, is stored relative to the stick.
        if (step.decoratePreviousInput && object != base && baseReference)
            placements.StorePlacementResult(decoration, base->Owner(), baseReference->GetReferenceId());
        else
            placements.StorePlacementResult(decoration, stick, nullptr);
    }

    ModelingConnectingResultData& record = modelingConnectingResultDatas.emplace_back();
    record.visualPlacementResults = placements;
    if (!step.decoratePreviousInput) {
        // A temporary object that carries the guid, id, target config and scale into the copy made
        // by StoreCopy. It is destroyed afterwards, because the copy is what the spawner keeps. A
        // dressing step leaves modelGuid unset.
        const Ref<GeneratedModel> model = SceneObject::Create("Generated Visual")->AddComponent<GeneratedModel>();
        model->GenerateNewGuid();
        record.modelGuid = model->GetGuid();
        model->SetReferenceId(step.outputVisualId);
        model->SetTargetDecorationConfig(step.targetDecorationConfig);
        model->RootTransform()->SetLocalScale(step.outputScale);
        StoreCopy(model, placements);
        Destroy(model->Owner());
    }
    record.targetDecorationConfig = step.targetDecorationConfig;
    record.outputId = step.outputVisualId;
    record.outputScale = step.outputScale;
}

// Builds the look that later steps put on their pieces. The copy is inactive and has no parent,
// and its placement component, joints and bodies are destroyed, so it serves as a template and
// takes no part in play.
void ModelingConnectingMiniGame::StoreCopy(const Ref<GeneratedModel>& generatedModel,
                                           const PlacementResults& placementResults) {
    const Ref<SceneObject> copy = generatedModel->InstantiateCopy();
    copy->SetActive(false);
    copy->SetParent(nullptr);
    if (const auto placement = copy->GetComponent<PlacementObject>()) Destroy(placement);
    for (const auto& joint : copy->GetComponentsInChildren<CustomJointBehaviour>(Inactive::Include)) Destroy(joint);
    for (const auto& joint : copy->GetComponentsInChildren<ConfigurableJoint>(Inactive::Include)) Destroy(joint);
    for (const auto& body : copy->GetComponentsInChildren<Rigidbody>(Inactive::Include)) Destroy(body);
    copy->SetLocalPosition(Vector3(0));
    copy->SetLocalRotation(Quaternion());
    const Ref<GeneratedModel> model = copy->GetComponent<GeneratedModel>();
    const Ref<SceneObject> root = model->RootTransform();
    const Vector3 scale = root->LocalScale();
    // The pieces are generated with the root at scale 1, and the output scale is put back
    // afterwards so that it applies to the whole model at once. With a scale of 0.5, a piece
    // placed at local x = 2 ends up 1 unit from the root.
    root->SetLocalScale(Vector3(1));
    PlacementResultVisualsGenerator::GenerateResults(
        placementResults, root, nullptr, std::vector<Ref<IAssemblyTarget>>(), spawner->GeneratedDecorationVisuals());
    root->SetLocalScale(scale);
    // From here on a later step whose decoration config equals this model's target config can find
    // it and wear it.
    spawner->AddGeneratedDecorationVisuals(model);
}

void ModelingConnectingMiniGame::ShowTutorial(bool fromTimer) {
    MiniGameCore::ShowTutorial(fromTimer);
    DispatchOnShowPromptEvent(Prompts::Tutorial());
    DispatchOnShowGestureEvent(GestureId::GestureIds_ModelingConnecting::Tutorial());
}

void ModelingConnectingMiniGame::OnUserSlideToComplete() {
    uiContext->GetSlideButtonContext().DispatchSlideCompletedEvent();
    AdvanceStep(false);
}

// Releases the slider, placement and spawner subscriptions, so none of them calls back into a
// stopped game, and hands the collected records to the storage.
void ModelingConnectingMiniGame::OnStopMiniGame(Ref<ModelingConnectingStorage> into) {
    CloseWindow();
    sliderCompleted.Reset();
    DeregisterSliderFeedbackEvents(&uiContext->GetSlideButtonContext());
    objectDeselected.Reset();
    lazySusanMovedOffScreen.Reset();
    into->SetResults(modelingConnectingResultDatas);
    Routine::StopAndClear(startSequenceRoutine);
}

void ModelingConnectingMiniGameWindow::Reflect(TypeBuilder<ModelingConnectingMiniGameWindow>& type) {
    type.Base<WindowLoadable>()
        .Field("clipboardVisualizer", &ModelingConnectingMiniGameWindow::clipboardVisualizer)
        .Required()
        .Field("slideButton", &ModelingConnectingMiniGameWindow::slideButton)
        .Required();
}

// Fills in the clipboard members of the shared context, which the game reads through its getters.
// The UI context adds itself as the clipboard's item, and the same visualizer serves as both the
// animation and the refresh interface.
void ModelingConnectingMiniGameWindow::OnWindowShow() {
    ModelingConnectingUIContext& shown = *Context();
    clipboardVisualizer->Owner()->SetActive(true);
    shown.clipboardContext = std::make_shared<ClipboardContext>(shown.ClipboardBehaviourContext());
    shown.clipboardContext->AddItem(&shown);
    shown.clipboardAnimation = clipboardVisualizer;
    shown.clipboardRefresh = clipboardVisualizer;
    updateRotation = shown.UpdateRotationEvent += {this, &ModelingConnectingMiniGameWindow::Redisplay};
    modelingConnectingFinished = shown.ModelingConnectingFinishedEvent +=
        {this, &ModelingConnectingMiniGameWindow::OnFinished};
    referenceModelChanged = shown.ReferenceModelChangedEvent +=
        {this, &ModelingConnectingMiniGameWindow::OnReferenceModelChanged};
    referenceTextChanged = shown.ReferenceTextChangedEvent +=
        {this, &ModelingConnectingMiniGameWindow::OnReferenceTextChanged};
    slideButton->Bind(&shown.GetSlideButtonContext());
}

// Undoes the bindings made in OnWindowShow, so the context's events no longer reach a hidden
// window.
void ModelingConnectingMiniGameWindow::OnWindowHide() {
    slideButton->Unbind();
    updateRotation.Reset();
    modelingConnectingFinished.Reset();
    referenceModelChanged.Reset();
    referenceTextChanged.Reset();
}

// Builds a new clipboard context for each reference, which drops whatever the last step showed,
// text or model. The visualizer gets a bare pointer, so the shared pointer in the UI context must
// keep the object alive while it is displayed.
void ModelingConnectingMiniGameWindow::OnReferenceModelChanged() {
    ModelingConnectingUIContext& shown = *Context();
    shown.clipboardContext = std::make_shared<ClipboardContext>(shown.ClipboardBehaviourContext());
    shown.clipboardContext->AddItem(&shown);
    clipboardVisualizer->Initialize(shown.clipboardContext.get());
}

// Same replacement as for a model, but the new context holds only the text element. The UI context
// is not added as an item, so the model it still remembers is not shown.
void ModelingConnectingMiniGameWindow::OnReferenceTextChanged(std::string term) {
    ModelingConnectingUIContext& shown = *Context();
    shown.clipboardContext = std::make_shared<ClipboardContext>(shown.ClipboardBehaviourContext());
    shown.clipboardContext->AddTextElement(ClipboardText(std::move(term)));
    clipboardVisualizer->Initialize(shown.clipboardContext.get());
}

void ModelingConnectingMiniGameWindow::OnFinished() {
    clipboardVisualizer->Owner()->SetActive(false);
}

void ModelingConnectingMiniGameWindow::Redisplay() {
    clipboardVisualizer->Display();
}

}
