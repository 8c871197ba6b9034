/*
 * Runs the conveyor game: tins appear at intervals, are measured every frame while they ride the
 * belt, and are baked when they reach the trigger. Recipes, layers, results and the window's tin
 * contexts all share one index, which holds because tins are spawned and added to the context in
 * recipe order. Baking may happen in another order, so it looks up the layer by its tin. Once
 * every layer is baked the game finishes, and stopping it hands the results to the storage.
 */
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingMiniGame.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "framework/ui/windows/WindowID.h"
#include "game/Svc.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/minigames/core/conveyor/ConveyorBelt.h"
#include "game/minigames/core/physics/PhysicsConfig.h"
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingOven.h"
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingWindow.h"
#include "game/minigames/mixing/grabbing/MixingGrabbableObject.h"
#include "game/minigames/mixing/grabbing/MixingObjectGrabber.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/results/TinMeasurement.h"
#include "game/minigames/mixing/shelves/ShelfController.h"
#include "game/minigames/mixing/tins/MixingTin.h"
#include "game/minigames/mixing/use/IngredientPourBehaviour.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {
namespace {

using Self = ConveyorBeltMixingMiniGame;
using Prompts = PromptId::PromptIds_Mixing;

// Scaling and turning start together, so a tin has its full size after 0.33 seconds but goes on
// turning until 1.66.
constexpr float SpawnScaleDuration = 0.33f, SpawnTurnDuration = 1.66f;

}

void ConveyorBeltMixingMiniGame::Reflect(TypeBuilder<ConveyorBeltMixingMiniGame>& type) {
    type.Base<MiniGameCore>().Field("tinPhysicsConfig", &Self::tinPhysicsConfig);
    type.Field("shelfController", &Self::shelfController)
        .Required()
        .Field("objectGrabber", &Self::objectGrabber)
        .Required();
    type.Field("bakeTrigger", &Self::bakeTrigger)
        .Required()
        .Field("conveyorOvenRoot", &Self::conveyorOvenRoot)
        .Required();
    type.Field("conveyorBelt", &Self::conveyorBelt).Required().Field("ovenEffects", &Self::ovenEffects).Required();
    type.Field("bowlStartPosition", &Self::bowlStartPosition).Required().Field("tinSpawnSound", &Self::tinSpawnSound);
    type.Field("pourMeOffsetTransform", &Self::pourMeOffsetTransform)
        .Field("pourMePromptOffset", &Self::pourMePromptOffset);
}

Ref<WindowID> ConveyorBeltMixingMiniGame::GetWindowID() const {
    return WindowID::MiniGameConveyorBeltMixing();
}

std::vector<Ref<MixingTin>> ConveyorBeltMixingMiniGame::TinsOnBelt() const {
    std::vector<Ref<MixingTin>> tins;
    for (const Layer& layer : layers) {
        // Layers exist before their tins do, so one without a tin hasn't been spawned yet.
        if (layer.tin && !layer.isBaked) tins.push_back(layer.tin);
    }
    return tins;
}

int ConveyorBeltMixingMiniGame::LayerOf(const Ref<MixingTin>& tin) const {
    const auto layer = std::ranges::find(layers, tin, &Layer::tin);
    // The null test is needed because layers still waiting for their tin hold null, and a null
    // argument would match the first of them.
    return tin && layer != layers.end() ? int(layer - layers.begin()) : -1;
}

// Null before initialization and for a layer that the results don't have, such as the -1 for an
// unknown tin.
Ref<MixingResult> ConveyorBeltMixingMiniGame::ResultOf(int layer) const {
    return mixingResults && mixingResults->HasLayer(layer) ? mixingResults->GetResult(layer) : nullptr;
}

