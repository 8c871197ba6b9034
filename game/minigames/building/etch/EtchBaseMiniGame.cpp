/*
 * Runs the step cycle shared by the etch games as a set of routines that hand over to one another.
 * SetupNextStep builds a pedestal and slab, the start routine brings the slab in, a finished cut
 * starts the drop routine, and the slider or the timer starts the advance routine, which stores
 * the pieces and slides the next pedestal in. The cutter's enabled flag and the Running state of
 * these routines decide what input counts, so a new path must leave both consistent. Derived games
 * supply the config, preview and storage through virtual hooks.
 */
#include "game/minigames/building/etch/EtchBaseMiniGame.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/minigames/building/etch/EtchStackingPhysics.h"
#include "presentation/audio/data/AudioPlayableModifier.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {
namespace {

using Self = EtchBaseMiniGame;

}

void EtchBaseMiniGame::Reflect(TypeBuilder<EtchBaseMiniGame>& type) {
    type.Base<MiniGameCore>().Field("polygonCutter", &Self::polygonCutter).Required();
    type.Field("pedestalRoot", &Self::pedestalRoot).Required().Field("startViewDelay", &Self::startViewDelay);
    type.Field("slideBehaviour", &Self::slideBehaviour);
    type.Field("dropBehaviour", &Self::dropBehaviour).Field("dropWaitDuration", &Self::dropWaitDuration);
    type.Field("overviewOnceFinished", &Self::overviewOnceFinished);
    type.Field("overviewRotateSpeed", &Self::overviewRotateSpeed).Field("overviewTime", &Self::overviewTime);
    type.Field("pedestalMovementOffset", &Self::pedestalMovementOffset);
    type.Field("cameraTweenDuration", &Self::cameraTweenDuration);
    type.Field("defaultCamera", &Self::defaultCamera).Field("overviewCamera", &Self::overviewCamera);
    type.Field("pedestalSlideLoopSound", &Self::pedestalSlideLoopSound);
}

bool EtchBaseMiniGame::IsReadyToCut() const {
    return IsPlaying() && polygonCutter->Enabled() && !polygonCutter->IsGenerating() && !polygonCutter->IsMoving() &&
           !IsAdvancingStep() && !dropCakeRoutine.Running();
}

// The index wraps round the step's materials: with three of them, index 4 gives material 1. A step
// with no materials gets an empty pair, which also avoids a modulo by zero.
PropertyBlockMaterialPair EtchBaseMiniGame::PairOf(int materialIndex) const {
    const auto& materials = CurrentStepConfig().etchMaterialConfigs;
    if (materials.empty()) return {};
    return materialHelper.GetPropertyBlockMaterialPair(materials[materialIndex % materials.size()]);
}

Color EtchBaseMiniGame::ParticleColorOf(int materialIndex) const {
    const auto& materials = CurrentStepConfig().etchMaterialConfigs;
    if (materials.empty() || !materials[materialIndex % materials.size()].applyColorOutput) return Color::Clear;
    return PairOf(materialIndex).block.GetColor("_BaseColor");
}

void EtchBaseMiniGame::OnMiniGameInitialize() {
    MultiStepCore::OnMiniGameInitialize();
    sliderChanged = uiContext->slideButton.SliderChangedEvent += {this, &Self::OnSliderChanged};
    sliderCompleted = uiContext->slideButton.SliderCompletedEvent += {this, &Self::OnSliderCompleted};
    cutStarted = polygonCutter->OnCutStartedEvent += {this, &Self::OnCutStarted};
    cutFinished = polygonCutter->OnCutFinishedEvent += {this, &Self::OnCutFinished};
    // Stays off through the intro; OnPostStartMiniGame turns it on for the first step.
    polygonCutter->SetEnabled(false);
    // Must be found before SetupNextStep, which gives the first slab its material through PairOf.
    materialHelper = EtchMaterialHelper::FindFor(EtchConfig(), Step(), ReferenceGenerationResults());
    maxProgress = EtchConfig().StepCount();
    SetupNextStep();
    SetIdleTutorialEnabled(false);
}

