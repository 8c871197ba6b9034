/*
 * Runs the stacking game from the platform's creation to the saved result. AdvanceMiniGameStep is
 * the hub: it takes the next layer and hands it to the drop controller, whose events lead either
 * to the buttercream step or straight back to the hub. When no layer is left it finishes the game.
 * If the game finishes earlier, the finish animation drops the layers still to come.
 * `currentLayerIndex` is shared by play and finish and only moves forward, so no setting is taken
 * twice.
 */
#include "game/minigames/building/stacking/StackingCakesMiniGame.h"

#include "engine/core/Reflection.h"
#include "framework/ui/windows/WindowID.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/building/stacking/StackingMiniGameWindow.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {

void StackingCakesMiniGame::Reflect(TypeBuilder<StackingCakesMiniGame>& type) {
    using Game = StackingCakesMiniGame;
    type.Base<MiniGameCore>().Field("dropController", &Game::dropController).Required();
    type.Field("counterTopCollider", &Game::counterTopCollider).Required();
    type.Field("layerStopCollider", &Game::layerStopCollider)
        .Required()
        .Field("platformRoot", &Game::platformRoot)
        .Required();
    type.Field("splatParticleEffect", &Game::splatParticleEffect)
        .Field("butterCreamLoopSound", &Game::butterCreamLoopSound);
}

Ref<WindowID> StackingCakesMiniGame::GetWindowID() const {
    return WindowID::MiniGameStacking();
}

Ref<IClipboardContext> StackingCakesMiniGame::GetClipboardContext() const {
    // `uiContext` is made at the end of OnMiniGameInitialize, so the three clipboard getters must
    // not be called before that.
    return uiContext->clipboardContext;
}

Ref<IClipboardRefresh> StackingCakesMiniGame::ClipboardRefresh() const {
    return uiContext->clipboardRefresh;
}

Ref<IClipboardAnimation> StackingCakesMiniGame::ClipboardAnimation() const {
    return uiContext->clipboardAnimation;
}

void StackingCakesMiniGame::SetInputBlock(bool isBlocked) {
    // The block is kept in two places: this flag holds back the spreading in OnUpdate, and the
    // controller is told separately for the drops.
    isInputBlocked = isBlocked;
    dropController->SetInputBlocked(isBlocked);
}

void StackingCakesMiniGame::OnMiniGameInitialize() {
    const Ref<SceneObject> platform = Instantiate(config->PlatformTemplate().Get(), platformRoot);
    SerializedTransform().ApplyToLocalTransform(platform);
    dropController->SetBaseRigidbody(platform->GetComponent<Rigidbody>());
    dropController->SetStackAnchor(platform->GetComponentInChildren<StackAnchorRoot>());
    dropController->Initialize(this);
    // The subscriptions are kept as members so that UnsubscribeFromDrops can end them. A bad drop
    // goes straight on to the next layer, with no buttercream and no entry in `successfulLayers`.
    dropTrigger = dropController->DropTriggerEvent += {this, &StackingCakesMiniGame::HideFeedback};
    goodCakeDrop = dropController->GoodCakeDropEvent += {this, &StackingCakesMiniGame::OnGoodCakeDrop};
    badCakeDrop = dropController->BadCakeDropEvent += {this, &StackingCakesMiniGame::AdvanceMiniGameStep};

    GenerateStackables();
    for (const auto& stackable : stackables) {
        // Layers wait switched off at the spawn point; TakeNextLayer switches each one on when its
        // turn comes.
        StackingLayer::Of(*stackable)->Owner()->SetActive(false);
        dropController->AddLayerToSpawnPoint(*stackable);
    }
    uiContext = std::make_shared<StackingUiContext>(
        config->ReferenceTemplate() ? config->ReferenceTemplate().Get() : nullptr,
        config->OverrideReferenceTransform() ? config->ReferenceTransformOverride() : SerializedTransform(), config);
    ClipboardUpdatedForStep.Dispatch(0);
}

void StackingCakesMiniGame::UnsubscribeFromDrops() {
    dropTrigger.Reset();
    goodCakeDrop.Reset();
    badCakeDrop.Reset();
}