void ConveyorBeltMixingMiniGame::OnMiniGameInitialize() {
    Svc::Window()->EnsureWindowInstantiated(GetWindowID());
    SetIdleTutorialEnabled(false);
    recipes = config->Recipes();
    if (config->FlipDirection()) conveyorOvenRoot->SetLocalEuler({0, 180, 0});
    conveyorBelt->SetConveyorSpeed(config->ConveyorSpeed());

    mixingResults = std::make_shared<MixingResults>(config->RecipeLiquidGraceFraction(), AsLayerRecipes(recipes));
    // All layers are made up front, one for each recipe, so that an index is valid before its tin
    // arrives.
    layers = std::vector<Layer>(recipes.size());
    uiContext = std::make_shared<ConveyorBeltMixingUIContext>(config);

    // Grabbing stays off until the start sequence is over; the post-start step turns it on.
    objectGrabber->SetEnabled(false);
    shelfController->Initialize(objectGrabber);
    bakeTriggered = bakeTrigger->OnBakeTriggered += {this, &Self::OnBakeTriggered};
    startedUsingIngredient = objectGrabber->OnStartedUsingIngredientEvent += {this, &Self::OnStartUsingIngredient};
    // The per-frame feedback needs this to recognize whole units of each liquid on offer.
    CacheLiquidTypeToIngredient(config->InventoryRecipe());
    const auto pourMe = GameFeedbackRegistry<GamePromptReference>::TryGetById(Prompts::PourMe());
    // The prompt is optional: without it, grabbing a pourable ingredient simply shows nothing.
    if (pourMe) pourMeGamePrompt = pourMe->Prompt();
}

Steps ConveyorBeltMixingMiniGame::OnStartMiniGame() {
    objectGrabbed = objectGrabber->ObjectGrabbedEvent += {this, &Self::OnObjectGrabbed};
    OpenWindowWithContext(uiContext);
    currentProgress = 0;
    maxProgress = int(recipes.size());
    DispatchOnProgressChangedEvent();
    shelfController->Populate(&config->InventoryRecipe());

    co_yield WaitForSeconds(INGREDIENT_POPULATE_DELAY);
    // Spawning runs as its own routine, so the start sequence can end while tins are still to
    // come.
    Routine::StopAndStart(spawnRoutine, SpawnEnumerator(), this);
}

Steps ConveyorBeltMixingMiniGame::OnPostStartMiniGame() {
    objectGrabber->SetEnabled(true);
    SetIdleTutorialEnabled(true);
    co_return;
}

// Waits before every tin, the first included. With intervals of 2 and 5 seconds, the tins appear 2
// and 7 seconds after the routine starts. The index moves on only after the wait, just before the
// spawn that uses it.
Steps ConveyorBeltMixingMiniGame::SpawnEnumerator() {
    while (spawnedRecipeIndex + 1 < std::ssize(recipes)) {
        co_yield WaitForSeconds(recipes[size_t(spawnedRecipeIndex + 1)].SpawnInterval());
        ++spawnedRecipeIndex;
        StartNextRecipe();
    }
}

void ConveyorBeltMixingMiniGame::StartNextRecipe() {
    const MixingRecipe& recipe = recipes[size_t(spawnedRecipeIndex)];
    Layer& layer = layers[size_t(spawnedRecipeIndex)];
    layer.tin = SpawnTin(recipe);
    layer.volume = layer.tin->DynamicLiquidVolume();
    // Adds exactly one context per spawn, in order, which keeps the context's index equal to the
    // layer's.
    uiContext->AddTin(layer.tin, &recipe, mixingResults->GetResult(spawnedRecipeIndex));
}