// The index starts at -1, so the first call prepares step 0. With three steps, a call that raises
// it to 3 returns before CurrentStepConfig is asked for a step that does not exist.
void EtchBaseMiniGame::SetupNextStep() {
    ++currentStepIndex;
    LogAdvanceStep(currentStepIndex);
    if (currentStepIndex >= EtchConfig().StepCount()) return;
    const EtchBaseStepConfig& step = CurrentStepConfig();
    SetCurrentStepTimer(step.stepDuration, step.stepDuration);
    // The old pedestal and platform are hidden, not destroyed, and the members then move on to the
    // new ones.
    if (pedestalInstance) pedestalInstance->SetActive(false);
    if (platformInstance) platformInstance->SetActive(false);
    DestroyPreview();
    pedestalInstance = Instantiate(step.pedestalTemplate.Get(), pedestalRoot);
    pedestalInstanceRigidbody = pedestalInstance->GetComponent<Rigidbody>();
    // Parented to the pedestal, so the platform slides along with it.
    platformInstance = Instantiate(step.platformTemplate.Get(), pedestalInstance);
    const Ref<StackingPlatformRoot> root =
        platformInstance->GetComponentInChildren<StackingPlatformRoot>(Inactive::Include);
    // May be null, in which case PositionShapeInStorage stores world poses instead of relative
    // ones.
    platformRoot = root ? root->Owner() : nullptr;
    if (!pedestalSlideLoopSoundPlayer) {
        // One loop for the whole game, heard only while a pedestal moves, and the louder the faster it goes.
        pedestalSlideLoopSoundPlayer = pedestalSlideLoopSound.Play(Owner());
        SetSlideVelocity(0);
    }
    CreatePreview(currentStepIndex);
    OnNewPedestalCreated();
    polygonCutter->Setup(pedestalInstance, EtchConfig().PolygonResultTemplate());
    currentMaterialIndex = 0;
    polygonCutter->SetPropertyBlockMaterialPair(0, PairOf(0));
    polygonCutter->SetParticleColors(ParticleColorOf(0));
    polygonCutter->CancelGeneration();
    polygonCutter->SetCutArea(step.cutArea);
    // A step that matches thickness to width passes minus infinity in place of its own thickness.
    polygonCutter->SetCuttingThickness(step.matchThicknessToWidth ? -Infinity : step.thickness);
    // Comes after the pedestal, material, area and thickness are set, so the slab is made from the
    // new step's values.
    polygonCutter->RegenerateCuttingShape();
    ResetForNextStep();
    DispatchResetTimer();
    // Counts the steps already done: while the third step is being played, progress is 2.
    currentProgress = currentStepIndex;
    DispatchOnProgressChangedEvent();
}

Steps EtchBaseMiniGame::OnStartMiniGame() {
    StartStep(true);
    while (startStepRoutine.Running()) co_yield nullptr;
}

void EtchBaseMiniGame::StartStep(bool isFirstStep) {
    Routine::StopAndStart(startStepRoutine, StartStepEnumerator(isFirstStep, false), this);
}

// Serves three cases. The first step skips the delay and stops once the slab is in place. A later
// step waits startViewDelay and gets a full clock. A restart after a failed cut skips the delay
// and leaves the clock as it was, so a failure does not win the player extra time.
Steps EtchBaseMiniGame::StartStepEnumerator(bool isFirstStep, bool restartStep) {
    isRestartingStep = restartStep;
    if (!restartStep) timerExpiredDuringRestart = false;
    polygonCutter->DisableCuttingShape(true);
    if (!isFirstStep && !restartStep) co_yield WaitForSeconds(startViewDelay);
    while (polygonCutter->CutTarget() && polygonCutter->CutTarget()->IsGeneratingMesh()) co_yield nullptr;
    polygonCutter->EnableCuttingShape(false);
    while (polygonCutter->IsMoving()) co_yield nullptr;
    // OnPostStartMiniGame does the rest for the first step, so that the clock does not run during
    // the intro.
    if (isFirstStep) co_return;
    uiContext->slideButton.DispatchSliderVisibilityChangedEvent(true);
    SetIdleTutorialEnabled(true);
    polygonCutter->SetEnabled(true);
    isRestartingStep = false;
    if (!restartStep) {
        ResetStoredStepTimer();
        StartTimer();
    } else if (timerExpiredDuringRestart) {
        // The clock ran out while the slab came back: act on it now, which the restart would otherwise swallow.
        timerExpiredDuringRestart = false;
        OnTimerFinished();
    }
}