// Collects the stackables in the order of the settings, whatever their order in the scene. A
// setting without a target id matches nothing here, and found stackables that no setting names are
// left out.
void StackingCakesMiniGame::GenerateStackables() {
    const auto found =
        MiniGameStepUtilities::GetComponentsInChildren<IStackableObject>(Step(), ReferenceGenerationResults());
    const bool runsAlone = ReferenceGenerationResults()->GenerationResults().empty();
    stackables.clear();
    for (const StackingLayerConfig& setting : config->LayerSettings()) {
        for (const auto& stackable : found) {
            if (setting.targetId && stackable->GetReferenceId() == setting.targetId) stackables.push_back(stackable);
        }
    }
    for (const StackingLayerConfig& setting : config->LayerSettings()) {
        // Placeholders are made only when there are no earlier results at all, not to fill a
        // single gap among them.
        if (!runsAlone || !setting.placeHolderLayerTemplate) continue;
        stackables.push_back(
            Instantiate(setting.placeHolderLayerTemplate.Get(), Owner())->GetComponent<IStackableObject>());
        // The placeholder takes over the setting's id, because TakeNextLayer and OnStopMiniGame
        // look stackables up by it.
        stackables.back()->SetReferenceId(setting.targetId);
    }
    for (const auto& stackable : stackables) stackable->PrepareForStacking();
}

Steps StackingCakesMiniGame::OnStartMiniGame() {
    OpenWindowWithContext(uiContext);
    maxProgress = int(stackables.size());
    SetProgress(0);
    if (const auto clipboard = ClipboardAnimation()) clipboard->ZoomAndWiggle();
    co_yield WaitForSeconds(ZOOM_AND_WIGGLE_SHORT_DELAY);
    // Set directly, so that -1 is not announced. The step below adds one, which makes the first
    // layer 0: with three layers the progress shows 0, 1, 2, and then 3 at the finish.
    currentProgress = -1;
    AdvanceMiniGameStep();
}

void StackingCakesMiniGame::SetProgress(int progress) {
    currentProgress = progress;
    DispatchOnProgressChangedEvent();
}

Ref<StackingLayer> StackingCakesMiniGame::TakeNextLayer() {
    const auto& settings = config->LayerSettings();
    // Starts from -1 and skips settings that have no stackable: if the second of three has none,
    // the calls give index 0, then 2, then null. Further calls give null again.
    while (++currentLayerIndex < int(settings.size())) {
        const auto stackable = StackingCakesStorage::GetStackable(stackables, settings[currentLayerIndex].targetId);
        if (!stackable) continue;
        const Ref<StackingLayer> layer = StackingLayer::Of(*stackable);
        layer->Owner()->SetActive(true);
        layer->Initialize(config, settings[currentLayerIndex]);
        layer->SetBadLayerSplatReferences(counterTopCollider, layerStopCollider,
                                          splatParticleEffect ? splatParticleEffect.Get() : nullptr);
        return layer;
    }
    return nullptr;
}

void StackingCakesMiniGame::AdvanceMiniGameStep() {
    previousButtercreamPosition.reset();
    // This must come before `currentLayer` is replaced, or the old layer's collider would stay on
    // and could still be stroked.
    if (currentLayer && currentLayer->ButterCreamLayer()) currentLayer->ButterCreamLayer()->DisableCollider();
    // The assignment is meant: at the end `currentLayer` becomes null, which the finish animation
    // checks for.
    if ((currentLayer = TakeNextLayer())) {
        ClipboardUpdatedForStep.Dispatch(currentLayerIndex);
        SetProgress(currentProgress + 1);
        currentGameStep = GameStep::CakeDropping;
        dropController->StartDropMiniGame(currentLayer);
        ChangeToCamera(currentLayer->LayerConfig().stackingCameraID);
    } else {
        ChangeToCamera(CameraID::StackingCakesCameraIDs::Default());
        currentGameStep = GameStep::Finishing;
        FinishMiniGame(false);
        SetProgress(maxProgress);
    }
}

void StackingCakesMiniGame::OnGoodCakeDrop(Ref<StackingLayer> layer, Vector3) {
    successfulLayers.push_back(layer);
    // Both are needed: the setting must ask for cream, and the layer must have a surface to take
    // it.
    if (layer->LayerConfig().applyButterCream && layer->ButterCreamLayer())
        StartButterCreamMiniGame();
    else
        AdvanceMiniGameStep();
}

void StackingCakesMiniGame::OnGoodRevealDrop(Ref<StackingLayer> layer, Vector3) {
    // Only notes the success. Moving on from here would start another step while the game is
    // already finishing.
    successfulLayers.push_back(layer);
}

void StackingCakesMiniGame::HideFeedback() {
    DispatchOnHideGestureEvent();
    DispatchOnHidePromptEvent();
}

