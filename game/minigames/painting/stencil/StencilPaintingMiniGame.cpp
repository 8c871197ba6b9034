/*
 * Plays a stencil game one step at a time: a cutting step has the player cut a sheet on a cake
 * layer, a painting step colours the layer through the sheets cut so far. Setup matches steps to
 * layers; after that AdvanceStep moves the game on, for the first step, the slider or a skipped
 * step alike. It raises the index and starts a routine that clears up the previous step, swaps
 * layers and sets up the new one. These routines share currentStepConfig, previousStepConfig,
 * currentDrawArea and the sheets listed per layer id. Stopping the game stores the paint found on
 * the layers.
 */
#include "game/minigames/painting/stencil/StencilPaintingMiniGame.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "framework/ui/windows/WindowID.h"
#include "game/Svc.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/core/targets/AssemblyTarget.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "game/minigames/core/turntable/LazySusanNoPhysics.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/ui/windows/WindowService.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {
namespace {

using Self = StencilPaintingMiniGame;
using Cameras = CameraID::StencilPaintingCameraIDs;

void ResetLocal(const Ref<SceneObject>& object) {
    object->SetLocalPosition(Vector3(0));
    object->SetLocalRotation(Quaternion(1, 0, 0, 0));
    object->SetLocalScale(Vector3(1));
}

bool IsPainting(const StencilPaintingStepConfig* step) {
    return step && step->StepType() == StencilPaintingStepType::Painting;
}

}

// Required() belongs to the field listed just before it. The placeholder layer is not marked, and
// GeneratePlaceholderLayers does without it when it is empty.
void StencilPaintingMiniGame::Reflect(TypeBuilder<StencilPaintingMiniGame>& type) {
    type.Base<MiniGameCore>()
        .Field("cakeResultTransform", &Self::cakeResultTransform)
        .Required()
        .Field("painter", &Self::painter)
        .Required()
        .Field("cameraTransitDuration", &Self::cameraTransitDuration)
        .Field("paintRevealDuration", &Self::paintRevealDuration)
        .Field("cameraEase", &Self::cameraEase)
        .Field("layerOffScreenX", &Self::layerOffScreenX)
        .Field("layerMoveDuration", &Self::layerMoveDuration)
        .Field("placeholderCakeLayer", &Self::placeholderCakeLayer)
        .Field("cakeSlideInSound", &Self::cakeSlideInSound)
        .Field("cakeSlideOutSound", &Self::cakeSlideOutSound)
        .Field("stencilSlideInSound", &Self::stencilSlideInSound)
        .Field("stencilSlideOutSound", &Self::stencilSlideOutSound);
}

Ref<WindowID> StencilPaintingMiniGame::GetWindowID() const {
    return WindowID::MiniGameStencilPainting();
}

Ref<IClipboardContext> StencilPaintingMiniGame::GetClipboardContext() const {
    // The context is created in OnMiniGameInitialize, so before that this and the two getters
    // below return null.
    return uiContext ? uiContext->clipboardContext : nullptr;
}

Ref<IClipboardRefresh> StencilPaintingMiniGame::ClipboardRefresh() const {
    return uiContext ? uiContext->clipboardRefresh : nullptr;
}

Ref<IClipboardAnimation> StencilPaintingMiniGame::ClipboardAnimation() const {
    return uiContext ? uiContext->clipboardAnimation : nullptr;
}

std::vector<Ref<SceneObject>> StencilPaintingMiniGame::WorkInHand() const {
    if (!currentLayer) return {};
    return {currentLayer->GetSceneObject()};
}

void StencilPaintingMiniGame::PrepareLayer(const Ref<SceneObject>& layer) const {
    for (const Ref<Paintable>& paintable : layer->GetComponentsInChildren<Paintable>(Inactive::Include))
        paintable->ApplyPaintingConfig(config->GetPaintingConfig());
}

// Setting up