Steps EtchBaseMiniGame::OnPostStartMiniGame() {
    ResetStoredStepTimer();
    StartTimer();
    polygonCutter->SetEnabled(true);
    uiContext->slideButton.DispatchSliderVisibilityChangedEvent(true);
    SetIdleTutorialEnabled(true);
    ShowTutorial(false);
    co_return;
}

void EtchBaseMiniGame::OnTimerFinished() {
    if (startStepRoutine.Running()) {
        timerExpiredDuringRestart = true;
        return;
    }
    AdvanceStep(true);
}

// The particles take the material of the slab being cut, and then the index moves on, so that
// OnCutFinished dresses the next slab. With two materials, successive cuts use 0, 1, 0.
void EtchBaseMiniGame::OnCutStarted(Ref<PolygonTarget>) {
    polygonCutter->SetEnabled(false);
    const auto& materials = CurrentStepConfig().etchMaterialConfigs;
    polygonCutter->SetParticleColors(ParticleColorOf(currentMaterialIndex));
    currentMaterialIndex = materials.empty() ? 0 : (currentMaterialIndex + 1) % int(materials.size());
}

// A cut is accepted or refused as a whole: one missing piece or one piece without a shape destroys
// the others too, and the slab is brought back. An accepted cut goes on to the drop routine.
void EtchBaseMiniGame::OnCutFinished(std::vector<Ref<PolygonTarget>> pieces) {
    const bool failed = std::ranges::any_of(
        pieces, [](const Ref<PolygonTarget>& piece) { return !piece || !piece->GetPolygonGeneratedShape(); });
    if (failed) {
        for (const Ref<PolygonTarget>& piece : pieces)
            if (piece) Destroy(piece->Owner());
        polygonCutter->SetPropertyBlockMaterialPair(currentMaterialIndex, PairOf(currentMaterialIndex));
        polygonCutter->PrepareCuttingShape(true);
        Routine::StopAndStart(startStepRoutine, StartStepEnumerator(false, true), this);
        return;
    }
    SetIdleTutorialEnabled(false);
    uiContext->slideButton.SetShouldSliderFlash(true, true);
    polygonCutter->SetPropertyBlockMaterialPair(currentMaterialIndex, PairOf(currentMaterialIndex));
    // The next slab is prepared while the pieces are still falling; DropCakeEnumerator waits for
    // its mesh at the end.
    polygonCutter->PrepareCuttingShape(true);
    Routine::StopAndStart(dropCakeRoutine, DropCakeEnumerator(std::move(pieces)), this);
}