Ref<MixingTin> ConveyorBeltMixingMiniGame::SpawnTin(const MixingRecipe& recipe) {
    const Ref<MixingTin> tin =
        Instantiate(recipe.TinPrefab().Get<MixingTin>(), bowlStartPosition->Position(), Quaternion());
    if (const auto unwrap = tin->GetComponentInChildren<MixingTinForceUnwrapTrigger>())
        unwrap->Initialize(objectGrabber);
    else
        Log::Warning("A tin without a Force Unwrap Trigger was spawned during mixing conveyor. This might lead to "
                     "unpacked ingredients in the tin!");

    const Ref<SceneObject> root = tin->Owner();
    const Ref<DynamicLiquidVolume>& volume = tin->DynamicLiquidVolume();
    if (tinPhysicsConfig) volume->ApplyPhysicsConfig(tinPhysicsConfig);
    // It grows to the size that its template gives it.
    const Vector3 size = root->LocalScale();
    // The size has to be read before this line, which shrinks the tin to nothing for the tween to
    // grow.
    root->SetLocalScale({});
    // Keeps physics from moving the tin while the tweens drive it. The fill display also reads
    // this flag to know that the tin is still arriving, so it must be released when the sequence
    // completes.
    volume->Rigidbody()->isKinematic = true;
    objectGrabber->AddUseByProximityTarget(root);

    if (spawnSequence.IsActive()) {
        Log::Warning("Conveyor Belt Mixing spawned a new tin while the previous spawn sequence was still active. This "
                     "might lead to Tween cleanup issues");
    }
    const Ref<Rigidbody> body = volume->Rigidbody();
    spawnSequence = Tweens::Sequence()
                        .Append(Tweens::Scale(root, size, SpawnScaleDuration))
                        .Join(Tweens::LocalRotateBy(root, {0, 360, 0}, SpawnTurnDuration).SetEase(Ease::OutBounce))
                        .OnComplete({body, [body] { body->isKinematic = false; }});
    tinSpawnSound.Play(root);
    return tin;
}

// Measures first, because the fill display reads the fresh result. Layers without a tin yet are
// skipped, and so are baked ones, whose result must stay as it was stored.
void ConveyorBeltMixingMiniGame::OnUpdate() {
    MiniGameCore::OnUpdate();
    if (!IsPlaying()) return;
    for (int i = 0; i < std::ssize(layers); ++i) {
        if (!layers[size_t(i)].volume || layers[size_t(i)].isBaked) continue;
        UpdateMixingResultsForLayer(i);
        UpdateFillDisplayState(i);
        CheckForEffectsTriggers(recipes[size_t(i)], *layers[size_t(i)].volume);
    }
}

void ConveyorBeltMixingMiniGame::UpdateMixingResultsForLayer(int layer) {
    // The first frame after a spawn and the final measure at the oven both come through here, so
    // the layer is checked again.
    if (layer < 0 || layer >= std::ssize(recipes) || !layers[size_t(layer)].volume) return;
    const MixingRecipe& recipe = recipes[size_t(layer)];
    MixingResult& result = *mixingResults->GetResult(layer);
    const bool changed = MeasureTin(result, recipe, *layers[size_t(layer)].volume);
    // Here each item counts once, however many units it asks for.
    int completedItems = 0;
    const int items = int(recipe.RequiredItems().size());
    for (int i = 0; i < items; ++i) completedItems += result.GetIngredientCompletionStatus(i);
    // Two of three items completed give 0.67. A recipe without items gives 0 instead of dividing
    // by zero.
    result.SetIngredientCompletionRatio(items == 0 ? 0 : float(completedItems) / float(items));
    // The window is told only when the measurement reports a change, not in every frame.
    if (changed) uiContext->TriggerTinStateUpdatedEvent(uiContext->TinContexts()[size_t(layer)].get());
}