void StencilPaintingMiniGame::OnMiniGameInitialize() {
    MultiStepCore::OnMiniGameInitialize();
    Svc::Window()->EnsureWindowInstantiated(GetWindowID());
    // currentStepConfig and previousStepConfig point into this list, so it must not be changed
    // once play has begun.
    stepConfigs = config->StepConfigs();
    // The turntable has to exist before PopulateCakeLayers, because placeholder layers are
    // parented to its stick. It stays inactive until the first layer slides in.
    if (config->UseLazySusan() && config->LazySusanPrefab()) {
        lazySusanObject = Instantiate(config->LazySusanPrefab().Get(), cakeResultTransform);
        ResetLocal(lazySusanObject);
        lazySusan = lazySusanObject->GetComponentInChildren<LazySusanNoPhysics>();
        lazySusanStick = lazySusanObject->GetComponentInChildren<LazySusanStick>();
        lazySusanObject->SetActive(false);
    }
    PopulateCakeLayers();
    uiContext = std::make_shared<StencilPaintingUiContext>(Held<IClipboardBehaviourContext>(config));
    RegisterSliderFeedbackEvents(&uiContext->GetSlideButtonContext(), config->SliderFeedbackPromptId());
    SetTimerPaused(true);
    painter->SetEnabled(false);
    painter->HideColorSelectors();
    sliderCompleted = uiContext->GetSlideButtonContext().SliderCompletedEvent += {this, &Self::OnUserSlideToComplete};
    paintedSubscription = painter->OnPaintedEvent += {this, &Self::OnPainted};
}

// Collects the layers the steps ask for, in the order in which steps first name them, and gets
// them ready for paint. A missing layer is replaced by a spare from earlier steps or, failing
// that, by a placeholder. For example, with steps for A and B and candidates A, C and D, B has no
// match, so the search from the back gives it D if D can be painted; layers becomes A, D, and
// GetLayer(B) returns D.
void StencilPaintingMiniGame::PopulateCakeLayers() {
    colorOutputManager = MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(config->ColorInputId(), Step(),
                                                                                      ReferenceGenerationResults());
    layers.clear();
    const auto candidates =
        MiniGameStepUtilities::GetComponentsInChildren<IReferenceableComponent>(Step(), ReferenceGenerationResults());
    substitutes.clear();
    const auto isTargeted = [&](const Ref<IReferenceableComponent>& candidate) {
        return std::ranges::any_of(stepConfigs, [&](const StencilPaintingStepConfig& step) {
            return candidate->GetReferenceId() == step.TargetCakeLayerIndex();
        });
    };
    for (const StencilPaintingStepConfig& step : stepConfigs) {
        const Ref<ReferenceId>& id = step.TargetCakeLayerIndex();
        auto found = std::ranges::find_if(candidates, [&](const Ref<IReferenceableComponent>& candidate) {
            return candidate && candidate->GetReferenceId() == id;
        });
        // An earlier step that left out this layer, such as a tin baked empty, left others: the stencil goes on the
        // last of those that no step asks for, so that what the player makes here reaches the cake.
        if (found == candidates.end() && !SubstituteFor(id)) {
            // An id that already has a substitute does not get here, so repeated steps on one
            // missing layer use up a single spare.
            const auto spare = std::ranges::find_if(candidates | std::views::reverse, [&](const auto& candidate) {
                return candidate && candidate.template As<IPaintingTarget>() && !isTargeted(candidate) &&
                       std::ranges::none_of(substitutes, [&](const auto& taken) { return taken.second == candidate; });
            });
            if (spare != (candidates | std::views::reverse).end()) {
                substitutes.emplace_back(id, *spare);
                // Looked up again from the front because spare is a reverse iterator, while found
                // is a forward one.
                found = std::ranges::find(candidates, *spare);
            }
        }
        // Several steps may share a layer, which must be listed once, or its paint would be stored
        // twice.
        if (found != candidates.end() && std::ranges::count(layers, *found) == 0) layers.push_back(*found);
    }
    if (colorOutputManager) {
        colorOutputManager->ApplyOutputToPainter(*painter, *config->GetPaintingConfig(), config->BrushToColorSlots());
    } else {
        // A config that names no colour input paints in its own colours; one whose input is missing says so.
        if (config->ColorInputId())
            Log::Warning(
                "Did not find a colorOutputManager in the input for stencil painting. Please Note that default "
                "colors (taken from the config) are applied.");
        painter->ApplyPaintingConfiguration(config->GetPaintingConfig(), true);
    }
    // Comes after the search for spares, so that placeholders fill only what is still missing, and
    // before the loop below, so that they are made paintable too.
    GeneratePlaceholderLayers();
    // Layers come from earlier steps ready to be stacked or dressed, not painted.
    for (const Ref<IReferenceableComponent>& layer : layers) {
        const auto target = layer.As<IPaintingTarget>();
        const Ref<SceneObject> surface = target ? target->PaintableGameObject() : nullptr;
        if (!surface || surface->GetComponent<Paintable>()) continue;
        target->PrepareForPainting();
        surface->AddComponent<Paintable>();
    }
}

