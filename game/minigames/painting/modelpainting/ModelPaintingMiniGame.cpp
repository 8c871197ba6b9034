/*
 * Runs the model painting minigame: it sets parts on a turntable, gives the painter the mixed
 * colours, leads the player through the steps and stores the painted result. Initialization pairs
 * each target with a paintable, filters the steps and builds the first table. A step starts in
 * StartNextStep, whose routine raises `currentStepIndex` and finishes the game when no step is
 * left; the slider, the timer and AdvanceStep lead there again. The first step's controls and
 * paint brush show are left to OnPostStartMiniGame, while later steps run both themselves.
 * `validStepConfigs`, `currentStepIndex` and the current table are shared by nearly all of it.
 */
#include "game/minigames/painting/modelpainting/ModelPaintingMiniGame.h"

#include "engine/core/Reflection.h"
#include "framework/ui/windows/WindowID.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/core/interaction/InteractionController.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/core/targets/AssemblyTarget.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "game/minigames/core/turntable/LazySusanNoPhysics.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/mixing/outputs/ColorizableRenderer.h"
#include "game/minigames/painting/brushes/ModelPainter.h"
#include "game/minigames/painting/modelpainting/ModelPaintingMiniGameWindow.h"
#include "game/minigames/painting/modelpainting/PaintBrushSequence.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {
namespace {

using Prompts = PromptId::PromptIds_ModelPainting;

// Sets an object exactly on its parent's origin, at the parent's size. Call it after SetParent, as
// the values are relative to the new parent.
void ResetLocal(SceneObject& object) {
    object.SetLocalPosition({});
    object.SetLocalRotation({});
    object.SetLocalScale(Vector3(1));
}

}

void ModelPaintingMiniGame::Reflect(TypeBuilder<ModelPaintingMiniGame>& type) {
    using Self = ModelPaintingMiniGame;
    type.Base<MiniGameCore>().Field("painter", &Self::painter).Required();
    type.Field("interactionController", &Self::interactionController).Required();
    type.Field("defaultLazySusanPrefab", &Self::defaultLazySusanPrefab).Required();
    type.Field("moveDistance", &Self::moveDistance).Field("rotateToZeroDuration", &Self::rotateToZeroDuration);
    type.Field("waitForFinishDuration", &Self::waitForFinishDuration)
        .Field("autoRotateAnimationDuration", &Self::autoRotateAnimationDuration);
    type.Field("adjustLazySusanPositionDuration", &Self::adjustLazySusanPositionDuration)
        .Field("swapLazySusanDuration", &Self::swapLazySusanDuration);
    type.Field("cakeSlideInSound", &Self::cakeSlideInSound).Field("cakeSlideOutSound", &Self::cakeSlideOutSound);
}

Ref<WindowID> ModelPaintingMiniGame::GetWindowID() const {
    return WindowID::MiniGameModelPainting();
}

Ref<IClipboardContext> ModelPaintingMiniGame::GetClipboardContext() const {
    // Points into `uiContext`, which OnMiniGameInitialize creates, so it can't be called earlier.
    return &uiContext->clipboardContext;
}

Ref<IClipboardRefresh> ModelPaintingMiniGame::ClipboardRefresh() const {
    return uiContext->clipboardRefresh;
}

Ref<IClipboardAnimation> ModelPaintingMiniGame::ClipboardAnimation() const {
    return uiContext->clipboardAnimation;
}

/// What is being painted.
std::vector<Ref<SceneObject>> ModelPaintingMiniGame::WorkInHand() const {
    std::vector<Ref<SceneObject>> painted;
    for (const Ref<Paintable>& paintable : paintables) {
        // Skips references that no longer lead to a live paintable.
        if (paintable) painted.push_back(paintable->Owner());
    }
    return painted;
}

// A single-step game returns its one step whatever the index. Under multi-step a negative index is
// raised to 0, so the first step can be read before it has started: with 3 valid steps, -1 gives
// step 0, 2 gives step 2 and 3 gives null. The pointer leads into `validStepConfigs` and dies if
// that list changes.
const ModelPaintingStepConfig* ModelPaintingMiniGame::GetStepConfig(int index) const {
    if (!config->UseMultiStep()) return &config->StepConfig();
    // std::ssize is signed. Compared with size(), an index of -1 would turn into a huge unsigned
    // number and count as past the end. The empty test is still needed, as -1 passes the first one
    // on an empty list.
    if (index >= std::ssize(validStepConfigs) || validStepConfigs.empty()) return nullptr;
    return &validStepConfigs[size_t(std::max(index, 0))];
}