// Works in two passes. The first has no waits, so the pieces are all released together; the second
// waits for them one after another and sorts them. The cutter stays off until OnCutDroppedDown at
// the end.
Steps EtchBaseMiniGame::DropCakeEnumerator(std::vector<Ref<PolygonTarget>> pieces) {
    const float dropStartTime = Time::Now();
    for (const Ref<PolygonTarget>& piece : pieces) {
        const Ref<EtchStackingPhysics> physics = piece->Owner()->GetComponent<EtchStackingPhysics>();
        std::vector<Ref<EtchStackingPhysics>> siblings;
        // Each piece learns of the others from its cut: of A, B and C, A is given B and C.
        for (const Ref<PolygonTarget>& other : pieces)
            if (other != piece) siblings.push_back(other->Owner()->GetComponent<EtchStackingPhysics>());
        physics->SetCutsFromSameStack(std::move(siblings));
        piece->Owner()->SetParent(nullptr);
        physics->Drop(platformInstance, CanCutMultipleTimes());
        // Keeps a sliver from getting a mass of zero or nearly so: 0.002 becomes 0.01.
        physics->Body()->mass = std::max(0.01f, piece->CalculateMass());
    }
    for (const Ref<PolygonTarget>& piece : pieces) {
        if (!piece) continue;
        const Ref<EtchStackingPhysics> physics = piece->Owner()->GetComponent<EtchStackingPhysics>();
        // The fixed wait applies per piece, so three pieces at 0.25 seconds take 0.75 in all.
        if (dropBehaviour == DropBehaviour::WaitForCutToStopMoving)
            while (physics && !physics->HasFinishedDropping()) co_yield nullptr;
        else
            co_yield WaitForSeconds(dropWaitDuration);
        // Tested again because the piece may have been destroyed during the wait.
        if (!piece) continue;
        // With a fixed duration, a piece counts as good without its drop result being looked at.
        if (dropBehaviour == DropBehaviour::WaitForFixedDuration ||
            (physics && physics->DropResult() == EtchDropResult::Good)) {
            goodStackedShapes.push_back(piece);
            OnGoodStack();
        }
        spawnedShapes.push_back(piece);
    }
    co_yield OnCakeFinishedDropping();
    // The minimum is measured from the start of the drop, so time already waited counts towards
    // it. A fixed wait of 0.25 lowers it from 1 second to 0.25.
    const float delayMin = dropBehaviour == DropBehaviour::WaitForFixedDuration
                               ? std::min(DROP_DELAY_MIN, dropWaitDuration)
                               : DROP_DELAY_MIN;
    while (Time::Now() - dropStartTime < delayMin ||
           (polygonCutter->CutTarget() && polygonCutter->CutTarget()->IsGeneratingMesh()))
        co_yield nullptr;
    OnCutDroppedDown();
}

// The flag is set before the early return, because the slider depends on it even in games that
// allow a single cut. The cutter comes back on just when another cut can follow.
void EtchBaseMiniGame::OnCutDroppedDown() {
    didFinishCuttingAtLeastOneShape = true;
    if (!CanCutMultipleTimes() || IsAdvancingStep() || !IsPlaying()) return;
    polygonCutter->EnableCuttingShape(false);
    polygonCutter->SetEnabled(true);
}

void EtchBaseMiniGame::ContinueToNextStep() {
    StopTimer();
    AdvanceStep(false);
}

void EtchBaseMiniGame::AdvanceStep(bool fromTimerElapsed) {
    // The slider and the timer can both ask to advance; the first request wins and the later one
    // is dropped while its routine runs.
    if (IsFinished() || State() >= MiniGameState::Finished || advanceStepRoutine.Running()) return;
    uiContext->slideButton.DispatchSliderVisibilityChangedEvent(false);
    StopTimer();
    polygonCutter->SetEnabled(false);
    HideGuideline();
    HideTutorial();
    Routine::StopAndStart(advanceStepRoutine, StepFinishedEnumerator(fromTimerElapsed), this);
}

void EtchBaseMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    // Collecting's pedestal drifts aside after the finish, still heard.
    SetSlideVelocity(0);
    MiniGameCore::OnFinishMiniGame(fromTimerElapsed);
}

void EtchBaseMiniGame::SetSlideVelocity(float velocity) {
    if (pedestalSlideLoopSoundPlayer)
        pedestalSlideLoopSoundPlayer->SetModifier(AudioPlayableModifier::Velocity(), velocity);
}

// Physics sliding needs a Rigidbody on the pedestal. Without one, the pose is tweened even when
// PhysicsBased is chosen.
Tween EtchBaseMiniGame::SlidePedestal(float toX) {
    const Ref<SceneObject> pedestal = pedestalInstance;
    if (slideBehaviour == PedestalSlideBehaviour::PhysicsBased && pedestalInstanceRigidbody) {
        // The body travels each step, carrying what stands on it rather than teleporting it.
        const Ref<Rigidbody> body = pedestalInstanceRigidbody;
        return Tweens::To(
            pedestal, [body] { return body->Position().x; },
            [body](float x) {
                if (!body) return;
                Vector3 at = body->Position();
                at.x = x;
                body->MovePosition(at);
            },
            toX, cameraTweenDuration);
    }
    return Tweens::MoveX(pedestal, toX, cameraTweenDuration);
}

