/*
 * Runs the flicking game round by round, from setup to the stored result. Initialization collects
 * the earlier results as targets, makes one spawner per round and puts the first target it finds
 * on the turntable. The start, an exhausted spawner, the hidden timer and the slide button all
 * lead to AdvanceStep, which either starts ContinueToNextStepEnumerator or finishes the game. That
 * routine swaps the target and only then gives the table and the fork their new settings.
 * Decorations are stored before a target leaves the table and again at the finish, and
 * OnStopMiniGame passes the collected placements on.
 */
#include "game/minigames/building/flicking/FlickingAssemblyMiniGame.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "framework/ui/windows/WindowID.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/building/flicking/FlickingAssemblyWindow.h"
#include "game/minigames/building/flicking/ItemFlickController.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/core/targets/AssemblyTarget.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/spawning/DecorationSpawners.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/StandardCamera.h"

namespace Corvane::Project {

void FlickingAssemblyMiniGame::Reflect(TypeBuilder<FlickingAssemblyMiniGame>& type) {
    using Self = FlickingAssemblyMiniGame;
    // The two required parts are used without null checks below, while the placeholder and the
    // director may be left empty.
    type.Base<MiniGameCore>().Field("itemFlickController", &Self::itemFlickController).Required();
    type.Field("lazySusan", &Self::lazySusan).Required().Field("cakePlaceholder", &Self::cakePlaceholder);
    type.Field("playableDirector", &Self::playableDirector);
    type.Field("takeAimMaxTime", &Self::takeAimMaxTime);
    type.Field("lazySusanRotateToZeroDuration", &Self::lazySusanRotateToZeroDuration);
    type.Field("lazySusanRotateToZeroDelay", &Self::lazySusanRotateToZeroDelay);
    type.Field("displayFinishResultDuration", &Self::displayFinishResultDuration);
    type.Field("finishAnimationDelay", &Self::finishAnimationDelay).Field("hideStepDuration", &Self::hideStepDuration);
    type.Field("offScreenXPos", &Self::offScreenXPos);
    type.Field("cakeSlideInSound", &Self::cakeSlideInSound).Field("cakeSlideOutSound", &Self::cakeSlideOutSound);
}

Ref<WindowID> FlickingAssemblyMiniGame::GetWindowID() const {
    return WindowID::MiniGameFlickingAssembly();
}

// Without a config the answer is false, so this can be asked before one is set.
bool FlickingAssemblyMiniGame::ManuallyManageTimer() const {
    return config != nullptr && config->TimerPerStep();
}

Ref<IClipboardContext> FlickingAssemblyMiniGame::GetClipboardContext() const {
    return uiContext ? uiContext->clipboardContext : nullptr;
}

Ref<IClipboardRefresh> FlickingAssemblyMiniGame::ClipboardRefresh() const {
    return uiContext ? uiContext->clipboardRefresh : nullptr;
}

Ref<IClipboardAnimation> FlickingAssemblyMiniGame::ClipboardAnimation() const {
    return uiContext ? uiContext->clipboardAnimation : nullptr;
}

// Lists what is on the table at the moment; a target that has slid out is no longer among them.
std::vector<Ref<SceneObject>> FlickingAssemblyMiniGame::WorkInHand() const {
    std::vector<Ref<SceneObject>> cake;
    for (const Ref<IAssemblyTarget>& target : activeAssemblyTargets) {
        if (target) cake.push_back(target->TargetGameObject());
    }
    return cake;
}

// Gives 0 before the first round (index -1), after the last one and for a round without a spawner,
// so a 0 does not prove that a round is running.
int FlickingAssemblyMiniGame::CurrentSetIndex() const {
    return currentStepIndex >= 0 && currentStepIndex < std::ssize(spawners) && spawners[size_t(currentStepIndex)]
               ? spawners[size_t(currentStepIndex)]->GetSetIndex()
               : 0;
}

// The parent of the table's object, if it has one, is what slides in and out and what an override
// replaces, so everything under that parent goes along.
Ref<SceneObject> FlickingAssemblyMiniGame::TurntableRoot() const {
    return lazySusan->Owner()->Parent() ? lazySusan->Owner()->Parent() : lazySusan->Owner();
}

// Targets, the placeholder and extra objects are parented here, and OnUpdate reads the table's
// angles from it. It is looked up at each call because an override replaces lazySusan during
// initialization.
Ref<SceneObject> FlickingAssemblyMiniGame::Pin() const {
    return lazySusan->LazySusanStick()->SpawnLocation();
}

// The order matters. The table override comes before SetupMiniGameObjects, which may hang the
// placeholder on the final table's pin, and InitSpawners needs the visuals that
// SetupMiniGameObjects collects.
void FlickingAssemblyMiniGame::OnMiniGameInitialize() {
    MultiStepCore::OnMiniGameInitialize();
    placementResults.reconstructWithPhysics = false;
    const AssetReferenceGameObject& reference = config->ReferenceGameObject();
    uiContext = std::make_shared<FlickingAssemblyUIContext>(reference.IsValid() ? reference.Get() : nullptr, config);
    RegisterSliderFeedbackEvents(&uiContext->slideButtonContext, config->SliderFeedbackPromptId());
    stepConfigs = config->StepConfigs();

    if (config->LazySusanOverrideTemplate().IsValid()) {
        const Ref<SceneObject> replacement = config->LazySusanOverrideTemplate().Get();
        // The scene's own table stays when the replacement can't be had, so that the rounds still have their targets.
        if (replacement == nullptr) {
            Log::Error("Lazy susan prefab override was assigned but could not load the asset.");
        } else {
            // The old root is looked up before lazySusan changes; afterwards TurntableRoot() would
            // give the new table, and Destroy would remove that one.
            const Ref<SceneObject> old = TurntableRoot();
            const Ref<SceneObject> made = Instantiate(replacement, Owner());
            made->SetLocalPosition(Vector3(0));
            made->SetLocalRotation(Quaternion());
            lazySusan = made->GetComponentInChildren<LazySusan>(Inactive::Include);
            Destroy(old);
        }
    }
    lazySusan->SetRotationControlType(LazySusan::RotationControlType::OnHold);
    flickCancelled = itemFlickController->FlickCancelledEvent += {this, &Self::OnFlickCancelled};

    SetupMiniGameObjects();
    InitSpawners();
    itemFlickController->Initialize();
    if (config->OverrideForkPosition()) {
        const auto camera = CameraID::FlickingAssemblyCameraIDs::Default()->GetStandardCamera();
        // Without a default camera the override is passed over and the fork's position is not
        // changed here.
        if (camera)
            itemFlickController->SetRelativeForkPosition(config->RelativeForkPositionOverride(),
                                                         camera->Owner()->Position());
    }
    flickedObject = itemFlickController->FlickedObjectEvent += {this, &Self::OnFlickedObject};
    flickedObjectLanded = itemFlickController->FlickedObjectLandedEvent += {this, &Self::OnFlickedObjectLanded};
    selectedObject = itemFlickController->SelectedObjectEvent += {this, &Self::OnItemSelectedForFlicking};
    spawnerExhausted = itemFlickController->SpawnerExhaustedEvent += {this, &Self::OnEmptyFlickQueue};
    sliderCompleted = uiContext->slideButtonContext.SliderCompletedEvent += {this, &Self::OnUserSlideToComplete};
    StopTimer();

    // Puts the first round that has a target on the table before play starts. If rounds 0 and 1
    // have none, round 2 is shown here, and AdvanceStep later passes over 0 and 1 until it gets
    // there.
    for (int s = 0; s < StepCount(); ++s) {
        const Ref<IAssemblyTarget> target = GetAssemblyTargetForStep(s);
        if (!target) continue;
        SetReferenceModel(s);
        PlaceTarget(target, s);
        activeAssemblyTargets.push_back(target);
        SpawnExtraObjects(s);
        return;
    }
    Log::Error("Flicking assembly: Not a single step has found generated output to set as target.");
}

// Clears the local pose before applying the round's override, so that no offset from an earlier
// round remains when this round has none.
void FlickingAssemblyMiniGame::PlaceTarget(const Ref<IAssemblyTarget>& target, int stepIndex) {
    target->SetTargetActive(true);
    const Ref<SceneObject> object = target->TargetGameObject();
    object->SetParent(Pin(), Keep::LocalPose);
    object->SetLocalPosition(Vector3(0));
    object->SetLocalRotation(Quaternion());
    const FlickingAssemblyStepConfig& step = stepConfigs[size_t(stepIndex)];
    if (step.overrideTransform) step.transformOverride.ApplyToLocalTransform(object);
}

// Chooses between real targets and the placeholder. Targets from earlier steps win, even in a
// dummy sequence; the placeholder serves only when there are none and the sequence is a dummy.
// Otherwise dummyTarget stays null and rounds find their targets by id alone.
void FlickingAssemblyMiniGame::SetupMiniGameObjects() {
    assemblyTargets =
        MiniGameStepUtilities::GetComponentsInChildren<IAssemblyTarget>(Step(), ReferenceGenerationResults());
    generatedDecorationVisuals = MiniGameStepUtilities::GetComponentsInChildren<IGeneratedDecorationVisual>(
        Step(), ReferenceGenerationResults());
    if (!assemblyTargets.empty()) {
        if (cakePlaceholder) Destroy(cakePlaceholder);
        // All targets go through the first preparation before one gets the second, so the second
        // can count on the others being ready. They stay inactive until PlaceTarget.
        for (const auto& target : assemblyTargets) {
            target->SetTargetActive(false);
            target->PrePrepareForAssembly();
        }
        for (const auto& target : assemblyTargets) target->PostPrepareForAssembly();
        return;
    }
    if (!Sequence()->IsDummySequence() || !cakePlaceholder) return;
    cakePlaceholder->SetParent(Pin(), Keep::LocalPose);
    cakePlaceholder->SetLocalPosition(Vector3(0));
    cakePlaceholder->SetLocalRotation(Quaternion());
    dummyTarget = cakePlaceholder->GetComponentInChildren<IAssemblyTarget>(Inactive::Include);
    if (dummyTarget) dummyTarget->PrePrepareForAssembly();
}

// Adds exactly one entry per round, whatever the call returns, so that spawners and stepConfigs
// share their index.
void FlickingAssemblyMiniGame::InitSpawners() {
    for (const FlickingAssemblyStepConfig& step : stepConfigs) {
        spawners.push_back(step.decorationSpawnerConfig.AddSpawnerToGameObject(Owner(), generatedDecorationVisuals,
                                                                               Step(), ReferenceGenerationResults()));
    }
}

Ref<IAssemblyTarget> FlickingAssemblyMiniGame::GetAssemblyTargetForStep(int step) const {
    // The dummy target answers before the range check, so even step -1 gets it. Old and new target
    // are then the same in every round, and no swap takes place.
    if (Sequence()->IsDummySequence() && dummyTarget) return dummyTarget;
    if (step < 0 || step >= StepCount()) return nullptr;
    for (const auto& target : assemblyTargets) {
        if (target && target->GetReferenceId() == stepConfigs[size_t(step)].targetId) return target;
    }
    // A null result makes ContinueToNextStepEnumerator pass over the round.
    return nullptr;
}

// Only the upper bound is checked here, so callers must pass an index of 0 or more.
void FlickingAssemblyMiniGame::SetReferenceModel(int stepIndex) {
    if (stepIndex >= StepCount()) return;
    uiContext->SetReferenceModel(stepConfigs[size_t(stepIndex)]);
    ClipboardUpdatedForStep.Dispatch(stepIndex);
    if (uiContext->clipboardAnimation && stepConfigs[size_t(stepIndex)].wiggleClipboard)
        uiContext->clipboardAnimation->Wiggle();
}

// The objects of the last call are switched off, not destroyed. An index out of range just takes
// them away and places nothing new.
void FlickingAssemblyMiniGame::SpawnExtraObjects(int stepIndex) {
    for (const Ref<SceneObject>& object : currentlyPlacedDefaultObjects) {
        if (object) object->SetActive(false);
    }
    currentlyPlacedDefaultObjects.clear();
    if (stepIndex < 0 || stepIndex >= StepCount()) return;
    currentlyPlacedDefaultObjects = PlaceDefaultObjects(stepConfigs[size_t(stepIndex)].extraObjectsToDisplay, Pin());
}

Steps FlickingAssemblyMiniGame::OnStartMiniGame() {
    OpenWindowWithContext(uiContext);
    ClipboardUpdatedForStep.Dispatch(0);
    // Progress starts at 0 of 1; AdvanceStep then replaces the maximum with the number of rounds.
    currentProgress = 0;
    maxProgress = 1;
    DispatchOnProgressChangedEvent();
    if (uiContext->clipboardAnimation) uiContext->clipboardAnimation->ZoomAndWiggle();
    co_yield WaitForSeconds(ZOOM_AND_WIGGLE_SHORT_DELAY);
}

Steps FlickingAssemblyMiniGame::OnPostStartMiniGame() {
    // Takes currentStepIndex from -1 to 0 and so begins the first round.
    AdvanceStep(false);
    co_return;
}

// Ends the current round and begins the next, or finishes the game after the last. A call is
// dropped when the game is finished or a step is already being advanced, so code that must get
// through during a step change clears advanceStepRoutine first.
void FlickingAssemblyMiniGame::AdvanceStep(bool) {
    if (IsFinished() || IsAdvancingStep()) return;
    SetIdleTutorialEnabled(false);
    // The timer of the round that ends must not fire in the next one.
    Routine::StopAndClear(hiddenStepTimerRoutine);
    flickedCount = 0;
    LogAdvanceStep(++currentStepIndex);
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(false);
    maxProgress = StepCount();
    // The index can pass the count. When the slide ends a game of 3 rounds, OnUserSlideToComplete
    // sets it to 3 and the increment above makes it 4, so progress is capped at 3.
    currentProgress = std::min(currentStepIndex, StepCount());
    DispatchOnProgressChangedEvent();
    if (currentStepIndex >= StepCount()) {
        itemFlickController->HideAllItems();
        FinishMiniGame(false);
        return;
    }
    itemFlickController->HideAllItems();
    if (IsFinished()) return;
    const FlickingAssemblyStepConfig& step = stepConfigs[size_t(currentStepIndex)];
    uiContext->SetSlideToComplete(SlideEndsGame(step.sliderShouldAdvanceToNextStep, currentStepIndex, StepCount()));
    // The timer starts before the swap does, so the slide of the table and the delay after it come
    // out of the round's time.
    ConfigureTimerForStep();
    Routine::StopAndStart(advanceStepRoutine, ContinueToNextStepEnumerator(), this);
}

// A round gets the game's own timer, a hidden one, or none. The hidden one is for weighed spawners
// with another round to follow: in a game of 3 such rounds, indices 0 and 1 get it, while index 2
// does not, since 2 + 1 < 3 fails.
void FlickingAssemblyMiniGame::ConfigureTimerForStep() {
    const FlickingAssemblyStepConfig& step = stepConfigs[size_t(currentStepIndex)];
    if (config->TimerPerStep()) {
        SetCurrentStepTimer(step.StepDuration(), step.StepDuration());
        ResetStoredStepTimer();
        StartTimer();
        ResumeTimer();
    } else if (step.decorationSpawnerConfig.spawnerType == SpawnerType::Weighed && currentStepIndex + 1 < StepCount()) {
        Routine::StopAndStart(hiddenStepTimerRoutine, HiddenStepTimer(step.StepDuration()), this);
    }
}

Steps FlickingAssemblyMiniGame::HiddenStepTimer(float seconds) {
    co_yield WaitForSeconds(seconds);
    // Clears its own handle first, so that AdvanceStep finds no hidden timer left to stop.
    Routine::StopAndClear(hiddenStepTimerRoutine);
    AdvanceStep(false);
}

// Brings the round's target onto the table, then sets up clipboard, table and fork for it. The
// slide button and the idle tutorial, both switched off by AdvanceStep, come back only at the end,
// when the round is ready.
Steps FlickingAssemblyMiniGame::ContinueToNextStepEnumerator() {
    itemFlickController->ResetAnimators();
    bool hasTarget = false;
    const Engine::Sequence swap = GetSwapSequence(currentStepIndex, hasTarget);
    co_yield swap.AsSteps();
    // A round without a target is skipped. The routine lets go of its own handle first, because
    // AdvanceStep returns at once while a step is being advanced.
    if (!hasTarget) {
        Routine::StopAndClear(advanceStepRoutine);
        AdvanceStep(false);
        co_return;
    }
    const FlickingAssemblyStepConfig& step = stepConfigs[size_t(currentStepIndex)];
    // The first round played already got its clipboard model in OnMiniGameInitialize. The flag
    // falls only here, after rounds without a target have been passed over.
    if (!isFirstStep) SetReferenceModel(currentStepIndex);
    isFirstStep = false;
    if (step.lazySusanConfig.rotateToStart) co_yield lazySusan->RotateTo(step.lazySusanConfig.startEulerAngles, 1);
    // Both speeds are kept because the flick handlers stop or slow the table and need to know what
    // to set it to afterwards.
    automaticRotationSpeed = step.lazySusanConfig.automaticRotationSpeed;
    reducedLazySusanSpeed = step.lazySusanConfig.reducedRotationSpeed;
    lazySusan->SetConfig(step.lazySusanConfig);
    itemFlickController->SetSpawner(spawners[size_t(currentStepIndex)]);
    itemFlickController->ConfigureWithConfig(step.itemFlickControllerConfig);
    co_yield WaitForSeconds(SWAP_ITEMS_DELAY);
    uiContext->slideButtonContext.ResetSlider();
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(true);
    SetIdleTutorialEnabled(true);
}

// Puts hide and show one after the other. With hideStepDuration at 1 s, the old target leaves from
// 0 to 1 s and the new one arrives from 1 to 2 s; with nothing to hide, the show starts at 0. When
// the target stays the same, the sequence is empty.
Engine::Sequence FlickingAssemblyMiniGame::GetSwapSequence(int newStepIndex, bool& hasGeneratedTarget) {
    const Ref<IAssemblyTarget> previous = GetAssemblyTargetForStep(newStepIndex - 1);
    const auto hide = GetHideSequence(newStepIndex, previous);
    const auto show = GetShowSequence(newStepIndex, !hide && previous != nullptr, hasGeneratedTarget);
    Engine::Sequence sequence = Tweens::Sequence();
    if (hide) sequence.Insert(0, *hide);
    if (show) sequence.Insert(hide ? hideStepDuration : 0, *show);
    return sequence;
}

std::optional<Engine::Sequence> FlickingAssemblyMiniGame::GetHideSequence(int stepIndex,
                                                                          const Ref<IAssemblyTarget>& previous) {
    // Nothing leaves in the first round, after a round without a target, or when the target stays.
    // A new round without a target still sends the previous one off, as null differs from it.
    if (stepIndex <= 0 || !previous || GetAssemblyTargetForStep(stepIndex) == previous) return std::nullopt;
    // Stored while the sequence is being built, before the table moves and before the callback
    // below takes the previous target off the active list, which StorePlacementResults goes
    // through.
    StorePlacementResults();
    const Ref<SceneObject> root = TurntableRoot();
    Engine::Sequence hide = Tweens::Sequence();
    // The table is kinematic for the slide, so that the tween and not physics moves it. At the end
    // it is disabled until the show sequence enables it again.
    hide.AppendCallback({this, [this] {
                             lazySusan->SetIsKinematic(true);
                             cakeSlideOutSound.Play(TurntableRoot());
                         }});
    hide.Append(Tweens::MoveX(root, offScreenXPos, hideStepDuration));
    hide.AppendCallback({this, [this] {
                             lazySusan->SetIsKinematic(false);
                             lazySusan->SetEnabled(false);
                         }});
    // Timed for the end of the slide, so the target stays visible until it has reached
    // offScreenXPos.
    hide.InsertCallback(hideStepDuration, {this, [this, previous] {
                                               if (!previous) return;
                                               previous->SetTargetActive(false);
                                               std::erase(activeAssemblyTargets, previous);
                                           }});
    return hide;
}

std::optional<Engine::Sequence> FlickingAssemblyMiniGame::GetShowSequence(int stepIndex, bool skipShowMovement,
                                                                          bool& hasValidTarget) {
    const Ref<IAssemblyTarget> target = GetAssemblyTargetForStep(stepIndex);
    hasValidTarget = target != nullptr;
    // When the target stays, the table does not move and keeps the pose and extra objects it has.
    if (!target || target == GetAssemblyTargetForStep(stepIndex - 1)) return std::nullopt;
    Engine::Sequence show = Tweens::Sequence();
    // This waits in a callback because the show may begin only after the hide. Done while the
    // sequence is built, it would put the new target on the table beside the old one.
    show.AppendCallback({this, [this, target, stepIndex, skipShowMovement] {
                             lazySusan->SetEnabled(true);
                             PlaceTarget(target, stepIndex);
                             // The first target is in the list since initialization and must not
                             // be listed twice.
                             if (std::ranges::find(activeAssemblyTargets, target) == activeAssemblyTargets.end())
                                 activeAssemblyTargets.push_back(target);
                             SpawnExtraObjects(stepIndex);
                             if (skipShowMovement) return;
                             lazySusan->SetIsKinematic(true);
                             if (!isFirstStep) cakeSlideInSound.Play(TurntableRoot());
                         }});
    if (!skipShowMovement) {
        show.Append(Tweens::MoveX(TurntableRoot(), 0, hideStepDuration));
        show.AppendCallback({this, [this] { lazySusan->SetIsKinematic(false); }});
    }
    return show;
}

// Stores the active targets and their child targets, each once per call, even if a child is also
// active itself or belongs to two of them.
void FlickingAssemblyMiniGame::StorePlacementResults() {
    std::vector<Ref<IAssemblyTarget>> stored;
    const auto store = [&](const Ref<IAssemblyTarget>& target) {
        if (!target || std::ranges::find(stored, target) != stored.end()) return;
        stored.push_back(target);
        StoreResultForTarget(*target);
    };
    // Works on a copy, so that a change to the active list meanwhile cannot disturb the loop.
    for (const Ref<IAssemblyTarget>& target : std::vector(activeAssemblyTargets)) {
        if (!target) continue;
        store(target);
        for (const Ref<IAssemblyTarget>& child : GetChildAssemblyTargets(*target)) store(child);
    }
}

void FlickingAssemblyMiniGame::StoreResultForTarget(IAssemblyTarget& target) {
    const Ref<SceneObject> frame = target.TargetGameObject();
    for (const Ref<PlacementObject>& placed : target.GetAttachedPlacementObjects()) {
        const auto decoration = placed.As<DecorationObject>();
        if (!decoration) continue;
        // A target that comes back is stored again; each decoration keeps only its latest pose.
        std::erase_if(placementResults.placementDatas,
                      [&](const PlacementData& data) { return data.guid == decoration->GetGuid(); });
        placementResults.StorePlacementResult(decoration, frame, target.GetReferenceId());
        // Keeping the world pose leaves the decoration where it landed. As a child of the target
        // it then slides out, is hidden and comes back with it.
        decoration->Owner()->SetParent(frame, Keep::WorldPose);
    }
}

// What is still on the table has not gone through a hide sequence, so it is stored here, before
// the base class finishes the game.
void FlickingAssemblyMiniGame::FinishMiniGame(bool fromTimerElapsed) {
    StorePlacementResults();
    MultiStepCore::FinishMiniGame(fromTimerElapsed);
}

void FlickingAssemblyMiniGame::UpdateCameraSetup() {
    MiniGameCore::UpdateCameraSetup();
    if (!playableDirector) return;
    if (const auto camera = CameraID::FlickingAssemblyCameraIDs::Default()->GetStandardCamera())
        Project::Bind(playableDirector, "Animation Track", camera->Owner());
}

// With the default values this takes 0.3 + 0.8 + 0.2 + 0.8 + 1.5 = 3.6 s, if both turns use their
// full duration.
Steps FlickingAssemblyMiniGame::FinishAnimationEnumerator() {
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(false);
    uiContext->FlickingAssemblyFinishedEvent.Dispatch();
    itemFlickController->HideAndPause();
    co_yield WaitForSeconds(lazySusanRotateToZeroDelay);
    co_yield lazySusan->RotateToZero(lazySusanRotateToZeroDuration);
    co_yield WaitForSeconds(finishAnimationDelay);
    lazySusan->SetRotationControlType(LazySusan::RotationControlType::Automatic);
    // The routine does not wait for the timeline itself, only for the second turn and the display
    // time, 0.8 + 1.5 = 2.3 s by default.
    if (playableDirector) RewindAndPlay(playableDirector);
    co_yield lazySusan->RotateToZero(lazySusanRotateToZeroDuration);
    co_yield WaitForSeconds(displayFinishResultDuration);
}

// Hands over the placements gathered so far, then cuts what could still advance a round: the
// events first, then both routines.
void FlickingAssemblyMiniGame::OnStopMiniGame(Ref<FlickingAssemblyStorage> into) {
    DispatchOnHideGestureEvent();
    DispatchOnHidePromptEvent();
    into->SetSerializableData(placementResults);
    Unsubscribe();
    Routine::StopAndClear(advanceStepRoutine);
    Routine::StopAndClear(hiddenStepTimerRoutine);
    DeregisterSliderFeedbackEvents(&uiContext->slideButtonContext);
    CloseWindow();
}

// Called from both OnStopMiniGame and OnDestroy, so it can run twice and also covers an object
// that is destroyed without a stop.
void FlickingAssemblyMiniGame::Unsubscribe() {
    flickCancelled.Reset();
    flickedObject.Reset();
    flickedObjectLanded.Reset();
    selectedObject.Reset();
    spawnerExhausted.Reset();
    sliderCompleted.Reset();
}

void FlickingAssemblyMiniGame::OnDestroy() {
    Unsubscribe();
    MultiStepCore::OnDestroy();
}

// If the spawner runs out while a step is being advanced, AdvanceStep drops the call.
void FlickingAssemblyMiniGame::OnEmptyFlickQueue() {
    AdvanceStep(false);
}

// Holds the table still for the flight, kinematic and without automatic rotation, until
// OnFlickedObjectLanded undoes both. An object without a decoration config leaves the table as it
// is and is not tracked.
void FlickingAssemblyMiniGame::OnFlickedObject(Ref<DecorationObject> decoration) {
    if (!decoration->DecorationConfig()) return;
    lazySusan->SetIsKinematic(true);
    lazySusan->SetAutomaticRotationSpeed(0);
    DecorationTracked.Dispatch(decoration);
}

void FlickingAssemblyMiniGame::OnFlickedObjectLanded(Ref<DecorationObject> decoration) {
    if (decoration->IsAttached)
        itemFlickController->PlayFlickedObjectAttachSound(decoration);
    else
        itemFlickController->PlayFlickedObjectImpactSound(decoration);
    lazySusan->SetIsKinematic(false);
    lazySusan->SetAutomaticRotationSpeed(automaticRotationSpeed);
    // Misses count as well as hits.
    ++flickedCount;
}

// A null decoration stands for no selection and gives the table its normal speed back.
void FlickingAssemblyMiniGame::OnItemSelectedForFlicking(Ref<DecorationObject> decoration) {
    if (uiContext->clipboardAnimation) uiContext->clipboardAnimation->TryZoomOut();
    lazySusan->SetAutomaticRotationSpeed(decoration ? reducedLazySusanSpeed : automaticRotationSpeed);
}

void FlickingAssemblyMiniGame::OnFlickCancelled(float interactionTime) {
    // Only a short try gets the hint. With the default limit of 1 s, letting go after 0.4 s
    // restores the speed and shows the prompt; after 1 s or more nothing happens here.
    if (interactionTime >= takeAimMaxTime) return;
    lazySusan->SetAutomaticRotationSpeed(automaticRotationSpeed);
    DispatchOnShowPromptEvent(PromptId::PromptIds_FlickingAssembly::TakeAim());
}

void FlickingAssemblyMiniGame::OnUserSlideToComplete() {
    // Unless the round lets the slide move on, the index jumps to the count and the remaining
    // rounds are dropped. With 5 rounds and a slide at index 1, it becomes 5, AdvanceStep makes it
    // 6, and 6 >= 5 finishes the game.
    if (currentStepIndex >= StepCount() || !stepConfigs[size_t(currentStepIndex)].sliderShouldAdvanceToNextStep)
        currentStepIndex = StepCount();
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(false);
    // Sliding may come while a round is still being set up.
    Routine::StopAndClear(advanceStepRoutine);
    AdvanceStep(false);
}

void FlickingAssemblyMiniGame::ShowTutorial(bool fromTimer) {
    MiniGameCore::ShowTutorial(fromTimer);
    DispatchOnShowGestureEvent(GestureId::GestureIds_FlickingAssembly::Tutorial());
    DispatchOnShowPromptEvent(PromptId::PromptIds_FlickingAssembly::Tutorial());
}

// Passes the pin's angles to the UI on each update of running play, so that the example there
// turns with the table.
void FlickingAssemblyMiniGame::OnUpdate() {
    MultiStepCore::OnUpdate();
    if (!IsPlaying() || IsTimerPaused() || !uiContext) return;
    uiContext->SetExampleRotation(Pin()->Euler());
    uiContext->UpdateRotationEvent.Dispatch();
}

}