// The first live target with this id wins, and null means that the part was not made.
// ValidateSteps and the step setup both rely on that null.
Ref<IPaintingTarget> ModelPaintingMiniGame::GetPaintTargetWithTargetIndex(const Ref<ReferenceId>& id) const {
    for (const auto& [target, paintable] : paintingTargetToPaintable) {
        if (target && target->GetReferenceId() == id) return target;
    }
    return nullptr;
}

Ref<Paintable> ModelPaintingMiniGame::GetPaintableWithTargetIndex(const Ref<ReferenceId>& id) const {
    for (const auto& [target, paintable] : paintingTargetToPaintable) {
        if (target && target->GetReferenceId() == id) return paintable;
    }
    return nullptr;
}

// Setting up

void ModelPaintingMiniGame::OnMiniGameInitialize() {
    MultiStepWithSubStepsMiniGame::OnMiniGameInitialize();
    currentProgress = currentStepIndex;
    DispatchOnProgressChangedEvent();
    // Must exist before the slider subscription and the feedback registration below, which both
    // use its slide button context.
    uiContext = std::make_shared<ModelPaintingUIContext>(config);
    sliderCompleted = uiContext->slideButtonContext.SliderCompletedEvent +=
        {this, &ModelPaintingMiniGame::OnUserSlideToComplete};

    painter->ApplyPaintingConfiguration(config->PaintingConfig(), true);
    brushChanged = painter->BrushChangedEvent += {this, &ModelPaintingMiniGame::HandleBrushChanged};
    paintedSubscription = painter->OnPaintedEvent += {this, &ModelPaintingMiniGame::OnPainted};
    // Painting and turning stay off until AfterStepInitializedEnumerator switches them on
    // together.
    painter->SetEnabled(false);
    interactionController->SetEnabled(false);

    // The order matters: steps are validated against the pairs collected here, and `maxProgress`
    // counts the steps that remain after that.
    CollectPaintComponents();
    if (config->UseMultiStep()) ValidateSteps();
    RegisterSliderFeedbackEvents(&uiContext->slideButtonContext, config->SliderFeedbackPromptId());
    maxProgress = config->UseMultiStep() ? int(validStepConfigs.size()) : 1;

    // Null here means a multi-step game without a valid step; a single-step game always has its
    // step.
    const ModelPaintingStepConfig* first = CurrentStep();
    if (!first) {
        // Nothing can be painted. The game finishes once it has started and the HUD listens.
        finishOnStart = true;
        Storage()->SetResults({});
        return;
    }
    // The table comes before InitializeInput, which hangs the parts under its spawn point.
    InstantiateLazySusan(LazySusanTemplateFor(*first));
    InitializeInput();
    if (config->UseMultiStep()) {
        // InitializeInput switches on the parts it places, so the parts that the first step
        // doesn't list are hidden only now. Placeholders are in `paintTargets` too and are covered
        // by this.
        for (const auto& target : paintTargets) {
            target->RootGameObject()->SetActive(first->HasTarget(target->GetReferenceId()));
        }
    } else {
        for (const auto& target : paintTargets) target->RootGameObject()->SetActive(true);
    }
    ApplyStepColors();
}

void ModelPaintingMiniGame::CollectPaintComponents() {
    paintTargets =
        MiniGameStepUtilities::GetComponentsInChildren<IPaintingTarget>(Step(), ReferenceGenerationResults());
    for (const auto& target : paintTargets) {
        // The target is prepared before InitializePaintable asks it for its surface;
        // SpawnPlaceholders keeps the same order.
        target->PrepareForPainting();
        paintingTargetToPaintable.emplace_back(target, InitializePaintable(target));
    }
}

// Finds or adds the paintable on the target's surface and sizes its textures. It searches the full
// configured list because ValidateSteps, which needs the paintables made here, has not run yet.
// The first step that names the target decides, and the single step's sizes serve if none does.
Ref<Paintable> ModelPaintingMiniGame::InitializePaintable(const Ref<IPaintingTarget>& target) {
    const ModelPaintingStepConfig* sizes = &config->StepConfig();
    if (config->UseMultiStep()) {
        for (const ModelPaintingStepConfig& step : config->MultiStepConfig().StepConfigs()) {
            if (step.HasTarget(target->GetReferenceId())) {
                sizes = &step;
                break;
            }
        }
    }
    const Ref<SceneObject> surface = target->PaintableGameObject();
    Ref<Paintable> paintable = surface->GetComponent<Paintable>();
    if (!paintable) paintable = surface->AddComponent<Paintable>();
    paintable->SetTextureResolution(sizes->paintResolution, sizes->downscaleResolution);
    // Two targets may share one surface and so one paintable. Listing it once keeps OnStopMiniGame
    // from storing the same painting twice.
    if (std::ranges::find(paintables, paintable) == paintables.end()) paintables.push_back(paintable);
    return paintable;
}