void ConveyorBeltMixingMiniGame::UpdateFillDisplayState(int layer) {
    Layer& state = layers[size_t(layer)];
    // A tin that is still spinning in may sweep up the empties that lie on the belt, and knocks them out again.
    const bool isArriving = state.volume->Rigidbody() && state.volume->Rigidbody()->isKinematic;
    // Leaving before the state is reset keeps the last one, so a tin that is arriving or baking
    // doesn't lose it.
    if (state.bakeFinishedRoutine.Running() || isArriving || !config->EnableUIFeedback()) return;
    // The state is worked out anew each frame, and the old one is kept to notice a change. A fixed
    // volume fraction then leaves it at none.
    const FillDisplayState previous = std::exchange(state.fillDisplayState, FillDisplayState::None);
    if (state.volume->IsVolumeFractionFixed()) return;

    MixingResult& result = *mixingResults->GetResult(layer);
    // Set first, so that the check for too many solids below can override it: a complete tin with
    // one solid too many is too much, not perfect.
    if (result.CompletedAllIngredients()) state.fillDisplayState = FillDisplayState::Perfect;
    // A solid that the recipe doesn't count: one too many, or a wrong one.
    const bool wantsSolids = GetRequiredSolidsForRecipe(layer) > 0;
    // A fill ratio of 0.75 against a completion ratio of 0.5 is too much. A recipe that wants no
    // solids has no ratio to compare, so a single solid is enough.
    if (wantsSolids ? result.SolidFillRatio() > result.SolidsCompletionRatio() : result.SolidCount() > 0) {
        // Recorded before the prompt setting is looked at, so the mark is kept even when the
        // prompts are off. This method doesn't take it back if the extra solid leaves the tin.
        result.SetHasTriggeredOverspill(true);
        state.fillDisplayState = FillDisplayState::TooMuch;
    }
    // A prompt appears only when the state changes. Without this, it would be raised again in
    // every frame that the tin stays perfect or overfull.
    if (state.fillDisplayState == previous || !config->ShowMixFillFeedback()) return;
    switch (state.fillDisplayState) {
    case FillDisplayState::None: return;
    case FillDisplayState::Perfect: return DispatchOnShowPromptEvent(Prompts::Perfect());
    case FillDisplayState::TooMuch: return DispatchOnShowPromptEvent(Prompts::Oops());
    }
    Log::Error("FillDisplayState {} has not been implemented", int(state.fillDisplayState));
}

int ConveyorBeltMixingMiniGame::GetRequiredSolidsForRecipe(int layer) const {
    return recipes[size_t(layer)].GetRequiredUnits(IngredientType::Solid);
}

// The order matters: the contents are stored while the tin still exists, then the layer is marked
// as baked, which ends its measuring and turns away a second trigger by the same tin. Only then
// does the routine start that will destroy the tin.
void ConveyorBeltMixingMiniGame::OnBakeTriggered(Ref<MixingTin> tin) {
    // Whichever tin arrives, its own layer is baked, even when it has overtaken an older one. Once the clock has ended
    // the game, what is still on the belt keeps its last measure and stays unbaked.
    const int layer = LayerOf(tin);
    if (layer < 0 || layers[size_t(layer)].isBaked || State() >= MiniGameState::Finished) return;
    StoreResultsForLayer(layer, false);
    uiContext->HideTin(uiContext->TinContexts()[size_t(layer)].get());
    layers[size_t(layer)].isBaked = true;
    // A count, not an index, since tins may arrive out of order.
    ++bakedRecipeIndex;
    Routine::StopAndStart(layers[size_t(layer)].bakeFinishedRoutine, FinishBakeEnumerator(tin), this);
    UpdateProgress();
}

Steps ConveyorBeltMixingMiniGame::FinishBakeEnumerator(Ref<MixingTin> tin) {
    co_yield ovenEffects->FinishBakeEnumerator(tin);
    // The tin may have been destroyed while the oven effect was playing.
    if (!tin) co_return;
    // The objects in the volume go first, as they can be reached only through the tin.
    tin->DynamicLiquidVolume()->DestroyObjectsInVolume();
    Destroy(tin->Owner());
}

