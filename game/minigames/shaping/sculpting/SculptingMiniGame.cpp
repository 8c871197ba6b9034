/*
 * Runs the sculpting steps from set-up to finish. Initialising builds the first step's pieces with
 * input off; after the opening spin, AdvanceStep moves currentStepIndex from -1 to 0. Later calls
 * store the pieces, raise the index and either finish or start a routine that slides the turntable
 * out, rebuilds its contents through SetupStep, slides it in, has the colours painted on and hands
 * control back in StartStep. Input is off during such a change. After the last step the index
 * equals StepCount, so code that may run then must check it before asking for CurrentStep.
 */
#include "game/minigames/shaping/sculpting/SculptingMiniGame.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "framework/ui/windows/WindowID.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/core/interaction/InteractionController.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/core/turntable/LazySusanNoPhysics.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/mixing/outputs/MixConsistency.h"
#include "game/minigames/painting/modelpainting/PaintBrushSequence.h"
#include "game/minigames/shaping/sculpting/Sculpter.h"
#include "game/minigames/shaping/sculpting/SculptingTarget.h"
#include "game/minigames/shaping/sculpting/SculptingWindow.h"

namespace Corvane::Project {
namespace {

using Self = SculptingMiniGame;
using Prompts = PromptId::PromptIds_Sculpting;

}

void SculptingMiniGame::Reflect(TypeBuilder<SculptingMiniGame>& type) {
    type.Base<MiniGameCore>()
        .Field("interactionController", &Self::interactionController)
        .Required()
        .Field("sculpter", &Self::sculpter)
        .Required()
        .Field("lazySusan", &Self::lazySusan)
        .Required()
        .Field("sculptingTargetRoot", &Self::sculptingTargetRoot)
        .Required()
        .Field("defaultSculptBrushEffectTemplate", &Self::defaultSculptBrushEffectTemplate)
        .Field("rotateToZeroDuration", &Self::rotateToZeroDuration)
        .Field("waitForFinishDuration", &Self::waitForFinishDuration)
        .Field("lazySusanOffScreenX", &Self::lazySusanOffScreenX)
        .Field("offscreenMoveDuration", &Self::offscreenMoveDuration)
        .Field("slideInSound", &Self::slideInSound)
        .Field("slideOutSound", &Self::slideOutSound);
}

Ref<WindowID> SculptingMiniGame::GetWindowID() const {
    return WindowID::MiniGameSculpting();
}

// Null until OnMiniGameInitialize has made uiContext, as are the two getters below.
Ref<IClipboardContext> SculptingMiniGame::GetClipboardContext() const {
    return uiContext ? uiContext->clipboardContext.get() : nullptr;
}

Ref<IClipboardRefresh> SculptingMiniGame::ClipboardRefresh() const {
    return uiContext ? uiContext->clipboardRefresh : nullptr;
}

Ref<IClipboardAnimation> SculptingMiniGame::ClipboardAnimation() const {
    return uiContext ? uiContext->clipboardAnimation : nullptr;
}

// Null before the first step. An index past the end throws from at(), so callers that can run
// after the last step compare it with StepCount first.
const SculptingStepConfig* SculptingMiniGame::CurrentStep() const {
    if (currentStepIndex < 0) return nullptr;
    return &stepConfigs.at(currentStepIndex);
}

bool SculptingMiniGame::IsStepPlayable() const {
    return IsPlaying() && !IsTimerPaused() && !IsAdvancingStep() && currentStepIndex >= 0 &&
           currentStepIndex < StepCount();
}

void SculptingMiniGame::OnMiniGameInitialize() {
    MultiStepCore::OnMiniGameInitialize();
    // Must come before SetupStep, which hands the step to this context.
    uiContext = std::make_shared<SculptingUIContext>(Held<IClipboardBehaviourContext>(config));
    stepConfigs = config->StepConfigs();
    colorOutputManager = MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(config->ColorInputId(), Step(),
                                                                                      ReferenceGenerationResults());
    mixConsistencyOutputManager = MiniGameStepUtilities::GetComponentForId<MixConsistencyOutputManager>(
        config->MixConsistencyInputId(), Step(), ReferenceGenerationResults());
    // Builds the first step's pieces early, while currentStepIndex is still -1; listeners to
    // ClipboardUpdatedForStep therefore receive -1 here, and 0 from OnStartMiniGame. With no steps
    // configured, at(0) throws.
    SetupStep(stepConfigs.at(0), false);

    // Undoes the rotation SetupStep has just set, so the plate does not turn by itself yet. The
    // second SetupStep for step 0 switches it on again.
    lazySusan->SetAutoRotate(false, 0);
    lazySusanMove = lazySusan->MoveEvent() += {this, &Self::OnLazySusanMove};
    StopTimer();
    SetInteractionEnabled(false);
    sliderCompleted = uiContext->GetSlideButtonContext().SliderCompletedEvent += {this, &Self::OnUserSlideToComplete};
    RegisterSliderFeedbackEvents(&uiContext->GetSlideButtonContext(), config->SliderFeedbackPromptId());
}

SculptMaterialHelper SculptingMiniGame::MaterialHelper() const {
    return SculptMaterialHelper(colorOutputManager, mixConsistencyOutputManager);
}

// Applies a step's settings and, unless skipVisuals is set, replaces its brushes and pieces. Step
// 0 passes here twice: in full while initialising, then with skipVisuals so that the pieces
// already on the plate are kept.
void SculptingMiniGame::SetupStep(const SculptingStepConfig& step, bool skipVisuals) {
    lazySusan->SetAutoRotate(step.AutoRotate(), step.RotationSpeed());
    sculpter->InitializeWithConfigs(step.PushBrushConfig(), step.SmoothBrushConfig());
    SetCurrentStepTimer(step.StepDuration(), step.StepDuration());
    // Cleared for each step, so the reminder can appear once in every one until the player has
    // moved the turntable.
    hasShownDontForgetTheBack = false;
    uiContext->SetReferenceForStep(step);
    ClipboardUpdatedForStep.Dispatch(currentStepIndex);
    if (skipVisuals) return;

    if (currentPaintBrushSequence) Destroy(currentPaintBrushSequence->Owner());
    currentPaintBrushSequence = nullptr;
    const AssetReferenceGameObject& effect = step.SculptBrushEffectTemplate().IsValid()
                                                 ? step.SculptBrushEffectTemplate()
                                                 : defaultSculptBrushEffectTemplate;
    if (effect.IsValid()) {
        // The brushes become a child of the turntable, so they move along with it when it slides
        // in.
        const Ref<SceneObject> brushes = Instantiate(effect.Get(), lazySusan->Owner());
        currentPaintBrushSequence = brushes->GetComponentInChildren<PaintBrushSequence>(Inactive::Include);
        if (currentPaintBrushSequence) currentPaintBrushSequence->Initialize();
    }
    ClearCurrentSculptingTargets();
    PrepareSculptingTargets(step);
    const SculptMaterialHelper helper = MaterialHelper();
    // No single slot is named here. ApplyColorForSlots later makes the same call slot by slot, as
    // the brushes play.
    for (const Ref<SculptingTarget>& piece : sculptingTargets) piece->SetupMaterials(std::nullopt, &helper, true);
}

void SculptingMiniGame::PrepareSculptingTargets(const SculptingStepConfig& step) {
    for (const Ref<SculptingShape>& shape : step.SculptingShapes()) {
        // Empty entries are skipped, so there can be fewer pieces than configured shapes.
        if (!shape) continue;
        const Ref<SceneObject> object = SceneObject::Create("Sculpting Result " + shape->Name(), sculptingTargetRoot);
        object->SetLocalPosition(Vector3(0));
        object->SetLocalRotation(Quaternion());
        object->SetLocalScale(Vector3(1));
        const Ref<SculptingTarget> piece = object->AddComponent<SculptingTarget>();
        piece->InitializeWithShape(shape);
        piece->UpdateMesh(true);
        // The override comes after the reset to the root's origin, so pieces without one sit
        // exactly there at scale 1.
        if (step.OverrideTransform()) step.TransformOverride().ApplyToLocalTransform(object);
        sculptingTargets.push_back(piece);
        // Each registration is paired with the deregistration in ClearCurrentSculptingTargets.
        sculpter->RegisterSculptingTarget(piece);
    }
    for (const Ref<SceneObject>& shown : PlaceDefaultObjects(step.AdditionalObjectsToDisplay(), sculptingTargetRoot))
        additionalDisplayedObjects.push_back(shown);
}

// Must run before new pieces are prepared, since PrepareSculptingTargets just appends to both
// lists. Pieces leave the sculpter before their objects are destroyed, so it is not left holding
// them.
void SculptingMiniGame::ClearCurrentSculptingTargets() {
    for (const Ref<SculptingTarget>& piece : sculptingTargets) {
        if (!piece) continue;
        sculpter->DeregisterSculptingTarget(piece);
        Destroy(piece->Owner());
    }
    for (const Ref<SceneObject>& shown : additionalDisplayedObjects) {
        // These objects are switched off and forgotten, not destroyed like the pieces.
        if (shown) shown->SetActive(false);
    }
    sculptingTargets.clear();
    additionalDisplayedObjects.clear();
}

Steps SculptingMiniGame::OnStartMiniGame() {
    OpenWindowWithContext(uiContext);
    uiContext->SetReferenceForStep(stepConfigs.at(0));
    ClipboardUpdatedForStep.Dispatch(0);
    StopTimer();
    // The opening runs as its own routine so that OnStopMiniGame can end it; this coroutine merely
    // waits for it, frame by frame.
    Routine::StopAndStart(startSequenceRoutine, StartGameSequenceEnumerator(), this);
    while (startSequenceRoutine.Running()) co_yield NextFrame;
}

Steps SculptingMiniGame::StartGameSequenceEnumerator() {
    // The clipboard's animation is not waited for, so it plays while the turntable spins.
    if (uiContext->clipboardAnimation) uiContext->clipboardAnimation->ZoomAndWiggle();
    co_yield lazySusan->AnimateInitialSpinEnumerator();
}

// Opens the first step. StartStep returns early for step 0, so the work it does for later steps
// (input, timer, slider, idle tutorial) is done here, after the colours have been painted on.
Steps SculptingMiniGame::OnPostStartMiniGame() {
    AdvanceStep(false);
    while (IsAdvancingStep()) co_yield NextFrame;
    co_yield TriggerSculptBrushEffectEnumerator(true);
    uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(true);
    SetInteractionEnabled(true);
    SetIdleTutorialEnabled(true);
    ResumeTimer();
    // Subscribed once for the whole game, not for each step, and dropped in OnFinishMiniGame.
    sculpt = sculpter->OnSculptEvent += {this, &Self::OnSculpt};
}

void SculptingMiniGame::SetInteractionEnabled(bool enabled) {
    interactionController->SetEnabled(enabled);
    sculpter->SetEnabled(enabled);
}

// Leaves the current step for the next, or for the finish. The argument is ignored, so a step
// ended by the clock is treated like one ended by the slider.
void SculptingMiniGame::AdvanceStep(bool) {
    // A second call during a change would store the results again and skip a step, so it is turned
    // away.
    if (IsFinished() || State() >= MiniGameState::Finished || IsAdvancingStep()) return;
    SlideButtonContext& slide = uiContext->GetSlideButtonContext();
    slide.DispatchSliderVisibilityChangedEvent(false);
    slide.SetSliderValue(0, true);
    // Has to happen before the index rises and the pieces are replaced, because storing reads
    // both. The first call, at -1, has nothing to store.
    if (currentStepIndex >= 0) StoreCurrentStepResults();
    SetInteractionEnabled(false);
    SetIdleTutorialEnabled(false);
    ++currentStepIndex;
    LogAdvanceStep(currentStepIndex);
    maxProgress = StepCount();
    // Counts finished steps: with three steps the progress goes 0, 1, 2 and reaches 3 just before
    // finishing.
    currentProgress = currentStepIndex;
    DispatchOnProgressChangedEvent();
    // Returns without touching the pieces, which goals can still read after the finish.
    if (currentStepIndex >= StepCount()) return FinishMiniGame(false);
    StopTimer();
    Routine::StopAndStart(advanceStepRoutine, ProceedToNextStepEnumerator(), this);
}

Steps SculptingMiniGame::ProceedToNextStepEnumerator() {
    if (currentStepIndex == 0) {
        // The pieces were built while initialising, so just the settings are applied, this time
        // with the right index and rotation.
        SetupStep(*CurrentStep(), true);
    } else {
        swapTargetSequence = GetSwapSequence();
        co_yield swapTargetSequence;
        // Waits until the swap has finished, so the brushes paint the new pieces on a turntable
        // that stands in place.
        co_yield TriggerSculptBrushEffectEnumerator(false);
    }
    co_yield WaitForSeconds(0.5f);
    StartStep();
}

Ref<SceneObject> SculptingMiniGame::TurntableObject() const {
    // The plate turns on its foot, and the two slide together.
    const Ref<SceneObject>& plate = lazySusan->Owner();
    return plate->Parent() ? plate->Parent() : plate;
}

// With the default of 3, the turntable slides to x = 3, jumps to -3 and slides in to 0, so it
// leaves on one side and returns from the other.
Engine::Sequence SculptingMiniGame::GetSwapSequence() {
    return Tweens::Sequence()
        .AppendCallback({this, [this] { slideOutSound.Play(lazySusan->Owner()); }})
        .Append(Tweens::MoveX(TurntableObject(), lazySusanOffScreenX, offscreenMoveDuration))
        .AppendCallback({this,
                         [this] {
                             // Done between the two slides, so the old pieces are replaced while
                             // the turntable is away. The index was raised before this sequence
                             // began, so CurrentStep is already the new step.
                             SetupStep(*CurrentStep(), false);
                             const Vector3 at = TurntableObject()->Position();
                             TurntableObject()->SetPosition({-lazySusanOffScreenX, at.y, at.z});
                         }})
        .AppendCallback({this, [this] { slideInSound.Play(lazySusan->Owner()); }})
        .Append(Tweens::MoveX(TurntableObject(), 0, offscreenMoveDuration));
}

// Collects the colour slots of all pieces, has the brushes play them and waits for the end. Slots
// keep the order in which they are first met, without repeats: A, B, A gives A, B.
Steps SculptingMiniGame::TriggerSculptBrushEffectEnumerator(bool isStart) {
    std::vector<ColorSlot> slots;
    for (const Ref<SculptingTarget>& piece : sculptingTargets) {
        if (!piece || !piece->Shape()) continue;
        for (const SculptMaterialConfig& material : piece->Shape()->MaterialConfigs()) {
            if (material.isColorized && std::ranges::find(slots, material.colorSlot) == slots.end())
                slots.push_back(material.colorSlot);
        }
    }
    if (!slots.empty())
        DispatchOnShowPromptEvent(Prompts::ApplyingYourColors());
    else if (isStart)
        co_yield WaitForSeconds(1);
    if (!colorOutputManager || !currentPaintBrushSequence) co_return;
    // Each brush splashes its colour on, and the pieces take it as it lands.
    const Ref<PaintBrushSequence> brushes = currentPaintBrushSequence;
    applyColorSlot = brushes->ApplyColorSlotEvent += {this, &Self::ApplyColorForSlots};
    co_yield brushes->PlayEnumerator(slots, colorOutputManager);
    // The brushes last until the next SetupStep, so the handler is taken off as soon as they have
    // played.
    applyColorSlot.Reset();
}

void SculptingMiniGame::ApplyColorForSlots(ColorSlot slot) {
    const SculptMaterialHelper helper = MaterialHelper();
    for (const Ref<SculptingTarget>& piece : sculptingTargets) {
        if (piece) piece->SetupMaterials(slot, &helper, false);
    }
}

// Hands the step to the player. Previews are shown for any step that asks for them, including the
// first.
void SculptingMiniGame::StartStep() {
    const SculptingStepConfig& step = *CurrentStep();
    if (step.ShowSculptPreview()) {
        for (const Ref<SculptingTarget>& piece : sculptingTargets)
            piece->ShowPreview(config->PreviewIntensity(), config->PreviewDuration(), config->PreviewFadeOutDuration());
    }
    // OnPostStartMiniGame is still waiting to paint the first step's colours, and it enables input
    // afterwards.
    if (currentStepIndex == 0) return;
    SetInteractionEnabled(true);
    ResetStoredStepTimer();
    StartTimer();
    DispatchResetTimer();
    ResumeTimer();
    SetIdleTutorialEnabled(true);
    uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(true);
    uiContext->GetSlideButtonContext().ResetSlider();
}

// Saves the pieces as one group under the step's output id. It needs a valid currentStepIndex,
// because CurrentStep is dereferenced unchecked.
void SculptingMiniGame::StoreCurrentStepResults() {
    std::vector<SculptingResultData> pieces;
    for (const Ref<SculptingTarget>& piece : sculptingTargets) {
        if (piece) pieces.emplace_back().StoreValues(*piece, currentStepIndex);
    }
    storage->SetResults(std::move(pieces), CurrentStep()->OutputSculptGroupId());
}

void SculptingMiniGame::OnUpdate() {
    MultiStepCore::OnUpdate();
    if (!IsPlaying() || IsTimerPaused()) return;
    // Guards both ends: CurrentStep gives null at -1, and the comparison avoids its exception
    // after the last step.
    const SculptingStepConfig* step = currentStepIndex < StepCount() ? CurrentStep() : nullptr;
    // For a step of 60 seconds and a fraction of 0.5, the reminder comes once the timer reads 30
    // or less.
    if (!hasTouchedLazySusan && step && !hasShownDontForgetTheBack &&
        alwaysOnTimer.CurrentTime <= step->StepDuration() * step->DontForgetTheBackTimerFraction()) {
        DispatchOnShowPromptEvent(Prompts::DontForgetTheBack());
        hasShownDontForgetTheBack = true;
        ResetLastValidInteractionTime();
    }
    // Passes on the turntable's rotation each frame, so the clipboard's example can turn with the
    // pieces.
    uiContext->SetExampleRotation(lazySusan->Owner()->Euler());
    uiContext->DispatchUpdateRotationEvent();
}

// The first move is all that matters, so the handler removes itself. The flag is not reset between
// steps, and the reminder stays away for the rest of the game.
void SculptingMiniGame::OnLazySusanMove() {
    hasTouchedLazySusan = true;
    lazySusanMove.Reset();
}

// Counts as activity whatever the step's state, then praises the player at most once in the whole
// game, as the flag is not cleared between steps.
void SculptingMiniGame::OnSculpt() {
    UserInteracted();
    if (sculptingTargets.empty() || hasShownAmazingSculptingPrompt) return;
    const SculptingStepConfig* step = currentStepIndex < StepCount() ? CurrentStep() : nullptr;
    if (!step) return;
    float sum = 0;
    for (const Ref<SculptingTarget>& piece : sculptingTargets) sum += piece ? piece->GetModifiedVertexFraction() : 0;
    // A missing piece adds 0 but still counts in the mean: fractions of 0.6 and 0.2 give 0.4. The
    // early return for an empty list prevents a division by zero.
    if (sum / float(sculptingTargets.size()) < step->AmazingSculptingRequiredFraction()) return;
    DispatchOnShowPromptEvent(Prompts::AmazingSculpting());
    hasShownAmazingSculptingPrompt = true;
}

void SculptingMiniGame::ShowTutorial(bool fromTimer) {
    MiniGameCore::ShowTutorial(fromTimer);
    DispatchOnShowPromptEvent(Prompts::Tutorial());
    DispatchOnShowGestureEvent(GestureId::GestureIds_Sculpting::Tutorial());
}

// True while practically no vertex of the step has been modified, which means the player has yet
// to sculpt anything.
bool SculptingMiniGame::ShouldShowSliderFeedback() {
    float sum = 0;
    for (const Ref<SculptingTarget>& piece : sculptingTargets) sum += piece ? piece->GetModifiedVertexFraction() : 0;
    return std::abs(sum) < 1e-6f;
}

void SculptingMiniGame::OnUserSlideToComplete() {
    uiContext->GetSlideButtonContext().DispatchSlideCompletedEvent();
    AdvanceStep(false);
}

// Closes input for good: the slider is hidden, the brushes are disabled and sculpting is no longer
// listened to.
void SculptingMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(false);
    MultiStepCore::OnFinishMiniGame(fromTimerElapsed);
    SetInteractionEnabled(false);
    HideTutorial();
    sculpt.Reset();
}

Steps SculptingMiniGame::FinishAnimationEnumerator() {
    uiContext->DispatchSculptingFinishedEvent();
    // Automatic rotation has to stop first, or it would work against the turn back to the starting
    // position.
    lazySusan->SetAutoRotate(false, 0);
    co_yield lazySusan->RotateToIdentityEnumerator(rotateToZeroDuration);
    co_yield WaitForSeconds(waitForFinishDuration);
}

// Releases what OnMiniGameInitialize and OnStartMiniGame set up, and needs the uiContext made
// there. The storage argument is unused, because results were stored as each step ended.
void SculptingMiniGame::OnStopMiniGame(Ref<SculptingMiniGameStorage>) {
    lazySusanMove.Reset();
    DeregisterSliderFeedbackEvents(&uiContext->GetSlideButtonContext());
    sliderCompleted.Reset();
    CloseWindow();
    Routine::StopAndClear(startSequenceRoutine);
}

}