void ModelPaintingMiniGame::ValidateSteps() {
    for (const ModelPaintingStepConfig& step : config->MultiStepConfig().StepConfigs()) {
        // A step that lists two parts is dropped if just one of them was made. The steps that stay
        // close up: if the second of three is dropped, index 1 means the configured third step
        // from here on.
        if (std::ranges::all_of(step.targetIds, [&](const auto& id) { return bool(GetPaintableWithTargetIndex(id)); }))
            validStepConfigs.push_back(step);
    }
    if (!validStepConfigs.empty()) return;
    // Played by itself, a step has nothing from earlier ones; it makes placeholders instead.
    if (Sequence()->IsDummySequence()) {
        validStepConfigs = config->MultiStepConfig().StepConfigs();
    } else {
        // The list stays empty, so CurrentStep() gives null and OnMiniGameInitialize sets
        // `finishOnStart`.
        Log::Error("Model Painting : No valid steps were found. Ensure that at least one paint target is provided!");
    }
}

const AssetReferenceGameObject& ModelPaintingMiniGame::LazySusanTemplateFor(const ModelPaintingStepConfig& step) const {
    return step.overrideLazySusan ? step.lazySusanOverridePrefab : defaultLazySusanPrefab;
}

void ModelPaintingMiniGame::InstantiateLazySusan(const AssetReferenceGameObject& reference) {
    // Remembered so that the next step can tell whether it wants the same table prefab.
    currentLazySusanAssetReference = reference;
    currentLazySusanGameObject = Instantiate(reference.Get(), Owner());
    // Either component may be missing from a prefab, so their users test for null. Inactive
    // children are searched as well.
    currentLazySusan = currentLazySusanGameObject->GetComponentInChildren<LazySusanNoPhysics>(Inactive::Include);
    currentStick = currentLazySusanGameObject->GetComponentInChildren<LazySusanStick>(Inactive::Include);
}

Ref<SceneObject> ModelPaintingMiniGame::TargetParent() const {
    // Without a stick the parts stand directly on the table object, and `modelScale` has no
    // effect.
    return currentStick ? currentStick->SpawnLocation() : currentLazySusanGameObject;
}

void ModelPaintingMiniGame::PlaceTarget(const Ref<IPaintingTarget>& target, bool resetColors) {
    const Ref<SceneObject> root = target->RootGameObject();
    root->SetActive(true);
    root->SetParent(TargetParent());
    // Position, rotation and scale are reset after the new parent is set; before that they would
    // be relative to the old one.
    ResetLocal(*root);
    if (!resetColors) return;
    if (const auto colors = root->GetComponent<IColorizableRenderer>()) colors->ResetColors();
}

void ModelPaintingMiniGame::InitializeInput() {
    InitializeCurrentPaintable();
    // Placeholders are made only when no real target was found at all. If some parts were made and
    // others not, the steps with gaps have been dropped instead.
    if (!paintTargets.empty()) {
        for (const auto& target : paintTargets) PlaceTarget(target, true);
    } else if (config->UseMultiStep()) {
        for (const ModelPaintingStepConfig& step : config->MultiStepConfig().StepConfigs()) SpawnPlaceholders(step);
    } else {
        SpawnPlaceholders(config->StepConfig());
    }

    // Counts the brushes that aren't hidden and selects the first of them. With a hidden entry
    // followed by two visible ones, the second entry becomes the brush and `offered` ends at 2,
    // which allows the prompt to use another colour.
    int offered = 0;
    for (const BrushToColorChannel& entry : config->BrushToColorSlots()) {
        if (entry.hide) {
            painter->SetBrushEnabled(entry.brushChannel, false);
        } else if (offered++ == 0) {
            painter->SwitchBrush(entry.brushChannel, false);
        }
    }
    hasMoreThanOneColor = offered > 1;
}

void ModelPaintingMiniGame::SpawnPlaceholders(const ModelPaintingStepConfig& step) {
    // Runs to the shorter list: 3 prefabs and 2 ids give at most 2 placeholders. An invalid prefab
    // is skipped without shifting the others, so index pairs stay intact.
    for (size_t i = 0; i < std::min(step.placeholderPrefabs.size(), step.targetIds.size()); ++i) {
        if (!step.placeholderPrefabs[i].IsValid()) continue;
        const Ref<SceneObject> placeholder = Instantiate(step.placeholderPrefabs[i].Get(), TargetParent());
        placeholder->SetName(fmt::format("Placeholder for {}", step.targetIds[i]->Name()));
        ResetLocal(*placeholder);
        const auto target = placeholder->GetComponentInChildren<IPaintingTarget>(Inactive::Include);
        if (!target) {
            Log::Error("The placeholder {} can't be painted", placeholder->Name());
            continue;
        }
        target->PrepareForPainting();
        // The id must be set before InitializePaintable, which uses it to find the step that gives
        // the texture sizes. From here on the placeholder is in the same lists as a real part.
        target->SetReferenceId(step.targetIds[i]);
        paintTargets.push_back(target);
        paintingTargetToPaintable.emplace_back(target, InitializePaintable(target));
    }
}