void StencilPaintingMiniGame::GeneratePlaceholderLayers() {
    for (const StencilPaintingStepConfig& step : stepConfigs) {
        // GetLayer also knows the substitutes and the placeholders pushed so far, so two steps on
        // one missing layer share one placeholder.
        if (GetLayer(step.TargetCakeLayerIndex()) || !placeholderCakeLayer) continue;
        const Ref<SceneObject> placeholder = Instantiate(placeholderCakeLayer.Get(), GetAttachmentTransform());
        ResetLocal(placeholder);
        const auto layer = placeholder->GetComponent<IReferenceableComponent>();
        if (!layer) {
            Log::Error("The placeholder {} has nothing to name it by", placeholder->Name());
            Destroy(placeholder);
            continue;
        }
        layer->SetReferenceId(step.TargetCakeLayerIndex());
        layers.push_back(layer);
        placeholder->SetActive(false);
    }
}

// The turntable's stick carries the layer when it has a place for one; with no turntable, stick or
// place, the layer hangs on cakeResultTransform.
Ref<SceneObject> StencilPaintingMiniGame::GetAttachmentTransform() const {
    return lazySusanStick && lazySusanStick->SpawnLocation() ? lazySusanStick->SpawnLocation() : cakeResultTransform;
}

// A substitute keeps its own id, so the search through layers misses it and the lookup falls
// through to the substitutes. The result is null when neither knows the id.
Ref<IReferenceableComponent> StencilPaintingMiniGame::GetLayer(const Ref<ReferenceId>& id) const {
    const auto found =
        std::ranges::find_if(layers, [&](const auto& layer) { return layer && layer->GetReferenceId() == id; });
    return found == layers.end() ? SubstituteFor(id) : *found;
}

Ref<IReferenceableComponent> StencilPaintingMiniGame::SubstituteFor(const Ref<ReferenceId>& id) const {
    const auto found =
        std::ranges::find_if(substitutes, [&](const auto& substitute) { return substitute.first == id; });
    return found == substitutes.end() ? nullptr : found->second;
}

// Returned by shared pointer, so a sheet added later shows up for whoever holds the list. Null
// means that no cutting step has opened a slot for this id yet.
std::shared_ptr<StencilPaintingMiniGame::SlotList> StencilPaintingMiniGame::SlotsOf(const Ref<ReferenceId>& id) const {
    for (const auto& [layer, slots] : layerIndexToStencilSlots) {
        if (layer == id) return slots;
    }
    return nullptr;
}

// Play

Steps StencilPaintingMiniGame::OnStartMiniGame() {
    OpenWindowWithContext(uiContext);
    currentProgress = 0;
    maxProgress = int(stepConfigs.size());
    DispatchOnProgressChangedEvent();
    // AdvanceStep only starts the routine; the wait below holds this start-up back until the first
    // layer has slid in and its step is set up.
    AdvanceStep(false);
    while (advanceStepRoutine.Running()) co_yield NextFrame;
}

Steps StencilPaintingMiniGame::OnPostStartMiniGame() {
    // Set when AdvanceStep ran out of steps before play began, as with an empty step list, where
    // the first index is already past the end.
    if (finishWhenPlaying) {
        FinishMiniGame(false);
        co_return;
    }
    // Starts the clock for the first step. Later steps do this in ContinueToNextStepEnumerator,
    // which leaves it out while there is no previous step.
    DispatchResetTimer();
    StartTimer();
    SetTimerPaused(false);
    SetIdleTutorialEnabled(true);
    ShowTutorial(false);
    uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(true);
    co_return;
}

