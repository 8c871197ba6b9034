/*
 * Runs the stacking and collecting games on top of a shared base game, and the windows that show
 * them. A cut that has dropped arrives in `OnCutDroppedDown`: stacking lets pieces pile up and
 * ends the step itself once the pile is too high, while collecting moves on after a short pause.
 * Game and window meet only in a UI context. The game dispatches events on it, and the window
 * subscribes when shown, lets go when hidden, and places its clipboard objects there for the game
 * to use. The window therefore has to be open before the game shows a goal.
 */
#include "game/minigames/building/etch/EtchMiniGames.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/graphics/UiImage.h"
#include "framework/ui/windows/WindowID.h"
#include "game/hud/clipboard/ClipboardItems.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/hud/feedback/HandGesture.h"
#include "game/ui/buttons/SlideButton.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {
namespace {

/// As long as a red prompt stays, so that the step's banner follows the warning rather than covering it.
constexpr float TimeToReadTheLampWarning = 2.2f;

}

// Stacking

void EtchStackingMiniGame::Reflect(TypeBuilder<EtchStackingMiniGame>& type) {
    type.Base<EtchBaseMiniGame>().Field("minDistanceBetweenStack", &EtchStackingMiniGame::minDistanceBetweenStack);
    type.Field("stackingCamera", &EtchStackingMiniGame::stackingCamera).Required();
}

Ref<WindowID> EtchStackingMiniGame::GetWindowID() const {
    return WindowID::MiniGameEtchStacking();
}

Ref<SceneObject> EtchStackingMiniGame::DefaultCameraObject() const {
    return stackingCamera;
}

void EtchStackingMiniGame::OnMiniGameInitialize() {
    uiContext = std::make_shared<EtchStackingUIContext>(config);
    RegisterSliderFeedbackEvents(&uiContext->slideButton, config->SliderFeedbackPromptId());
    // The cutter's home position. Later heights are added to this and not to the current position,
    // so repeated moves do not add up.
    startStackingPosition = polygonCutter->Owner()->Position();
    // Opened before the clipboard dispatch below, because the window listens to the context only
    // from `OnWindowShow` on.
    OpenWindowWithContext(uiContext);
    // Stacking shows its goal as a model on the pedestal; the board is up only for a goal in words.
    uiContext->DispatchSetClipboardVisible(config->GetClipboardBehaviour() == ClipboardBehaviour::TextOverride);
    EtchBaseMiniGame::OnMiniGameInitialize();
}

void EtchStackingMiniGame::UpdateCameraSetup() {
    EtchBaseMiniGame::UpdateCameraSetup();
    // Taken after the base has set up the camera, as the level from which the camera is raised
    // with the stack.
    if (const Ref<SceneObject> camera = DefaultCameraObject()) startCameraPosition = camera->Position();
}

// Measures the pieces' object positions, not their tops; `StackHeight` does the latter. Starting
// from 0, it gives 0 for an empty stack and for pieces lying below world height 0.
float EtchStackingMiniGame::HighestDroppedRoot() const {
    float highest = 0;
    for (const Ref<PolygonTarget>& piece : GoodStackedShapes())
        if (piece) highest = std::max(highest, piece->Owner()->Position().y);
    return highest;
}

// The world height of the highest mesh top, which is what decides about the lamp. Pieces without a
// renderer are passed over.
float EtchStackingMiniGame::StackHeight() const {
    float highest = 0;
    for (const Ref<PolygonTarget>& piece : GoodStackedShapes())
        if (piece && piece->Renderer()) highest = std::max(highest, piece->Renderer()->WorldBounds().Max().y);
    return highest;
}

void EtchStackingMiniGame::CreatePreview(int stepIndex) {
    const EtchStackingStepConfig& step = config->Step(stepIndex);
    // A goal in words replaces the model, so nothing is instantiated for such a step.
    if (step.useTextReference) {
        uiContext->DispatchReferenceTextChanged(step.textReferenceTerm.key);
        return;
    }
    if (step.previewTemplate) previewInstance = Instantiate(step.previewTemplate.Get(), PedestalInstance());
}

void EtchStackingMiniGame::DestroyPreview() {
    if (previewInstance) Destroy(previewInstance);
    // Clearing the reference makes a second call do nothing.
    previewInstance = nullptr;
}