void ModelPaintingMiniGame::InitializeCurrentPaintable() {
    if (!currentStick) {
        return Log::Error("The lazy susan does not have a LazySusanStick component with a spawn location attached, "
                          "therefore we cannot scale the paintable correctly!");
    }
    if (const ModelPaintingStepConfig* step = CurrentStep())
        currentStick->SpawnLocation()->SetLocalScale(Vector3(step->modelScale));
}

// Applies the painting config first and then the mixed colours on top, so the order of the two
// calls matters. Without a step it changes nothing.
void ModelPaintingMiniGame::ApplyStepColors() {
    const ModelPaintingStepConfig* step = CurrentStep();
    if (!step) return;
    const auto& painting = step->overridePaintingConfig && step->paintingConfigOverride ? step->paintingConfigOverride
                                                                                        : config->PaintingConfig();
    painter->ApplyPaintingConfiguration(painting, true);
    // Kept in a member for the paint brush show. A failed search stores null, so a step never
    // shows the colours of the one before.
    colorOutputManager = MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(step->colorInputId, Step(),
                                                                                      ReferenceGenerationResults());
    if (!colorOutputManager) return;
    const auto& brushes =
        step->overrideBrushToColorSlots ? step->brushToColorSlotsOverride : config->BrushToColorSlots();
    colorOutputManager->ApplyOutputToPainter(*painter, *painting, brushes);
}

void ModelPaintingMiniGame::ShowReference(const ModelPaintingStepConfig& step, const AssetReferenceGameObject& model) {
    // The context is filled before the event goes out, so listeners that read it find the new
    // reference. Text takes precedence over a model.
    uiContext->SetUse2DReferences(step.isReference2D);
    if (step.useTextReference) {
        uiContext->SetReferenceText(step.referenceTextTerm);
    } else {
        uiContext->SetReferenceModel(model);
    }
    ClipboardUpdatedForStep.Dispatch(currentStepIndex);
}

// Playing

Steps ModelPaintingMiniGame::OnStartMiniGame() {
    OpenWindowWithContext(uiContext);
    // Sent again although initialization did so already, because the window is open only from here
    // on.
    currentProgress = currentStepIndex;
    DispatchOnProgressChangedEvent();
    if (finishOnStart) co_return;
    // The step is set up in a routine of its own; the loop below holds back the end of the start
    // until that routine is done.
    StartNextStep(true);
    while (startStepRoutine.Running()) co_yield NextFrame;
}

Steps ModelPaintingMiniGame::OnPostStartMiniGame() {
    if (finishOnStart) {
        FinishMiniGame(false);
        co_return;
    }
    // Picks up where the first step's setup stopped. Later steps run these two themselves, with
    // the show ahead of the controls.
    co_yield AfterStepInitializedEnumerator();
    co_yield TriggerPaintBrushEffectEnumerator();
}

void ModelPaintingMiniGame::StartNextStep(bool isFirstStep) {
    // The timer stands still during setup. Restarting the routine keeps two step starts from
    // running side by side and both raising the index.
    SetTimerPaused(true);
    Routine::StopAndStart(startStepRoutine, StartNextStepEnumerator(isFirstStep), this);
}

Steps ModelPaintingMiniGame::StartNextStepEnumerator(bool isFirstStep) {
    // Read before the index is raised, so it equals the number of steps done: -1 gives 0 for the
    // first step, and moving on from index 0 gives 1.
    currentProgress = currentStepIndex + 1;
    DispatchOnProgressChangedEvent();
    currentStepPaintDistance = 0;
    HideTutorial();
    co_yield config->UseMultiStep() ? StartMultiStepStep(isFirstStep) : StartSingleStepStep(isFirstStep);
}

Steps ModelPaintingMiniGame::MoveLazySusanTo(Vector3 position, Quaternion rotation) {
    const Ref<SceneObject>& table = currentLazySusanGameObject;
    // The move is created before the wait on the rotation, and both have the same duration, so the
    // table slides and turns together.
    const Tween move = Tweens::Move(table, position, adjustLazySusanPositionDuration).SetEase(Ease::OutQuad);
    co_yield Tweens::Rotate(table, rotation, adjustLazySusanPositionDuration).SetEase(Ease::OutQuad);
    co_yield move;
}