void StencilPaintingMiniGame::UpdateProgress() {
    maxProgress = int(stepConfigs.size());
    currentProgress = currentStepIndex;
    DispatchOnProgressChangedEvent();
}

void StencilPaintingMiniGame::AdvanceStep(bool) {
    // A second call during a transition is dropped, not queued, as is one after the end, so a step
    // cannot be passed twice.
    if (State() >= MiniGameState::Finished || IsAdvancingStep()) return;
    LogAdvanceStep(++currentStepIndex);
    // Taken before the end check, so after the last step it names that step and
    // FinishAnimationEnumerator can clear it up.
    previousStepConfig = currentStepConfig;
    UpdateProgress();
    if (currentStepIndex >= int(stepConfigs.size())) {
        uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(false);
        // With nothing to play the game ends only once the HUD has seen it begin, which is what shows its end.
        if (!IsPlaying()) {
            finishWhenPlaying = true;
            return;
        }
        return FinishMiniGame(false);
    }
    currentStepConfig = &stepConfigs[size_t(currentStepIndex)];
    SetSliderFeedbackPrompt(IsPainting(currentStepConfig) ? config->PaintingSlideFeedbackPrompt()
                                                          : config->SliderFeedbackPromptId());
    currentPaintDistance = 0;
    SetCurrentStepTimer(currentStepConfig->StepDuration(), currentStepConfig->StepDuration());
    // The timer is loaded with the step's time but held, so camera moves and sliding layers cost
    // the player nothing.
    SetTimerPaused(true);
    // The first step's example is announced before the layer slides in. Later ones wait until
    // their step is set up, so the clipboard is not changed in the middle of the swap.
    if (currentStepIndex == 0) {
        uiContext->DispatchInitializeStepEvent(*currentStepConfig);
        ClipboardUpdatedForStep.Dispatch(0);
    }
    Routine::StopAndStart(advanceStepRoutine, ContinueToNextStepEnumerator(), this);
}

void StencilPaintingMiniGame::OnUserSlideToComplete() {
    if (!IsInStep()) return uiContext->GetSlideButtonContext().SlideRejectedEvent.Dispatch();
    uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(false);
    AdvanceStep(false);
}

// The order matters: drawing stops first, the previous step is cleared up while currentLayer is
// still the old layer, and only then do the new layer and step come in. The clock and the slider
// follow last, when the player can act.
Steps StencilPaintingMiniGame::ContinueToNextStepEnumerator() {
    if (currentDrawArea && currentDrawArea->DrawingEnabled()) currentDrawArea->DisableDrawing();
    if (previousStepConfig) co_yield FinishPreviousStepEnumerator();
    currentLayer = GetLayer(currentStepConfig->TargetCakeLayerIndex());
    if (!currentLayer) {
        Log::Error("Cake Layer Index {} could not be found.", currentStepConfig->TargetCakeLayerIndex()
                                                                  ? currentStepConfig->TargetCakeLayerIndex()->Name()
                                                                  : "none");
        // Without its layer the step has nothing to play, and neither slider nor timer would end it.
        Routine::StopAndStart(skipStepRoutine, SkipStepEnumerator(), this);
        co_return;
    }
    co_yield SwapTargetCakeEnumerator();
    if (IsPainting(currentStepConfig))
        co_yield ContinueToPaintingStep();
    else
        co_yield ContinueToStencilCuttingStep();

    uiContext->GetSlideButtonContext().ResetSlider();
    if (previousStepConfig) {
        DispatchResetTimer();
        StartTimer();
        SetTimerPaused(false);
        uiContext->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(true);
    }
    if (currentStepIndex > 0) {
        uiContext->DispatchInitializeStepEvent(*currentStepConfig);
        ClipboardUpdatedForStep.Dispatch(currentStepIndex);
        if (const auto clipboard = ClipboardAnimation()) clipboard->Wiggle();
    }
    co_yield NextFrame;
}