// Takes a last measure, so that the result matches what the tin holds as it enters the oven. An
// empty tin leaves early unless `bypassNoContent` is set: its result isn't marked as baked, though
// the caller still counts the layer as done. With the bypass, an empty tin is marked and measured,
// but no contents are recorded.
void ConveyorBeltMixingMiniGame::StoreResultsForLayer(int layer, bool bypassNoContent) {
    const DynamicLiquidVolume& volume = *layers[size_t(layer)].volume;
    const bool hasContent = !volume.SolidIngredientsInVolume().empty() || volume.CurrentVolume() > 0;
    if (!hasContent && !bypassNoContent) return;
    MixingResult& result = *mixingResults->GetResult(layer);
    result.SetHasBakedLayer(true);
    UpdateMixingResultsForLayer(layer);
    if (hasContent) RecordTinContents(result, volume);
}

// With three recipes, the second bake shows 2 of 3 and the third finishes the game. The false says
// that the clock didn't end it.
void ConveyorBeltMixingMiniGame::UpdateProgress() {
    currentProgress = std::min(bakedRecipeIndex, int(recipes.size()));
    DispatchOnProgressChangedEvent();
    if (bakedRecipeIndex >= std::ssize(recipes)) FinishMiniGame(false);
}

void ConveyorBeltMixingMiniGame::OnStartUsingIngredient(Ref<MixingIngredientObject>) {
    // Once the player starts to use the ingredient, the hint to pour has done its work.
    DispatchOnHidePromptEvent();
}

void ConveyorBeltMixingMiniGame::OnObjectGrabbed(Ref<MixingGrabbableObject> grabbed) {
    const Ref<IngredientUseBehaviour>& behaviour = grabbed->IngredientObject()->UseBehaviour();
    if (!behaviour.Is<IngredientPourBehaviour>() || !pourMeGamePrompt || !pourMeOffsetTransform) return;
    // Hanging the anchor on the grabbed ingredient makes the prompt follow it. The offset is local
    // to that new parent, so it is set after the parent.
    pourMeOffsetTransform->SetParent(behaviour->Owner());
    pourMeOffsetTransform->SetLocalPosition(pourMePromptOffset);
    pourMeGamePrompt->SetTransform(pourMeOffsetTransform);
    DispatchOnShowPromptEvent(pourMeGamePrompt);
}

void ConveyorBeltMixingMiniGame::ShowTutorial(bool fromTimer) {
    MiniGameCore::ShowTutorial(fromTimer);
    DispatchOnShowPromptEvent(PromptId::PromptIds_ConveyorBeltMixing::Tutorial());
    DispatchOnShowGestureEvent(GestureId::GestureIds_ConveyorBeltMixing::Tutorial());
}

void ConveyorBeltMixingMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    MiniGameCore::OnFinishMiniGame(fromTimerElapsed);
    // Nothing can be grabbed any more once the game has finished, whether by the clock or by the
    // last bake.
    objectGrabber->SetEnabled(false);
}

Steps ConveyorBeltMixingMiniGame::FinishAnimationEnumerator() {
    SetIdleTutorialEnabled(false);
    co_return;
}

// Hands over the results, then undoes what initializing and starting set up: the window, the three
// subscriptions and the running routines.
void ConveyorBeltMixingMiniGame::OnStopMiniGame(Ref<ConveyorBeltMixingStorage> into) {
    into->StoreMixingResults(mixingResults);
    CloseWindow();
    bakeTriggered.Reset();
    startedUsingIngredient.Reset();
    objectGrabbed.Reset();
    StopRoutines();
}

// Stops the routines here as well, in case the game is destroyed without having been stopped.
// After a normal stop this runs a second time, so the cleanup has to bear repeating.
void ConveyorBeltMixingMiniGame::OnDestroy() {
    MiniGameCore::OnDestroy();
    StopRoutines();
}

void ConveyorBeltMixingMiniGame::StopRoutines() {
    Routine::StopAndClear(spawnRoutine);
    // Each layer has its own bake routine, as a second tin may reach the oven while the first is
    // still finishing.
    for (Layer& layer : layers) Routine::StopAndClear(layer.bakeFinishedRoutine);
    spawnSequence.Kill();
}

}