Steps ModelPaintingMiniGame::StartMultiStepStep(bool isFirstStep) {
    SetPlayControlsEnabled(false);
    // Raised before the step is read, so the first step needs the index to be -1 on entry. With 3
    // valid steps the fourth call reaches 3 and finishes the game.
    LogAdvanceStep(++currentStepIndex);
    if (currentStepIndex >= std::ssize(validStepConfigs)) {
        FinishMiniGame(false);
        co_return;
    }
    // A copy: nothing below may change the list, but a step lives through several frames.
    const ModelPaintingStepConfig step = *CurrentStep();
    SetCurrentStepTimer(step.StepDuration(), step.StepDuration());
    SetTimerPaused(true);
    initialSpin = false;

    if (currentStepIndex == 0) {
        // Only the first step of a multi-step game opens with a spin, and only if its table isn't
        // locked.
        initialSpin = !step.lockLazySusan;
    } else {
        // The outgoing table is dealt with in order: back to its neutral pose, then shown off,
        // then moved out to the right.
        if (step.restoreLazySusanPositionAtStart) co_yield MoveLazySusanTo({}, {});
        if (step.overviewPreviousStep) co_yield OverviewEnumerator();
        if (!step.skipLazySusanSwap) {
            cakeSlideOutSound.Play(currentLazySusanGameObject);
            co_yield Tweens::Move(currentLazySusanGameObject, Axis::Right * moveDistance, swapLazySusanDuration);
        }
    }

    const AssetReferenceGameObject& table = LazySusanTemplateFor(step);
    // The table object survives only if the swap is skipped and the prefab is the same. In all
    // other cases, the first step included, a new one is built.
    if (!(table == currentLazySusanAssetReference) || !step.skipLazySusanSwap) {
        const Ref<SceneObject> old = currentLazySusanGameObject;
        // Switched off rather than destroyed: parts that aren't in this step stay parented to it,
        // and OnStopMiniGame still reads their paintings.
        old->SetActive(false);
        const Vector3 position = old->LocalPosition(), euler = old->LocalEuler(), scale = old->LocalScale();
        InstantiateLazySusan(table);
        currentLazySusanGameObject->SetLocalPosition(position);
        currentLazySusanGameObject->SetLocalEuler(euler);
        currentLazySusanGameObject->SetLocalScale(scale);
    }
    if (currentLazySusan) currentLazySusan->SetAutoRotate(config->RotateBehaviour() == RotateBehaviours::Timer, 0);
    InitializeCurrentPaintable();
    ShowReference(step, config->RotateBehaviour() == RotateBehaviours::Timer && !step.referencesForEachRotation.empty()
                            ? step.referencesForEachRotation[0]
                            : step.referenceGameObject);

    // All parts go off first, so parts of other steps don't show; the loop after it brings this
    // step's parts under the new table with their colours reset.
    for (const auto& target : paintTargets) target->RootGameObject()->SetActive(false);
    for (const Ref<ReferenceId>& id : step.targetIds) {
        if (const auto target = GetPaintTargetWithTargetIndex(id)) PlaceTarget(target, true);
    }
    ApplyStepColors();
    if (uiContext->clipboardAnimation)
        currentStepIndex == 0 ? uiContext->clipboardAnimation->ZoomAndWiggle()
                              : uiContext->clipboardAnimation->Wiggle();
    // Only the first step zooms the clipboard, so only it waits here.
    if (currentStepIndex == 0) co_yield WaitForSeconds(ZOOM_AND_WIGGLE_DELAY);
    if (currentLazySusan && initialSpin) co_yield currentLazySusan->AnimateInitialSpinEnumerator();
    if (currentStepIndex > 0 && !step.skipLazySusanSwap) {
        currentLazySusanGameObject->SetLocalRotation({});
        // For a later step nothing yields between building the table and this line, so it isn't
        // drawn at the copied place on the right. It comes in from the left, from -moveDistance to
        // the origin.
        currentLazySusanGameObject->SetPosition(Axis::Left * moveDistance);
        cakeSlideInSound.Play(currentLazySusanGameObject);
        co_yield Tweens::Move(currentLazySusanGameObject, {}, swapLazySusanDuration);
    }
    // Set on each step, as a table that stays may carry the lock of the step before; it comes
    // after the spin and the slide.
    if (currentLazySusan) currentLazySusan->SetInteractionLocked(step.lockLazySusan);
    if (step.adjustLazySusanPosition) {
        co_yield MoveLazySusanTo(step.lazySusanTransformOverride.position,
                                 FromEuler(step.lazySusanTransformOverride.eulerAngles));
    }
    if (step.cameraID) co_yield ChangeToCameraEnumerator(step.cameraID, 1.0f);
    // OnPostStartMiniGame does the rest for the first step; going on here would run the show and
    // the step's opening twice.
    if (currentStepIndex == 0) co_return;
    co_yield TriggerPaintBrushEffectEnumerator();
    co_yield AfterStepInitializedEnumerator();
}