void StackingCakesMiniGame::ShowTutorial(bool fromTimer) {
    MiniGame::ShowTutorial(fromTimer);
    if (currentGameStep == GameStep::ButterCream) {
        DispatchOnShowPromptEvent(PromptId::PromptIds_Stacking::SpreadButtercream());
        DispatchOnShowGestureEvent(GestureId::GestureIds_Stacking::SpreadButtercream());
    } else if (currentGameStep == GameStep::CakeDropping) {
        DispatchOnShowPromptEvent(PromptId::PromptIds_Stacking::TapToDrop());
        DispatchOnShowGestureEvent(GestureId::GestureIds_Stacking::DropCake());
    }
}

Ref<StackingLayer> StackingCakesMiniGame::GetLastSuccessfulLayer() const {
    return successfulLayers.empty() ? nullptr : successfulLayers.back();
}

// Looks through well-dropped layers only, so one that missed does not raise the height. It
// compares the objects' positions, not their tops, and on a tie keeps the one that landed first.
Ref<StackingLayer> StackingCakesMiniGame::GetHighestStackable(bool useCameraRules) const {
    Ref<StackingLayer> highest;
    for (const auto& layer : successfulLayers) {
        if (!layer || !(useCameraRules ? layer->ShouldContributeToCamera() : layer->IsDropped())) continue;
        if (!highest || layer->Owner()->Position().y > highest->Owner()->Position().y) highest = layer;
    }
    return highest;
}

float StackingCakesMiniGame::GetStackHeight(bool useCameraRules) const {
    const Ref<StackingLayer> highest = GetHighestStackable(useCameraRules);
    // A position below 0 counts as 0: a layer at 1.2 with a height of 0.5 gives 1.7, and one at
    // -0.3 gives 0.5. With no layer the height is 0.
    return highest ? std::max(highest->Owner()->Position().y, 0.0f) + highest->Height() : 0;
}

void StackingCakesMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    MiniGame::OnFinishMiniGame(fromTimerElapsed);
    // The game can finish in the middle of a stroke, when EndStroke has not stopped the sound.
    StopButterCreamLoopSound();
}

Steps StackingCakesMiniGame::FinishAnimationEnumerator() {
    ChangeToCamera(CameraID::StackingCakesCameraIDs::Default());
    HideFeedback();
    HideTutorial();
    // From here on a landing layer must not advance the game, so the handlers used in play are
    // removed before the one for the reveal is added.
    UnsubscribeFromDrops();
    // Subscribed first, so that a layer that is landing just now counts too.
    goodRevealDrop = dropController->GoodCakeDropEvent += {this, &StackingCakesMiniGame::OnGoodRevealDrop};
    if (currentLayer && currentLayer->ButterCreamLayer()) currentLayer->ButterCreamLayer()->DisableCollider();

    while (dropController->IsScalingIn()) co_yield NextFrame;
    // A layer that still hangs is dropped now, once its scaling in is over. After a normal end
    // `currentLayer` is null and this is skipped.
    if (currentLayer && !currentLayer->IsDropped()) dropController->TryDropTrigger(currentLayer, true);
    while (dropController->IsDropping()) co_yield NextFrame;

    // Carries on from the shared index, so these are just the layers that never got a turn. The
    // list is empty when all have been played.
    std::vector<Ref<StackingLayer>> remaining;
    while (const Ref<StackingLayer> layer = TakeNextLayer()) remaining.push_back(layer);
    co_yield dropController->DropRemainingLayers(remaining);
    goodRevealDrop.Reset();
}

void StackingCakesMiniGame::OnStopMiniGame(Ref<StackingCakesStorage> into) {
    CloseWindow();
    // Covers a stop that comes before the finish animation has removed the handlers.
    UnsubscribeFromDrops();
    StopButterCreamLoopSound();
    std::vector<StackingOutputData> records;
    // Writes one record for each setting that has a stackable, in the order of the settings.
    // Layers that missed are recorded too, marked as not successful.
    for (const StackingLayerConfig& setting : config->LayerSettings()) {
        const auto stackable = StackingCakesStorage::GetStackable(stackables, setting.targetId);
        if (!stackable) continue;
        const Ref<StackingLayer> layer = StackingLayer::Of(*stackable);
        StackingOutputData& record = records.emplace_back();
        // The pose is local, so it is relative to the parent that the layer has at this moment.
        record.UpdateData(std::ranges::count(successfulLayers, layer) > 0, setting.targetId,
                          layer->Owner()->LocalPosition(), layer->Owner()->LocalRotation());
        record.UpdateTexture(layer->CurrentShape(), layer->GridSize());
    }
    into->SetResults(std::move(records));
}

}