// Waits for falling pieces and for the cutter first, so that the last cut is still counted. It
// then stores the step, shows the overview, slides the old pedestal out, resets, and slides the
// new one in.
Steps EtchBaseMiniGame::StepFinishedEnumerator(bool fromTimerElapsed) {
    while (dropCakeRoutine.Running() || polygonCutter->IsGenerating()) co_yield nullptr;
    SetIdleTutorialEnabled(false);
    // Must come before ResetState, which empties goodStackedShapes, and before the last-step exit,
    // so that the final step is stored too.
    StoreCurrentStep();
    for (const Ref<PolygonTarget>& piece : goodStackedShapes)
        if (piece)
            if (const auto physics = piece->Owner()->GetComponent<EtchStackingPhysics>()) physics->SetEnabled(false);
    polygonCutter->SetEnabled(false);
    polygonCutter->DisableCuttingShape(false);
    polygonCutter->CancelGeneration();
    // With three steps, index 2 ends the game here. The closing overview is then left to
    // FinishAnimationEnumerator.
    if (currentStepIndex >= EtchConfig().StepCount() - 1) {
        FinishMiniGame(fromTimerElapsed);
        co_return;
    }
    DestroyPreview();
    if (overviewOnceFinished && overviewCamera) {
        ChangeToCamera(overviewCamera);
        isRotatingPlatform = true;
        co_yield WaitForSeconds(overviewTime);
    }
    isTweeningPedestal = true;
    // The floor keeps the speeds below finite when the tween duration is zero.
    const float duration = std::max(cameraTweenDuration, 1e-3f);
    // Distance over time: from x 0 to an offset of 2 in 1 second gives a velocity of 2.
    SetSlideVelocity(std::abs(pedestalInstance->Position().x - pedestalMovementOffset) / duration);
    co_yield SlidePedestal(pedestalMovementOffset).AsSteps();
    // A body arrives in the step after its last move, which must come before the pedestal is put away.
    if (slideBehaviour == PedestalSlideBehaviour::PhysicsBased) co_yield NextFixedStep;
    SetSlideVelocity(0);
    isTweeningPedestal = false;
    // Has to precede SetupNextStep: it clears up the old step's pieces and undoes the overview's
    // turn, so the new pedestal is created under an unrotated root.
    ResetState();
    SetupNextStep();
    isTweeningPedestal = true;
    // The new pedestal enters from the side opposite to the exit: with an offset of 2, the old one
    // leaves to x 2 and this one starts at -2.
    pedestalInstance->SetPosition({-pedestalMovementOffset, 0, 0});
    // The body is moved as well, since a physics slide reads its starting x from the body and not
    // from the pose.
    if (pedestalInstanceRigidbody) pedestalInstanceRigidbody->SetPosition({-pedestalMovementOffset, 0, 0});
    Tween slideIn = SlidePedestal(0);
    SetSlideVelocity(std::abs(pedestalInstance->Position().x) / duration);
    if (overviewCamera && overviewCamera->VirtualCamera() && defaultCamera) ChangeToCamera(defaultCamera);
    co_yield slideIn.AsSteps();
    if (slideBehaviour == PedestalSlideBehaviour::PhysicsBased) co_yield NextFixedStep;
    SetSlideVelocity(0);
    isTweeningPedestal = false;
    StartStep(false);
}

// Pieces are hidden, not destroyed, and stay in spawnedShapes over the whole game. Those hidden in
// earlier steps are skipped by the active check.
void EtchBaseMiniGame::ResetState() {
    didFinishCuttingAtLeastOneShape = false;
    isRotatingPlatform = false;
    pedestalRoot->SetRotation(Quaternion(1, 0, 0, 0));
    for (const Ref<PolygonTarget>& piece : spawnedShapes) {
        if (!piece || !piece->Owner()->ActiveSelf()) continue;
        if (const auto physics = piece->Owner()->GetComponent<EtchStackingPhysics>(); physics && physics->Proxy())
            Destroy(physics->Proxy()->Owner());
        piece->Owner()->SetActive(false);
    }
    goodStackedShapes.clear();
}