Steps ModelPaintingMiniGame::StartSingleStepStep(bool isFirstStep) {
    LogAdvanceStep(++currentStepIndex);
    // There is one step, so the second call, made when the player ends it, raises the index to 1
    // and finishes the game.
    if (currentStepIndex > 0) {
        FinishMiniGame(false);
        co_return;
    }
    const ModelPaintingStepConfig& step = config->StepConfig();
    InitializeCurrentPaintable();
    for (const auto& target : paintTargets) {
        target->RootGameObject()->SetActive(true);
        if (const auto colors = target->RootGameObject()->GetComponent<IColorizableRenderer>()) colors->ResetColors();
    }
    ApplyStepColors();
    ShowReference(step, step.referenceGameObject);
    if (uiContext->clipboardAnimation) uiContext->clipboardAnimation->ZoomAndWiggle();
    co_yield WaitForSeconds(1);
    SetCurrentStepTimer(step.StepDuration(), step.StepDuration());
    if (currentLazySusan) {
        currentLazySusan->SetAutoRotate(config->RotateBehaviour() == RotateBehaviours::Timer, 0);
        if (!step.lockLazySusan) {
            // This call only starts the spin, so its length is waited out separately.
            currentLazySusan->AnimateInitialSpin();
            co_yield WaitForSeconds(currentLazySusan->SpinDuration());
        }
    }
    if (isFirstStep) co_return;
    co_yield TriggerPaintBrushEffectEnumerator();
    co_yield AfterStepInitializedEnumerator();
}

void ModelPaintingMiniGame::SetPlayControlsEnabled(bool enabled) {
    painter->SetEnabled(enabled);
    interactionController->SetEnabled(enabled);
}

void ModelPaintingMiniGame::ShowSlider(bool reset) {
    if (reset) uiContext->slideButtonContext.ResetSlider();
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(true);
}

Steps ModelPaintingMiniGame::AfterStepInitializedEnumerator() {
    SetPlayControlsEnabled(true);
    hasShownDontForgetTheBackPrompt = false;
    if (currentLazySusan) {
        // Subscribed anew on each step because the table may be a new object. The handler drops
        // the subscription after the first move.
        lazySusanMove = currentLazySusan->MoveEvent() += {this, &ModelPaintingMiniGame::OnLazySusanMove};
    }
    // Under `Timer` the sub-steps drive the timer and OnSubStepStarted shows the slider, so what
    // follows, the step's own gesture and prompt included, is for `Manual`.
    if (config->RotateBehaviour() == RotateBehaviours::Timer) {
        StartSubSteps(config->RotateTimerRotationCount(), config->RotateTimerInterval());
        co_return;
    }
    DispatchResetTimer();
    StartTimer();
    ShowSlider(true);
    if (const ModelPaintingStepConfig* step = CurrentStep()) {
        if (step->showGesture && step->gestureId) DispatchOnShowGestureEvent(step->gestureId);
        if (step->showPrompt && step->promptId) DispatchOnShowPromptEvent(step->promptId);
    }
    co_return;
}

Steps ModelPaintingMiniGame::TriggerPaintBrushEffectEnumerator() {
    const ModelPaintingStepConfig* step = CurrentStep();
    // Leaves before the prompt and the idle tutorial are touched, so nothing has to be restored.
    if (!colorOutputManager || !step || !step->paintBrushEffectPrefab.IsValid()) co_return;
    SetIdleTutorialEnabled(false);
    DispatchOnShowPromptEvent(Prompts::ApplyingYourColors());

    // The member is cleared before the old show is destroyed, so it never refers to a destroyed
    // object, even if the new prefab has no sequence.
    if (const auto old = std::exchange(currentPaintBrushSequence, nullptr)) Destroy(old->Owner());
    const Ref<SceneObject> parent = currentLazySusan ? currentLazySusan->Owner() : currentLazySusanGameObject;
    currentPaintBrushSequence =
        Instantiate(step->paintBrushEffectPrefab.Get(), parent)->GetComponentInChildren<PaintBrushSequence>();
    if (currentPaintBrushSequence) currentPaintBrushSequence->Initialize();

    // Gathers the renderers of all the step's parts into one list, emptied first so that parts of
    // earlier steps aren't coloured.
    targetColorizableRenderers.clear();
    for (const Ref<ReferenceId>& id : step->targetIds) {
        if (const auto target = GetPaintTargetWithTargetIndex(id)) {
            std::ranges::copy(target->RootGameObject()->GetComponentsInChildren<ColorizableRenderer>(),
                              std::back_inserter(targetColorizableRenderers));
        }
    }
    if (currentPaintBrushSequence) {
        co_yield currentPaintBrushSequence->TriggerPaintBrushEffectEnumerator(colorOutputManager,
                                                                              targetColorizableRenderers);
    }
    DispatchOnHidePromptEvent();
    // The time spent watching must not count as idle, so it is reset before the idle tutorial is
    // allowed again.
    ResetLastValidInteractionTime();
    SetIdleTutorialEnabled(true);
}