void EtchStackingMiniGame::ShowGuideline() {
    EtchBaseMiniGame::ShowGuideline();
    // The first finished slice takes the guideline away.
    sliceFinished = polygonCutter->SliceFinishedEvent += {this, &EtchStackingMiniGame::HideGuideline};
}

void EtchStackingMiniGame::HideGuideline() {
    EtchBaseMiniGame::HideGuideline();
    // Ends the subscription made in `ShowGuideline`, so later slices do not call this until the
    // guideline is shown again.
    sliceFinished.Reset();
}

void EtchStackingMiniGame::ResetForNextStep() {
    EtchBaseMiniGame::ResetForNextStep();
    // Lets each step give its own warning.
    hasShownDontHitTheCeiling = false;
    const float h = HighestDroppedRoot();
    // A zero start position counts as not yet recorded; moving the camera from it would send it to
    // the world origin. With no good pieces `h` is 0, and camera and cutter return to where they
    // started.
    if (const Ref<SceneObject> camera = DefaultCameraObject(); camera && startCameraPosition != Vector3())
        camera->SetPosition(startCameraPosition + Axis::Up * h);
    polygonCutter->Owner()->SetPosition(startStackingPosition + Axis::Up * h);
}

Steps EtchStackingMiniGame::MoveStackHeightEnumerator(float duration) {
    // Raises the cutter only as far as the slab needs to clear the stack. With a start height of
    // 1.2, a cut area 1 high and a minimum distance of 0.1, the limit is 1.2 - 0.5 - 0.1 = 0.6: a
    // highest piece at 0.75 gives an offset of 0.15, one at 0.5 gives 0.
    const float offset =
        std::max(0.0f, HighestDroppedRoot() -
                           (startStackingPosition.y - CurrentStepConfig().cutArea.y / 2 - minDistanceBetweenStack));
    // Already at the right height, so the caller goes on without waiting for a camera move.
    if (Approximately(polygonCutter->Owner()->Position().y, startStackingPosition.y + offset)) co_return;
    // The cutter jumps at once, while the camera glides and holds the routine until it arrives.
    polygonCutter->Owner()->SetPosition(startStackingPosition + Axis::Up * offset);
    if (const Ref<SceneObject> camera = DefaultCameraObject())
        co_yield Tweens::Move(camera, startCameraPosition + Axis::Up * offset, duration).AsSteps();
}

Steps EtchStackingMiniGame::OnCakeFinishedDropping() {
    co_yield MoveStackHeightEnumerator(1);
    // Waits for the camera move to end, so the idle tutorial is not enabled while the view is
    // still shifting.
    SetIdleTutorialEnabled(true);
}

void EtchStackingMiniGame::OnCutDroppedDown() {
    EtchBaseMiniGame::OnCutDroppedDown();
    const float height = StackHeight();
    const EtchStackingStepConfig& step = config->Step(CurrentStepIndex());
    // Kept in a variable because the flag changes below, while `EndStepAtTheLamp` must know
    // whether this very piece gave the warning. With limits of 0.8 and 1.1, tops at 0.9 and then
    // 1.15 warn at the first piece and again at the end; a jump from 0.7 to 1.2 warns just once.
    const bool warnsNow = height >= step.dontHitTheCeilingPromptHeight && !hasShownDontHitTheCeiling;
    if (warnsNow) {
        DispatchOnShowPromptEvent(PromptId::PromptIds_EtchStacking::DontHitTheLamp());
        hasShownDontHitTheCeiling = true;
        ResetLastValidInteractionTime();
    }
    // The `Running` test matters because `StopAndStart` would begin the reading time again if
    // another piece landed during it. The other tests keep a step that is already ending from
    // being ended twice.
    if (height >= step.maximumHeight && !reachedTheLampRoutine.Running() && IsPlaying() && !IsAdvancingStep())
        Routine::StopAndStart(reachedTheLampRoutine, EndStepAtTheLamp(warnsNow), this);
}