// Runs as a routine of its own because AdvanceStep turns calls away while a change is under way
// and restarts advanceStepRoutine, which must therefore have ended first.
Steps StencilPaintingMiniGame::SkipStepEnumerator() {
    while (advanceStepRoutine.Running()) co_yield NextFrame;
    // The first step is skipped once the game is in play.
    while (State() < MiniGameState::Playing) co_yield NextFrame;
    AdvanceStep(false);
}

// The first step only brings its layer in. A new target returns to the default camera, sends the
// old layer out and brings the new one in. The same target leaves the layer, and the sheets on it,
// where they are.
Steps StencilPaintingMiniGame::SwapTargetCakeEnumerator() {
    if (!previousStepConfig) {
        co_yield ShowCurrentCakeLayerEnumerator();
    } else if (previousStepConfig->TargetCakeLayerIndex() != currentStepConfig->TargetCakeLayerIndex()) {
        co_yield ChangeToCameraEnumerator(Cameras::Default(), cameraTransitDuration, cameraEase);
        co_yield HidePreviousCakeLayerEnumerator();
        co_yield ShowCurrentCakeLayerEnumerator();
    }
}

Steps StencilPaintingMiniGame::HidePreviousCakeLayerEnumerator() {
    const Ref<IReferenceableComponent> previous = GetLayer(previousStepConfig->TargetCakeLayerIndex());
    if (!previous) co_return;
    const Ref<SceneObject> object = previous->GetSceneObject();
    const Vector3 at = object->Position();
    cakeMovementSequence = Tweens::Sequence()
                               .AppendCallback({this, [this, object] { cakeSlideOutSound.Play(object); }})
                               .Append(Tweens::LocalMove(object, at + Axis::Right * layerOffScreenX, layerMoveDuration))
                               .AppendCallback({this, [this, object] {
                                                    // The object may be gone by the time the move ends,
                                                    // hence the check. The turntable turns back only
                                                    // here, after the layer has slid away, so the layer
                                                    // is not seen to jump.
                                                    if (object) object->SetActive(false);
                                                    if (lazySusan) lazySusan->ResetRotation();
                                                }});
    co_yield *cakeMovementSequence;
}

Steps StencilPaintingMiniGame::ShowCurrentCakeLayerEnumerator() {
    if (lazySusanObject) lazySusanObject->SetActive(true);
    const Ref<SceneObject> object = currentLayer->GetSceneObject();
    object->SetActive(true);
    // Parented first, since the override is a local pose and has to be read against the new
    // parent.
    object->SetParent(GetAttachmentTransform(), Keep::LocalPose);
    currentStepConfig->TargetTransformOverride().ApplyToLocalTransform(object);
    // Slides the holder and not the layer, so the turntable comes in with it. The start lies
    // layerOffScreenX to the left of where the holder now stands, and the tween ends at the
    // override's position.
    cakeResultTransform->SetLocalPosition(cakeResultTransform->LocalPosition() + Axis::Left * layerOffScreenX);
    cakeMovementSequence =
        Tweens::Sequence()
            .AppendCallback({this, [this, object] { cakeSlideInSound.Play(object); }})
            .Append(Tweens::LocalMove(cakeResultTransform, currentStepConfig->TargetTransformOverride().position,
                                      layerMoveDuration));
    co_yield *cakeMovementSequence;
}