void ModelPaintingMiniGame::OnSubStepStarted(bool fromTimerElapsed) {
    MultiStepWithSubStepsMiniGame::OnSubStepStarted(fromTimerElapsed);
    const ModelPaintingStepConfig* step = CurrentStep();
    if (!step) return;
    // The side in play, from 0. If there are fewer references than sides, the last one shown
    // stays: with 2 references and 4 sides, sides 2 and 3 keep reference 1.
    const int side = SubStepIndex();
    if (step->useTextReference) {
        uiContext->SetReferenceText(step->referenceTextTerm);
    } else if (side < std::ssize(step->referencesForEachRotation)) {
        uiContext->SetReferenceModel(step->referencesForEachRotation[size_t(side)]);
    }
    ClipboardUpdatedForStep.Dispatch(currentStepIndex);
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(false);
    // Side 0 is already facing the player, so the slider returns at once; for other sides it
    // returns after the turn.
    if (side == 0) return ShowSlider(true);

    DispatchOnHideGestureEvent();
    DispatchOnHidePromptEvent();
    if (uiContext->clipboardAnimation) uiContext->clipboardAnimation->Wiggle();
    // Sides are spread evenly around the circle: with 4 sides, side 3 gives 360 / 4 * 3 = 270
    // degrees. Float division keeps counts that don't divide 360 exact enough.
    const Quaternion facing = FromEuler(0, 360.0f / float(SubStepCount()) * float(side), 0);
    Routine::StopAndStart(advanceStepRoutine, RotateLazySusanToAutoRotationTargetEnumerator(facing), this);
}

Steps ModelPaintingMiniGame::RotateLazySusanToAutoRotationTargetEnumerator(Quaternion rotation) {
    // The turn doesn't use up the side's time, and the slider stays hidden until the table has
    // stopped. Without a table component both resume at once.
    SetTimerPaused(true);
    if (currentLazySusan) co_yield currentLazySusan->RotateToEnumerator(rotation, autoRotateAnimationDuration);
    SetTimerPaused(false);
    ShowSlider(true);
}

void ModelPaintingMiniGame::AdvanceSubStep(bool fromTimerElapsed) {
    currentStepPaintDistance = 0;
    MultiStepWithSubStepsMiniGame::AdvanceSubStep(fromTimerElapsed);
}

void ModelPaintingMiniGame::AdvanceStep(bool) {
    // A second request while a step is being set up is ignored; it would restart the routine and
    // raise the index again, skipping a step.
    if (State() >= MiniGameState::Finished || IsAdvancingStep()) return;
    SetPlayControlsEnabled(false);
    DispatchOnHideGestureEvent();
    DispatchOnHidePromptEvent();
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(false);
    StartNextStep(false);
}

void ModelPaintingMiniGame::OnUpdate() {
    MultiStepWithSubStepsMiniGame::OnUpdate();
    if (currentLazySusan) {
        // Ahead of the test for play, so the clipboard's example also follows the table through
        // spins and setup.
        uiContext->SetExampleRotation(currentLazySusan->Owner()->Euler());
        uiContext->DispatchUpdateRotationEvent();
    }
    if (!IsPlaying() || IsTimerPaused()) return;
    const GameTimer& timer = AlwaysOnTimer();
    const ModelPaintingStepConfig* step = CurrentStep();
    // Due when the remaining time falls to the step's share, 20 of 40 seconds at 0.5. The shown
    // flag is cleared for each step, but a table once touched keeps the prompt away for the rest
    // of the game.
    if (step && step->showDontForgetTheBackPrompt && !hasShownDontForgetTheBackPrompt && !hasTouchedLazySusan &&
        timer.CurrentTime <= timer.MaxTime * step->dontForgetTheBackPromptTimeFraction) {
        DispatchOnShowPromptEvent(Prompts::DontForgetTheBack());
        hasShownDontForgetTheBackPrompt = true;
        ResetLastValidInteractionTime();
    }
    // Unlike the prompt above, this one comes at most once in a game, and not after the player has
    // changed the brush.
    if (config->EnableUseAnotherColorPrompt() && hasMoreThanOneColor && !hasShownUseAnotherColor && !hasChangedBrush &&
        timer.CurrentTime <= timer.MaxTime * config->UseAnotherColorTimerFraction()) {
        DispatchOnShowPromptEvent(Prompts::UseAnotherColor());
        hasShownUseAnotherColor = true;
        ResetLastValidInteractionTime();
    }
}