Steps EtchStackingMiniGame::EndStepAtTheLamp(bool warnedNow) {
    // Nothing more is cut, and the clock stops, while the player reads why the step is over: the warning, once more
    // if it was given for an earlier piece, since a step that ends with time left must say why.
    StopTimer();
    polygonCutter->SetEnabled(false);
    uiContext->slideButton.DispatchSliderVisibilityChangedEvent(false);
    if (!warnedNow) DispatchOnShowPromptEvent(PromptId::PromptIds_EtchStacking::DontHitTheLamp());
    co_yield WaitForSeconds(TimeToReadTheLampWarning);
    ContinueToNextStep();
}

void EtchStackingMiniGame::OnGoodStack() {
    DispatchOnShowPromptEvent(PromptId::PromptIds_EtchStacking::SoBeautiful());
}

void EtchStackingMiniGame::ShowTutorial(bool fromTimer) {
    EtchBaseMiniGame::ShowTutorial(fromTimer);
    DispatchOnShowGestureEvent(GestureId::GestureIds_EtchStacking::Tutorial());
    DispatchOnShowPromptEvent(PromptId::PromptIds_EtchStacking::Tutorial());
    // The guideline is a help for the first cut only; once a good piece lies on the stack, the
    // tutorial comes without it.
    if (GoodStackedShapes().empty()) ShowGuideline();
}

void EtchStackingMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    EtchBaseMiniGame::OnFinishMiniGame(fromTimerElapsed);
    // The window answers this by hiding the slider.
    uiContext->DispatchGameFinishedEvent();
}

void EtchStackingMiniGame::StoreResults() {
    // Results are kept by step index, and each list is stored together with the settings of its
    // own step. A step without an entry stores nothing.
    for (const auto& [index, list] : stepResults) storage->StoreResults(index, config->Step(index), list);
}

void EtchStackingMiniGame::OnStopMiniGame(Ref<EtchStackingStorage>) {
    // Stopped first, so a pending lamp warning cannot call `ContinueToNextStep` on a game that has
    // ended.
    Routine::StopAndClear(reachedTheLampRoutine);
    StopEtch();
    // The context exists only once the game has been initialised, and stopping can come before
    // that.
    if (uiContext) DeregisterSliderFeedbackEvents(&uiContext->slideButton);
    CloseWindow();
}

// Collecting

void EtchCollectingMiniGame::Reflect(TypeBuilder<EtchCollectingMiniGame>& type) {
    type.Base<EtchBaseMiniGame>();
}

Ref<WindowID> EtchCollectingMiniGame::GetWindowID() const {
    return WindowID::MiniGameEtchCollecting();
}

void EtchCollectingMiniGame::OnMiniGameInitialize() {
    collectingContext = std::make_shared<EtchCollectingUiContext>(config);
    // Both members point to one context: the shared code uses it through the base type, and the
    // target events need the collecting type.
    uiContext = collectingContext;
    RegisterSliderFeedbackEvents(&uiContext->slideButton, config->SliderFeedbackPromptId());
    remainingPositiveFeedback = config->PositiveFeedbackAmount();
    EtchBaseMiniGame::OnMiniGameInitialize();
}

Steps EtchCollectingMiniGame::OnStartMiniGame() {
    // Has to come before `CreatePreview`: the window subscribes to the target events and provides
    // `clipboardAnimation` when it is shown, and without it the first goal would go unseen.
    OpenWindowWithContext(uiContext);
    DispatchOnProgressChangedEvent();
    CreatePreview(CurrentStepIndex());
    co_yield EtchBaseMiniGame::OnStartMiniGame();
}

void EtchCollectingMiniGame::CreatePreview(int stepIndex) {
    const EtchCollectingStepConfig& step = config->Step(stepIndex);
    collectingContext->SetTargetVisibility(true);
    if (step.useTextReference)
        collectingContext->DispatchReferenceTextChanged(step.textReferenceTerm.key);
    else
        collectingContext->DispatchTargetShapeUpdatedEvent(step.targetShapeSprite ? step.targetShapeSprite.Get()
                                                                                  : nullptr);
    // Null as long as no window has been shown with this context.
    if (!uiContext->clipboardAnimation) return;
    // The board draws attention with a zoom for the first goal and only wiggles for the later
    // ones.
    if (stepIndex == 0)
        uiContext->clipboardAnimation->ZoomAndWiggle();
    else
        uiContext->clipboardAnimation->Wiggle();
}