// Opens a sheet on the slot the step names. A layer without a slot manager or a fitting slot is
// logged and ends the setup early; the caller then carries on with the rest of the change.
Steps StencilPaintingMiniGame::ContinueToStencilCuttingStep() {
    const Ref<SceneObject> layer = currentLayer->GetSceneObject();
    const auto manager = layer->GetComponent<ShapeCuttingSlotManager>();
    if (!manager) {
        Log::Error("Tried to target a shape cutting slot but there is no shape cutting slot manager present on the "
                   "layer.");
        co_return;
    }
    const Ref<ShapeCuttingTextureSlot> target = manager->GetSlot(currentStepConfig->SlotTarget());
    if (!target) {
        Log::Error("Tried to target a slot {} but this target does not exist on the layer.",
                   EnumName(currentStepConfig->SlotTarget()));
        co_return;
    }
    const Ref<StencilPaintingStencilSlot> slot = target.As<StencilPaintingStencilSlot>();
    if (!slot) {
        Log::Error("Tried casting the target slot to a stencil slot, but failed");
        co_return;
    }
    currentDrawArea = slot;
    slot->InitializeSurface(config->GetShapeCuttingConfig());
    slot->SetEnabled(true);
    slot->ToggleStencilingContainer(true);
    slot->ToggleDrawPlane(true);
    slot->ClearPaint();
    std::shared_ptr<SlotList> slots = SlotsOf(currentStepConfig->TargetCakeLayerIndex());
    // The list grows with each cutting step on the same target: two cutting steps give two
    // entries, and the next painting step works through both.
    if (!slots) {
        slots = std::make_shared<SlotList>();
        layerIndexToStencilSlots.emplace_back(currentStepConfig->TargetCakeLayerIndex(), slots);
    }
    slots->push_back(slot);
    co_yield ChangeToCameraEnumerator(Cameras::Cut(), cameraTransitDuration, cameraEase);
    slot->InitializeStep(currentStepConfig->GetShapeCuttingStepConfig(), slot);
    stencilSlideInSound.Play(Owner());
    co_yield slot->AppearEnumerator();
    // Drawing is enabled last, so the player cannot cut while the camera or the sheet is still
    // moving.
    slot->EnableDrawing();
    ShowTutorial(false);
}

Steps StencilPaintingMiniGame::ContinueToPaintingStep() {
    painter->SetEnabled(true);
    painter->ToggleColorSelectorSetVisible(currentStepConfig->VisibleColorSelectorSet());
    // The painter gets the shared list itself. Without a cutting step on this target it gets an
    // empty one, so that the sheets of an earlier layer do not stay active.
    if (const std::shared_ptr<SlotList> slots = SlotsOf(currentStepConfig->TargetCakeLayerIndex())) {
        painter->SetActiveStencilSlots(slots);
    } else {
        Log::Warning("Stencil Painting attempted to start a painting step without a precedingstenciling step with the "
                     "same target.");
        painter->SetActiveStencilSlots(std::make_shared<SlotList>());
    }
    co_yield ChangeToCameraEnumerator(Cameras::Paint(), cameraTransitDuration, cameraEase);
    ShowTutorial(false);
}

Steps StencilPaintingMiniGame::FinishPreviousStepEnumerator() {
    if (!previousStepConfig) co_return;
    if (IsPainting(previousStepConfig))
        co_yield FinishPaintingStepEnumerator();
    else
        co_yield FinishStencilCuttingStepEnumerator();
}

// Takes the sheets away together: with three of them, 1 and 2 start hiding unattended while the
// routine waits on 0 alone. The pause afterwards shows the bare result, and is kept even when
// there was no sheet.
Steps StencilPaintingMiniGame::FinishPaintingStepEnumerator() {
    painter->SetEnabled(false);
    HideTutorial();
    if (const std::shared_ptr<SlotList> slots = SlotsOf(previousStepConfig->TargetCakeLayerIndex());
        slots && !slots->empty()) {
        for (size_t i = 1; i < slots->size(); ++i) {
            if ((*slots)[i]) (*slots)[i]->StartHide();
        }
        stencilSlideOutSound.Play(Owner());
        if (const Ref<StencilPaintingStencilSlot> first = slots->front()) co_yield first->HideEnumerator();
    }
    co_yield WaitForSeconds(paintRevealDuration);
}

// The sheets stay on for the painting step; only their drawing planes go. Disabling the draw area
// also makes ShowTutorial switch from cutting to painting hints.
Steps StencilPaintingMiniGame::FinishStencilCuttingStepEnumerator() {
    if (currentDrawArea) currentDrawArea->SetEnabled(false);
    if (const std::shared_ptr<SlotList> slots = SlotsOf(previousStepConfig->TargetCakeLayerIndex())) {
        for (const Ref<StencilPaintingStencilSlot>& slot : *slots) {
            if (slot) slot->ToggleDrawPlane(false);
        }
    }
    co_yield NextFrame;
}