// A step with no good pieces still gets an entry, an empty list.
void EtchBaseMiniGame::StoreCurrentStep() {
    std::vector<RuntimeEtchResult> kept;
    for (const Ref<PolygonTarget>& piece : goodStackedShapes) {
        if (!piece) continue;
        RuntimeEtchResult result;
        result.generatedShape = piece->GetPolygonGeneratedShape();
        result.materialIndex = piece->MaterialIndex();
        result.materialDirtinessModifier = piece->Owner()->GetComponent<MaterialDirtinessModifier>();
        PositionShapeInStorage(piece, result);
        kept.push_back(std::move(result));
    }
    stepResults[currentStepIndex] = std::move(kept);
}

void EtchBaseMiniGame::PositionShapeInStorage(const Ref<PolygonTarget>& piece, RuntimeEtchResult& result) {
    const Ref<SceneObject> object = piece->Owner();
    if (platformRoot) {
        // Poses are kept relative to the platform root, so they do not depend on where the
        // pedestal stands. With an unrotated, unscaled root at x 2, a piece at x 2.5 is stored at
        // 0.5.
        result.position = platformRoot->InverseTransformPoint(object->Position());
        result.rotation = glm::inverse(platformRoot->Rotation()) * object->Rotation();
    } else {
        result.position = object->Position();
        result.rotation = object->Rotation();
    }
}

void EtchBaseMiniGame::ResetForNextStep() {
    uiContext->slideButton.ResetSlider();
}

void EtchBaseMiniGame::ShowGuideline() {
    const EtchBaseStepConfig& step = CurrentStepConfig();
    if (step.guidelineSprite)
        polygonCutter->ShowGuideline(step.guidelineSprite.Get(), step.guidelineSize, step.guidelinePositionOffset);
}

void EtchBaseMiniGame::HideGuideline() {
    polygonCutter->HideGuideline();
}

void EtchBaseMiniGame::OnUpdate() {
    MultiStepCore::OnUpdate();
    // Scaled by frame time, so the turn does not depend on the frame rate: the default speed of 25
    // over 4 seconds adds up to about 100.
    if (isRotatingPlatform)
        pedestalRoot->SetRotation(FromEuler({0, overviewRotateSpeed * Time::Delta(), 0}) * pedestalRoot->Rotation());
}

void EtchBaseMiniGame::OnSliderChanged(float value) {
    // Slider movement has no visual effect until a cut of this step has come down.
    if (State() < MiniGameState::Finished && didFinishCuttingAtLeastOneShape) VisualizeSliderChange(value);
}

void EtchBaseMiniGame::OnSliderCompleted() {
    uiContext->slideButton.DispatchSlideCompletedEvent();
    uiContext->slideButton.SetShouldSliderFlash(false);
    ContinueToNextStep();
}

// Gives the last step the overview that StepFinishedEnumerator gives the others. The rotation is
// left on when this routine ends.
Steps EtchBaseMiniGame::FinishAnimationEnumerator() {
    while (dropCakeRoutine.Running()) co_yield nullptr;
    DestroyPreview();
    if (overviewOnceFinished && overviewCamera) {
        ChangeToCamera(overviewCamera);
        isRotatingPlatform = true;
        co_yield WaitForSeconds(overviewTime);
    }
}

// Routines and subscriptions are stopped before StoreResults, so that no late cut or slide changes
// the step results while they are stored. The exchange empties the sound member, which turns later
// SetSlideVelocity calls into no-ops.
void EtchBaseMiniGame::StopEtch() {
    AudioPlayerExtensions::Stop(std::exchange(pedestalSlideLoopSoundPlayer, nullptr));
    Routine::StopAndClear(advanceStepRoutine);
    Routine::StopAndClear(dropCakeRoutine);
    Routine::StopAndClear(startStepRoutine);
    cutStarted.Reset();
    cutFinished.Reset();
    sliderChanged.Reset();
    sliderCompleted.Reset();
    StoreResults();
}

}