void EtchCollectingMiniGame::OnTimerFinished() {
    if (DidFinishCuttingAtLeastOneShape()) return EtchBaseMiniGame::OnTimerFinished();
    // The slab is coming back after a cut that failed: it is taken whole once it is back.
    if (IsRestartingStep()) return OnTimerFinishedOnceRestarted();
    // The player's own cut is under way: it finishes, and the game moves on after it; should it fail, the restart
    // that follows takes the whole slab.
    if (polygonCutter->IsGenerating() || IsDropping()) return OnTimerFinishedOnceRestarted();
    // No finished shape, no restart and no cut under way: the whole cut area becomes the piece.
    polygonCutter->CreateShapeFromEntireCutArea();
}

void EtchCollectingMiniGame::OnCutDroppedDown() {
    EtchBaseMiniGame::OnCutDroppedDown();
    // Comes before the move to the next step, because the chance depends on the current step
    // index.
    TryShowPositiveFeedback();
    // Keeps the clock from running out during the pause that follows.
    StopTimer();
    // Should another drop arrive during the pause, the wait starts again instead of a second
    // routine advancing the step twice.
    Routine::StopAndStart(continueToNextStepRoutine, WaitThenContinueToNextStepEnumerator(), this);
}

Steps EtchCollectingMiniGame::WaitThenContinueToNextStepEnumerator() {
    co_yield WaitForSeconds(0.8f);
    ContinueToNextStep();
}

// Praises with a chance of prompts left over steps left, which spreads the prompts at random yet
// uses them up if each step comes by once. With 5 steps and 2 prompts, the first step has a chance
// of 2/5. If none has been shown by index 3, the chance is 2/2 and the prompt is certain.
void EtchCollectingMiniGame::TryShowPositiveFeedback() {
    const int n = config->StepCount(), i = CurrentStepIndex();
    // The first test also keeps the division below from dividing by zero.
    if (n == i || remainingPositiveFeedback <= 0) return;
    if (Random::Shared().Value() > float(remainingPositiveFeedback) / float(n - i)) return;
    const float pick = Random::Shared().Value();
    // Splits the range into three nearly equal parts, one for each prompt.
    DispatchOnShowPromptEvent(pick < 0.33f   ? PromptId::PromptIds_EtchCollecting::SoBeautiful()
                              : pick < 0.66f ? PromptId::PromptIds_EtchCollecting::SoCreative()
                                             : PromptId::PromptIds_EtchCollecting::NiceShape());
    // Counted only when a prompt was really shown; the early returns leave the number alone.
    --remainingPositiveFeedback;
}

void EtchCollectingMiniGame::ResetForNextStep() {
    EtchBaseMiniGame::ResetForNextStep();
    // The same target as a slider value of 0, so the pedestal glides back instead of jumping.
    pedestalTargetPosition = {};
}

// Sets only the target; `OnFixedUpdate` does the moving. The position is absolute, so 0 is the
// origin, 0.5 half of `pedestalMovementOffset` and 1 all of it.
void EtchCollectingMiniGame::VisualizeSliderChange(float value) {
    pedestalTargetPosition = Axis::Right * pedestalMovementOffset * value;
}

void EtchCollectingMiniGame::OnFixedUpdate() {
    // While a tween moves the pedestal this stays out, or both would drive the same body.
    if (!HasStarted() || !pedestalInstanceRigidbody || IsTweeningPedestal()) return;
    // Set again on each tick after the end, so a late slider change cannot bring the pedestal
    // back.
    if (IsFinished()) pedestalTargetPosition = Axis::Right * pedestalMovementOffset;
    const Vector3 now = pedestalInstanceRigidbody->Position();
    // `SmoothDamp` keeps its speed in `currentPedestalVelocity` from one tick to the next, so that
    // value must outlive the call. A local variable would start from rest each time.
    pedestalInstanceRigidbody->MovePosition(
        SmoothDamp(now, pedestalTargetPosition, currentPedestalVelocity, 0.2f, Infinity, Time::FixedDelta()));
    // The length drops the direction, so sliding left and right report the same speed.
    SetSlideVelocity(glm::length(currentPedestalVelocity));
}