void ModelPaintingMiniGame::OnPainted(float distance) {
    // A stroke that began on the table's rim paints once it reaches the cake, which then stays still under it.
    interactionController->ForceDeselectCurrentObjectWithoutCallback();
    currentPaintDistance += distance;
    currentStepPaintDistance += distance;
    // The total runs across steps and the prompt appears once. With 5 required, strokes of 2 and 3
    // reach it, as an equal distance is enough.
    if (hasShownSoArtistic || currentPaintDistance < config->SoArtisticDistanceRequired()) return;
    DispatchOnShowPromptEvent(Prompts::SoArtistic());
    hasShownSoArtistic = true;
}

void ModelPaintingMiniGame::HandleBrushChanged(BrushChannel) {
    hasChangedBrush = true;
    // One change is all that matters, so the handler unsubscribes itself; OnLazySusanMove does the
    // same for the table.
    brushChanged.Reset();
}

void ModelPaintingMiniGame::OnLazySusanMove() {
    hasTouchedLazySusan = true;
    lazySusanMove.Reset();
}

void ModelPaintingMiniGame::ShowTutorial(bool fromTimer) {
    MultiStepWithSubStepsMiniGame::ShowTutorial(fromTimer);
    DispatchOnShowPromptEvent(Prompts::Tutorial());
    DispatchOnShowGestureEvent(GestureId::GestureIds_ModelPainting::Tutorial());
}

// Finishing

void ModelPaintingMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    MultiStepWithSubStepsMiniGame::OnFinishMiniGame(fromTimerElapsed);
    // Set to the full count even when time ran out early, so the display ends complete.
    currentProgress = config->UseMultiStep() ? int(validStepConfigs.size()) : 1;
    DispatchOnProgressChangedEvent();
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(false);
    // From here on the slider can no longer ask for another step.
    sliderCompleted.Reset();
    SetPlayControlsEnabled(false);
    HideTutorial();
    DispatchOnHidePromptEvent();
}

Steps ModelPaintingMiniGame::FinishAnimationEnumerator() {
    // A game that finished on start never built a table, so there is nothing to animate.
    if (!currentLazySusanGameObject) co_return;
    // Undoes a step's own table position, so the final shot is taken from the neutral pose.
    co_yield MoveLazySusanTo({}, {});
    co_yield OverviewEnumerator();
}

// Shows off the work at the end of the game and, where a step asks for it, before the table is
// swapped. Without the table component it merely waits, so callers need no test of their own.
Steps ModelPaintingMiniGame::OverviewEnumerator() {
    if (!currentLazySusan) {
        co_yield WaitForSeconds(waitForFinishDuration);
    } else if (config->BeautyShotType() == BeautyShotTypes::ShowRapidlySpinning) {
        co_yield currentLazySusan->RotateContinuouslyEnumerator(config->BeautyShotSpinningSpeed(),
                                                                config->BeautyShotSpinningDuration(), SubStepCount());
    } else {
        co_yield currentLazySusan->RotateToIdentityEnumerator(rotateToZeroDuration);
        co_yield WaitForSeconds(waitForFinishDuration);
    }
}

void ModelPaintingMiniGame::OnStopMiniGame(Ref<ModelPaintingStorage> into) {
    CloseWindow();
    paintedSubscription.Reset();
    brushChanged.Reset();
    // The game can be stopped before initialization has created the context.
    if (uiContext) DeregisterSliderFeedbackEvents(&uiContext->slideButtonContext);
    std::vector<ModelPaintingResultData> results;
    for (const Ref<Paintable>& paintable : paintables) {
        // Paintables that are gone leave no result, so positions in `results` need not match those
        // in `paintables`.
        if (!paintable) continue;
        results.emplace_back().StoreResults(paintable);
    }
    into->SetResults(std::move(results));
    // Neither may go on against a scene on its way out.
    Routine::StopAndClear(advanceStepRoutine);
    Routine::StopAndClear(startStepRoutine);
}

}
