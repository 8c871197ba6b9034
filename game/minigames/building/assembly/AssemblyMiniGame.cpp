/*
 * Runs the assembly step from setup to stored result. Initialization builds the UI context, places
 * the cake, lines up the priority decorations and configures the belt, with placement switched
 * off. The start routine opens the window, plays the intro and subscribes to the slider and to
 * deselection; only then are the slider and placement enabled. Each decoration let go is announced
 * once, and the last priority decoration releases the belt. The slider ends the game, and stopping
 * stores what is attached to the turntable and the cake.
 */
#include "game/minigames/building/assembly/AssemblyMiniGame.h"

#include "engine/core/Reflection.h"
#include "framework/ui/windows/WindowID.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/building/assembly/AssemblyMiniGameWindow.h"
#include "game/minigames/core/conveyor/ConveyorBelt.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/core/targets/PaintableAssemblyTarget.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "game/minigames/decorating/effects/DecorationModifiers.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"

namespace Corvane::Project {

void AssemblyMiniGame::Reflect(TypeBuilder<AssemblyMiniGame>& type) {
    using Self = AssemblyMiniGame;
    type.Base<MiniGameCore>();
    type.Field("rootDecorationObject", &Self::rootDecorationObject).Required();
    type.Field("placementController", &Self::placementController).Required();
    type.Field("conveyorBeltSpawner", &Self::conveyorBeltSpawner).Required();
    type.Field("conveyorBelt", &Self::conveyorBelt).Required();
    type.Field("lazySusan", &Self::lazySusan).Required();
    type.Field("cakeResultRoot", &Self::cakeResultRoot).Required();
    type.Field("cakePlaceholder", &Self::cakePlaceholder);
    type.Field("cookieSpawnTransform", &Self::cookieSpawnTransform).Required();
    type.Field("priorityXPositionOffset", &Self::priorityXPositionOffset);
}

Ref<WindowID> AssemblyMiniGame::GetWindowID() const {
    return WindowID::MiniGameAssembly();
}

Ref<IClipboardContext> AssemblyMiniGame::GetClipboardContext() const {
    // Points into uiContext, which exists only from OnMiniGameInitialize on; the clipboard getters
    // must not be called earlier.
    return &uiContext->clipboardContext;
}

Ref<IClipboardRefresh> AssemblyMiniGame::ClipboardRefresh() const {
    return uiContext->clipboardRefresh;
}

Ref<IClipboardAnimation> AssemblyMiniGame::ClipboardAnimation() const {
    return uiContext->clipboardAnimation;
}

/// The cake, with what is already on it, and the belt that brings the rest.
std::vector<Ref<SceneObject>> AssemblyMiniGame::WorkInHand() const {
    std::vector<Ref<SceneObject>> work;
    for (const Ref<IAssemblyTarget>& target : assemblyTargets) {
        if (target) work.push_back(target->TargetGameObject());
    }
    if (conveyorBelt) work.push_back(conveyorBelt->Owner());
    return work;
}

void AssemblyMiniGame::OnMiniGameInitialize() {
    const AssetReferenceGameObject& example = config->ReferenceGameObject();
    const auto examplePose =
        config->OverrideReferenceTransform() ? std::optional(config->ReferenceTransformOverride()) : std::nullopt;
    // Created before everything else because later steps here, the start routine and OnUpdate all
    // dereference it. Without a valid example it gets a null object, and without the override flag
    // it gets no pose.
    uiContext = std::make_shared<AssemblyUIContext>(example.IsValid() ? example.Get() : nullptr, examplePose, config);

    const Ref<SequenceGenerationResults> results = ReferenceGenerationResults();
    const auto generatedDecorations =
        MiniGameStepUtilities::GetComponentsInChildren<IGeneratedDecorationVisual>(Step(), results);
    PlaceCake();
    PreparePriorityDecorations(generatedDecorations);
    HoldBeltForPriorityDecorations();
    // Goes through the same path as decorations the player lets go. If the root has a config it is
    // announced now and remembered, so it is not announced again later.
    TrackObject(rootDecorationObject);

    conveyorBeltSpawner->InitializePool();
    conveyorBeltSpawner->SetReferenceData(results, Step());
    conveyorBeltSpawner->SetGeneratedDecorationVisuals(generatedDecorations);
    conveyorBeltSpawner->SetColorOutputManager(
        MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(config->ColorInputId(), Step(), results));
    conveyorBeltSpawner->InitializeWithConfig(config->ConveyorBeltConfig());
    conveyorBeltSpawner->SetItemScaling(config->RescaleItemsOnBelt(), config->ItemsOnBeltScaleFactor());

    RegisterSliderFeedbackEvents(&uiContext->slideButtonContext, config->SliderFeedbackPromptId());
    // Stays off during the intro, so nothing can be picked up before OnPostStartMiniGame turns it
    // on.
    placementController->SetEnabled(false);
}

void AssemblyMiniGame::PlaceCake() {
    const auto placed = PlaceDefaultObjects(config->DefaultPlacementConfigs(), cakeResultRoot);
    // The colours mixed earlier reach the cake as they reach the decorations.
    const auto colors = MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(config->ColorInputId(), Step(),
                                                                                     ReferenceGenerationResults());
    for (const Ref<SceneObject>& object : placed) {
        ColorizeDecoration(*object, colors);
        // One placed object may hold several targets, or none; all of them are gathered in one
        // list.
        std::ranges::copy(object->GetComponentsInChildren<IAssemblyTarget>(), std::back_inserter(assemblyTargets));
    }
    // Two separate passes: every target finishes its first phase before any target begins the
    // second, so the second may rely on the others. Merging the loops would break that.
    for (const auto& target : assemblyTargets) target->PrePrepareForAssembly();
    for (const auto& target : assemblyTargets) target->PostPrepareForAssembly();
    // The placeholder goes only when something real has been placed, so the turntable is not left
    // empty.
    if (!placed.empty()) Destroy(cakePlaceholder);
}

void AssemblyMiniGame::PreparePriorityDecorations(const GeneratedVisuals& generatedDecorations) {
    for (const auto& [item, id] : config->PriorityDecorations()) {
        // Matches by reference id and takes the first hit. An entry without a match is skipped, so
        // it can never hold up the belt.
        const auto visual =
            std::ranges::find_if(generatedDecorations, [&](const auto& one) { return one->GetReferenceId() == id; });
        if (visual == generatedDecorations.end()) {
            Log::Warning("Assembly : Configured prio decoration was not found in the provided generated decoration "
                         "visuals. Skipping!");
            continue;
        }
        const Ref<SceneObject> object = (*visual)->GetSceneObject();
        object->SetActive(true);
        (*visual)->PrepareAsDecorationVisual();
        const Ref<DecorationObject> decoration = priorityDecorations.emplace_back(item->CreateInstance());
        decoration->ApplyVisual(object, true, false);
        ModifyDecoration(*decoration->Owner(), ReferenceGenerationResults(), Step());
    }

    // Centres the row on the spawn point. Three decorations start at -1 and stand at -1, 0 and 1
    // times the spacing; two start at -0.5 and stand at -0.5 and 0.5. With a spacing of 0.3, three
    // are placed at -0.3, 0 and 0.3. It is computed after the loop above, so skipped entries leave
    // no gap.
    float place = -float(std::ssize(priorityDecorations) - 1) / 2;
    for (const Ref<DecorationObject>& decoration : priorityDecorations) {
        // Made in whichever scene is active, and must leave with this one.
        decoration->Owner()->SetParent(Owner());
        decoration->Owner()->SetPose(cookieSpawnTransform->Position() +
                                         Axis::Right * (priorityXPositionOffset * place++),
                                     cookieSpawnTransform->Rotation());
    }
}

void AssemblyMiniGame::HoldBeltForPriorityDecorations() {
    // Movement and spawning switch together, both allowed only when the list is empty. It must
    // therefore run after the list is filled and again after each removal.
    conveyorBelt->SetConveyorMovementAllowed(priorityDecorations.empty());
    conveyorBeltSpawner->SetAllowSpawning(priorityDecorations.empty());
}

Steps AssemblyMiniGame::OnStartMiniGame() {
    OpenWindowWithContext(uiContext);
    ClipboardUpdatedForStep.Dispatch(0);
    // Skipped when no clipboard animation is set in the context; the delay below still runs.
    if (uiContext->clipboardAnimation) uiContext->clipboardAnimation->ZoomAndWiggle();
    co_yield WaitForSeconds(ZOOM_AND_WIGGLE_DELAY);
    lazySusan->AnimateInitialSpin();
    co_yield WaitForSeconds(lazySusan->SpinDuration());
    // Subscribed only after the spin has ended, so neither the slider nor a deselection has any
    // effect on this game during the intro.
    uiContext->slideButtonContext.SliderCompletedEvent.Subscribe({this, &AssemblyMiniGame::OnUserSlideToComplete});
    objectDeselected = placementController->OnObjectDeselectedEvent += {this, &AssemblyMiniGame::OnObjectDeselected};
}

Steps AssemblyMiniGame::OnPostStartMiniGame() {
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(true);
    placementController->SetEnabled(true);
    co_return;
}

void AssemblyMiniGame::OnUpdate() {
    MiniGameCore::OnUpdate();
    if (!IsPlaying() || IsTimerPaused()) return;
    // The example turns with the cake, so both show the same side. The rotation is set before the
    // event, so that listeners read the new value.
    uiContext->SetExampleRotation(cakeResultRoot->Euler());
    uiContext->UpdateRotationEvent.Dispatch();
}

void AssemblyMiniGame::ShowTutorial(bool fromTimer) {
    // The gesture and prompt shown below stay until something hides them; OnStopMiniGame does so
    // at the latest.
    MiniGameCore::ShowTutorial(fromTimer);
    DispatchOnShowGestureEvent(GestureId::GestureIds_Assembly::Tutorial());
    DispatchOnShowPromptEvent(PromptId::PromptIds_Assembly::Tutorial());
}

void AssemblyMiniGame::OnObjectDeselected(Ref<InteractiveObject> interactiveObject) {
    const auto decoration = interactiveObject.As<DecorationObject>();
    if (!decoration) return;
    TrackObject(decoration);
    // Letting go is enough, whether or not the decoration ended up attached. The erase returns 0
    // for ordinary decorations and for priority ones handled before, so the belt is touched only
    // when the list shrinks. With two in the list, the belt starts after the second.
    if (std::erase(priorityDecorations, decoration) > 0) HoldBeltForPriorityDecorations();
}

void AssemblyMiniGame::TrackObject(const Ref<DecorationObject>& decoration) {
    // Decorations without a config are never announced, and one that is moved again is ignored, so
    // goals count each decoration once.
    if (!decoration->DecorationConfig() || std::ranges::find(trackedObjects, decoration) != trackedObjects.end())
        return;
    if (decoration->IsAttached) {
        // Any value above 0 makes ShouldShowSliderFeedback return false.
        ++placedObjects;
        DispatchOnShowPromptEvent(PromptId::PromptIds_Assembly::SoCreative());
    }
    // Remembered before the dispatch, so a listener that leads back here cannot have the same
    // decoration announced twice.
    trackedObjects.push_back(decoration);
    DecorationTracked.Dispatch(decoration);
}

void AssemblyMiniGame::OnUserSlideToComplete() {
    // Hidden before finishing, so the slider is no longer offered while the game ends.
    uiContext->slideButtonContext.DispatchSliderVisibilityChangedEvent(false);
    FinishMiniGame(false);
}

std::vector<Ref<DecorationObject>> AssemblyMiniGame::DecorationsOnCake() const {
    std::vector<Ref<DecorationObject>> found;
    const auto collect = [&](const std::vector<Ref<PlacementObject>>& placed) {
        for (const Ref<PlacementObject>& object : placed) {
            const auto decoration = object.As<DecorationObject>();
            // The same decoration can be reached both from the turntable root and from a target.
            // Without this check it would be stored twice.
            if (decoration && std::ranges::find(found, decoration) == found.end()) found.push_back(decoration);
        }
    };
    collect(rootDecorationObject->GetChildrenRecursive(PaintableAssemblyTarget::AttachmentDepth));
    for (const auto& target : assemblyTargets) {
        if (target) collect(target->GetAttachedPlacementObjects());
    }
    return found;
}

void AssemblyMiniGame::OnStopMiniGame(Ref<AssemblyStorage> into) {
    DispatchOnHideGestureEvent();
    DispatchOnHidePromptEvent();
    DeregisterSliderFeedbackEvents(&uiContext->slideButtonContext);
    // From here on a deselection no longer announces anything or moves the belt.
    objectDeselected.Reset();

    PlacementResults placements;
    placements.reconstructWithPhysics = false;
    // Collected from what is attached now, not from trackedObjects, so decorations that were let
    // go elsewhere are left out. Poses are stored relative to cakeResultRoot, which makes them
    // independent of how far the turntable has turned.
    for (const Ref<DecorationObject>& decoration : DecorationsOnCake())
        placements.StorePlacementResult(decoration, cakeResultRoot, nullptr);
    into->SetSerializableData(std::move(placements));
    CloseWindow();
}

}