void EtchCollectingMiniGame::PositionShapeInStorage(const Ref<PolygonTarget>& piece, RuntimeEtchResult& result) {
    EtchBaseMiniGame::PositionShapeInStorage(piece, result);
    // Without a mesh there are no bounds, and the placement from the base stays.
    if (!piece->CurrentMesh()) return;
    const Bounds bounds = piece->CurrentMesh()->LocalBounds();
    // Moves the middle of the mesh's underside to the origin. Bounds of x 1 to 3, y 0.5 to 1.5 and
    // z -0.2 to 0.2 give (-2, -0.5, 0).
    result.position = -Vector3(bounds.center.x, bounds.Min().y, bounds.center.z);
    result.rotation = Quaternion(1, 0, 0, 0);
}

void EtchCollectingMiniGame::ContinueToNextStep() {
    EtchBaseMiniGame::ContinueToNextStep();
    // Puts the board away between steps; `CreatePreview` brings it up again with the next goal.
    collectingContext->SetTargetVisibility(false);
}

void EtchCollectingMiniGame::ShowTutorial(bool fromTimer) {
    EtchBaseMiniGame::ShowTutorial(fromTimer);
    DispatchOnShowGestureEvent(GestureId::GestureIds_EtchCollecting::Tutorial());
    DispatchOnShowPromptEvent(PromptId::PromptIds_EtchCollecting::Tutorial());
}

void EtchCollectingMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    EtchBaseMiniGame::OnFinishMiniGame(fromTimerElapsed);
    uiContext->DispatchGameFinishedEvent();
}

void EtchCollectingMiniGame::StoreResults() {
    for (const auto& [index, list] : stepResults) storage->StoreResults(index, config->Step(index), list);
}

void EtchCollectingMiniGame::OnStopMiniGame(Ref<EtchCollectingStorage>) {
    // Stopped first, so the pause after a drop cannot advance a game that has ended.
    Routine::StopAndClear(continueToNextStepRoutine);
    StopEtch();
    CloseWindow();
}

// Windows

void EtchBaseMiniGameWindow::Reflect(TypeBuilder<EtchBaseMiniGameWindow>& type) {
    type.Base<WindowLoadable>().Field("slideButton", &EtchBaseMiniGameWindow::slideButton).Required();
    type.Field("clipboardVisualizer", &EtchBaseMiniGameWindow::clipboardVisualizer).Required();
}

// Needs its context set beforehand, as it is used without a test. The subscriptions are held in
// members so that `OnWindowHide` can end them.
void EtchBaseMiniGameWindow::OnWindowShow() {
    EtchBaseUIContext& context = *Context();
    // The button's own connections to the slider's state: value, drags, release, visibility and attention.
    slideButton->Bind(&context.slideButton);
    slideRejected = context.slideButton.SlideRejectedEvent += {this, &EtchBaseMiniGameWindow::OnSlideRejected};
    gameFinished = context.GameFinishedEvent += {this, &EtchBaseMiniGameWindow::OnGameFinished};
    setClipboardVisible = context.SetClipboardVisibleEvent += {this, &EtchBaseMiniGameWindow::OnSetClipboardVisible};
    referenceTextChanged = context.ReferenceTextChangedEvent += {this, &EtchBaseMiniGameWindow::OnReferenceTextChanged};
    // The window owns this clipboard context and lends the game a plain pointer to it. The
    // visualizer goes into the game's context twice, once for animating and once for refreshing.
    clipboardContext = std::make_shared<ClipboardContext>(context.ClipboardBehaviourContext());
    context.clipboardAnimation = clipboardVisualizer;
    context.clipboardContext = clipboardContext.get();
    context.clipboardRefresh = clipboardVisualizer;
    clipboardVisualizer->Initialize(clipboardContext.get());
}

// Undoes the connections made in `OnWindowShow`, so showing the window again does not leave
// handlers subscribed twice.
void EtchBaseMiniGameWindow::OnWindowHide() {
    slideButton->Unbind();
    slideRejected.Reset();
    gameFinished.Reset();
    setClipboardVisible.Reset();
    referenceTextChanged.Reset();
}

void EtchBaseMiniGameWindow::OnSlideRejected() {
    slideButton->SlideBack();
}