// The distance starts again at each step, for the slider feedback, while the time runs on across
// steps. One frame's time is added per event: at 60 frames a second, the default of 5 seconds
// takes about 300 events. The flag keeps the praise to once a game.
void StencilPaintingMiniGame::OnPainted(float distance) {
    currentPaintDistance += distance;
    registeredPaintDuration += Time::Delta();
    if (hasShownSoCreative || registeredPaintDuration < config->RequiredPaintDurationForPrompt()) return;
    DispatchOnShowPromptEvent(PromptId::PromptIds_StencilPainting::SoCreative());
    hasShownSoCreative = true;
}

// True while the player has done nothing in this step: no distance painted, or no pixel erased
// from the sheet.
bool StencilPaintingMiniGame::ShouldShowSliderFeedback() {
    if (!currentStepConfig) return false;
    if (IsPainting(currentStepConfig)) return std::abs(currentPaintDistance) < 1e-6f;
    return currentDrawArea && currentDrawArea->ErasedPixelCount() == 0;
}

void StencilPaintingMiniGame::ShowTutorial(bool fromTimer) {
    MultiStepMiniGame::ShowTutorial(fromTimer);
    // A timed hint that falls into a change of step is dropped. The direct calls at the end of a
    // step's setup are made while the routine is still running, so they must pass.
    if (fromTimer && advanceStepRoutine.Running()) return;
    // currentDrawArea outlives its step, so being enabled, not just being set, tells cutting from
    // painting.
    if (!currentDrawArea || !currentDrawArea->Enabled()) {
        DispatchOnShowPromptEvent(PromptId::PromptIds_StencilPainting::TutorialPaint());
        DispatchOnShowGestureEvent(GestureId::GestureIds_StencilPainting::TutorialPaint());
    } else {
        DispatchOnShowPromptEvent(PromptId::PromptIds_StencilPainting::TutorialCut());
        DispatchOnShowGestureEvent(GestureId::GestureIds_StencilPainting::TutorialCut());
    }
}

// The end

void StencilPaintingMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    MultiStepMiniGame::OnFinishMiniGame(fromTimerElapsed);
    SetTimerPaused(true);
}

Steps StencilPaintingMiniGame::FinishAnimationEnumerator() {
    co_yield FinishPreviousStepEnumerator();
}

std::vector<ModelPaintingResultData> StencilPaintingMiniGame::GatherResults() const {
    std::vector<ModelPaintingResultData> results;
    for (const Ref<IReferenceableComponent>& layer : layers) {
        if (!layer) continue;
        const auto target = layer.As<IPaintingTarget>();
        const Ref<Paintable> paintable = target && target->PaintableGameObject()
                                             ? target->PaintableGameObject()->GetComponent<Paintable>()
                                             : nullptr;
        if (!target) {
            Log::Error("Stencil Painting: Failed to cast IGeneratedCakeLayer on {} to IPaintingTarget. Output storage "
                       "will be skipped.",
                       layer->GetSceneObject()->Name());
            continue;
        }
        if (!paintable) continue;
        // A paintable with no config still adds a record, left at its defaults, while the layers
        // skipped above add none.
        results.emplace_back().StoreResults(paintable);
    }
    return results;
}

void StencilPaintingMiniGame::OnStopMiniGame(Ref<StencilPaintingStorage> into) {
    CloseWindow();
    if (uiContext) {
        sliderCompleted.Reset();
        DeregisterSliderFeedbackEvents(&uiContext->GetSlideButtonContext());
    }
    paintedSubscription.Reset();
    into->SetResults(GatherResults());
    // The sequence's callbacks capture this game, so it must not run on after the stop.
    if (cakeMovementSequence) cakeMovementSequence->Kill();
    // Stopped against a dying scene, neither routine may go on.
    Routine::StopAndClear(advanceStepRoutine);
    Routine::StopAndClear(startStepRoutine);
    Routine::StopAndClear(skipStepRoutine);
}

}