void EtchBaseMiniGameWindow::OnGameFinished() {
    // Goes through the slider's state, to which the button is bound, rather than to the button
    // itself.
    Context()->slideButton.DispatchSliderVisibilityChangedEvent(false);
}

void EtchBaseMiniGameWindow::OnSetClipboardVisible(bool visible) {
    clipboardVisualizer->Owner()->SetActive(visible);
}

void EtchBaseMiniGameWindow::OnReferenceTextChanged(std::string term) {
    // Cleared first, so the new text replaces that of the previous step instead of joining it. The
    // visualizer is then given the changed context again.
    clipboardContext->Clear();
    clipboardContext->AddTextElement(ClipboardText(std::move(term)));
    clipboardVisualizer->Initialize(clipboardContext.get());
}

void EtchStackingMiniGameWindow::Reflect(TypeBuilder<EtchStackingMiniGameWindow>& type) {
    type.Base<EtchBaseMiniGameWindow>();
}

void EtchCollectingMiniGameWindow::Reflect(TypeBuilder<EtchCollectingMiniGameWindow>& type) {
    type.Base<EtchBaseMiniGameWindow>().Field("targetShapeImage", &EtchCollectingMiniGameWindow::targetShapeImage);
}

void EtchCollectingMiniGameWindow::OnCreate() {
    EtchBaseMiniGameWindow::OnCreate();
    // Scaled to almost nothing rather than to nothing, so the board keeps its layout until the first target.
    clipboardVisualizer->Owner()->SetLocalScale(Vector3(0.00001f));
}

void EtchCollectingMiniGameWindow::OnDestroy() {
    // A running scale tween would otherwise go on with a board that is being destroyed. The
    // visualizer may be missing at this point.
    if (clipboardVisualizer) Tweens::Kill(clipboardVisualizer->Owner());
    EtchBaseMiniGameWindow::OnDestroy();
}

void EtchCollectingMiniGameWindow::OnWindowShow() {
    EtchBaseMiniGameWindow::OnWindowShow();
    auto& context = Collecting();
    context.clipboardAnimation = clipboardVisualizer;
    targetShapeUpdated = context.TargetShapeUpdatedEvent += {this, &EtchCollectingMiniGameWindow::OnTargetShape};
    targetVisibilityUpdated = context.TargetVisibilityUpdatedEvent +=
        {this, &EtchCollectingMiniGameWindow::OnTargetVisibility};
}

void EtchCollectingMiniGameWindow::OnWindowHide() {
    EtchBaseMiniGameWindow::OnWindowHide();
    targetShapeUpdated.Reset();
    targetVisibilityUpdated.Reset();
}

// The cast is to a reference, so a context of another type throws `std::bad_cast` rather than
// giving null.
EtchCollectingUiContext& EtchCollectingMiniGameWindow::Collecting() const {
    return dynamic_cast<EtchCollectingUiContext&>(*Context());
}

void EtchCollectingMiniGameWindow::OnTargetShape(Ref<Sprite> sprite) {
    // The image is not a required field, so a window may do without one.
    if (!targetShapeImage) return;
    // A step without a sprite hides the image; the old sprite stays in it unseen until the next
    // one is set.
    targetShapeImage->Owner()->SetActive(bool(sprite));
    if (sprite) targetShapeImage->SetSprite(std::move(sprite));
}

void EtchCollectingMiniGameWindow::OnTargetVisibility() {
    const Ref<SceneObject> board = clipboardVisualizer->Owner();
    // Ends a show or hide still in progress, so two tweens do not pull the scale in opposite
    // directions. The new one carries on from the current size.
    Tweens::Kill(board);
    if (Collecting().IsTargetVisible())
        Tweens::Scale(board, 1, 0.25f).SetEase(Ease::OutBack);
    else
        Tweens::Scale(board, 0, 0.15f).SetEase(Ease::InBack);
}

void EtchCollectingMiniGameWindow::OnReferenceTextChanged(std::string term) {
    EtchBaseMiniGameWindow::OnReferenceTextChanged(std::move(term));
    // Takes away a picture left by an earlier step, so words and shape are not shown together.
    // `OnTargetShape` turns it on again for the next sprite.
    if (targetShapeImage) targetShapeImage->Owner()->SetActive(false);
}

}
