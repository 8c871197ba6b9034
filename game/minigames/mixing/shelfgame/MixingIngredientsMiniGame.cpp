/*
 * Runs the shelf game one layer at a time. Starting it opens the window and brings in the first
 * tin; completing the slider then stores the layer, clears the shelf and, after a delay, moves on
 * to the next recipe, until none is left and the game finishes. `currentRecipeIndex` picks both
 * the recipe and its record, so the two lists must keep the same order. `isLayerOpen` and
 * `isShelfPopulated` keep the slider from closing a layer twice or before its shelf is filled.
 * Stopping the game hands the records to the storage.
 */
#include "game/minigames/mixing/shelfgame/MixingIngredientsMiniGame.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "framework/ui/windows/WindowID.h"
#include "game/Svc.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/minigames/mixing/grabbing/MixingObjectGrabber.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/results/TinMeasurement.h"
#include "game/minigames/mixing/shelfgame/MixingMiniGameWindow.h"
#include "game/minigames/mixing/shelves/ShelfBase.h"
#include "game/minigames/mixing/shelves/ShelfController.h"
#include "game/minigames/mixing/tins/MixingTin.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {
namespace {

using Self = MixingIngredientsMiniGame;

}

void MixingIngredientsMiniGame::Reflect(TypeBuilder<MixingIngredientsMiniGame>& type) {
    type.Base<MiniGameCore>()
        .Field("pourMePromptOffset", &Self::pourMePromptOffset)
        .Field("pourMeOffsetTransform", &Self::pourMeOffsetTransform);
    type.Field("velocityForceScale", &Self::velocityForceScale).Field("bakeCompleteDelay", &Self::bakeCompleteDelay);
    type.Field("shelfController", &Self::shelfController)
        .Required()
        .Field("objectGrabber", &Self::objectGrabber)
        .Required();
    type.Field("bowlStartPosition", &Self::bowlStartPosition)
        .Required()
        .Field("bowlIdlePosition", &Self::bowlIdlePosition)
        .Required();
    type.Field("bowlBakePosition", &Self::bowlBakePosition)
        .Required()
        .Field("correctColorCoolDownTime", &Self::correctColorCoolDownTime);
}

Ref<WindowID> MixingIngredientsMiniGame::GetWindowID() const {
    return WindowID::MiniGameMixing();
}

Ref<const MixingRecipe> MixingIngredientsMiniGame::CurrentRecipe() const {
    // Null once the index has passed the last layer, which is how `StartNextRecipe` learns that
    // the game is over.
    return CurrentMixingResult() ? &config->Recipes()[currentRecipeIndex] : nullptr;
}

Ref<MixingResult> MixingIngredientsMiniGame::CurrentMixingResult() const {
    return mixingResults && mixingResults->HasLayer(currentRecipeIndex) ? mixingResults->GetResult(currentRecipeIndex)
                                                                        : nullptr;
}

void MixingIngredientsMiniGame::SetInputBlock(bool isBlocked) {
    if (objectGrabber) objectGrabber->SetInputBlocked(isBlocked);
}

Ref<IClipboardContext> MixingIngredientsMiniGame::GetClipboardContext() const {
    return uiContext->clipboardContext;
}

Ref<IClipboardRefresh> MixingIngredientsMiniGame::ClipboardRefresh() const {
    return uiContext->clipboardRefresh;
}

Ref<IClipboardAnimation> MixingIngredientsMiniGame::ClipboardAnimation() const {
    return uiContext->clipboardAnimation;
}

void MixingIngredientsMiniGame::OnMiniGameInitialize() {
    Svc::Window()->EnsureWindowInstantiated(GetWindowID());
    // Grabbing stays off until `OnStartMiniGame` has filled the first shelf.
    objectGrabber->SetEnabled(false);
    startedUsingIngredient = objectGrabber->OnStartedUsingIngredientEvent += {this, &Self::DispatchOnHidePromptEvent};
    shelfController->Initialize(objectGrabber);

    uiContext = std::make_shared<MixingMiniGameUIContext>(config);
    sliderChanged = uiContext->slideButton.SliderChangedEvent += {this, &Self::OnSliderChanged};
    sliderCompleted = uiContext->slideButton.SliderCompletedEvent += {this, &Self::OnSliderCompleted};
    const auto pourMe = GameFeedbackRegistry<GamePromptReference>::TryGetById(PromptId::PromptIds_Mixing::PourMe());
    if (pourMe) pourMeGamePrompt = pourMe->Prompt();
    RegisterSliderFeedbackEvents(&uiContext->slideButton, config->SliderFeedbackPromptId());

    // Shared, because `OnStopMiniGame` gives this same object to the storage.
    mixingResults = std::make_shared<MixingResults>(config->RecipeLiquidGraceFraction(), config->LayerRecipes());
}

Steps MixingIngredientsMiniGame::OnStartMiniGame() {
    objectGrabbed = objectGrabber->ObjectGrabbedEvent += {this, &Self::OnObjectGrabbed};
    sentBack = objectGrabber->SentBackEvent += {this, &Self::OnIngredientSentBack};
    bowlTargetPosition = bowlIdlePosition->Position();
    OpenWindowWithContext(uiContext);
    // Must be set before `StartNextRecipe`, which caps the progress at it.
    maxProgress = int(config->Recipes().size());
    DispatchOnProgressChangedEvent();
    StartNextRecipe(true);

    co_yield WaitForSeconds(INGREDIENT_POPULATE_DELAY);
    // The game may have been finished or stopped during the wait. The shelf must then stay empty
    // and the grabber disabled.
    if (!isLayerOpen) co_return;
    PopulateShelf();
    objectGrabber->SetEnabled(true);
}

void MixingIngredientsMiniGame::StartNextRecipe(bool isFirstRecipe) {
    if (currentTin) {
        // The volume belongs to the tin, so the objects in it are destroyed through it before the
        // tin goes. Clearing both fields makes `OnFixedUpdate` do nothing until the next tin is
        // there.
        std::exchange(currentVolume, nullptr)->DestroyObjectsInVolume();
        Destroy(std::exchange(currentTin, nullptr)->Owner());
    }
    hasShownCorrectColorPrompt = false;
    // With 3 recipes the index runs through 0, 1 and 2. At 3 the progress shows 3 of 3, and there
    // is no recipe left, so the game finishes below.
    currentProgress = std::min(++currentRecipeIndex, maxProgress);
    DispatchOnProgressChangedEvent();
    const Ref<const MixingRecipe> recipe = CurrentRecipe();
    if (!recipe) return FinishMiniGame(false);
    // The first shelf is filled by `OnStartMiniGame` after its delay.
    if (!isFirstRecipe) PopulateShelf();

    currentTin = Instantiate(recipe->TinPrefab().Get<MixingTin>(), bowlStartPosition->Position(), Quaternion());
    currentVolume = currentTin->DynamicLiquidVolume();
    if (recipe->UseColorMixingClipboard())
        currentTin->TinRenderer()->properties.SetColor("_BaseColor", recipe->TargetColor());
    currentBowlVelocity = {};
    isLayerOpen = true;

    uiContext->SetRecipe(recipe, CurrentMixingResult());
    uiContext->ResetBake();
    DispatchClipboardUpdated();
    if (isFirstRecipe)
        ClipboardAnimation()->ZoomAndWiggle();
    else
        ClipboardAnimation()->Wiggle();
    SetIdleTutorialEnabled(true);
}

void MixingIngredientsMiniGame::PopulateShelf() {
    shelfController->Populate(CurrentRecipe());
    // The subscription is made after `Populate`, on the shelf that is current from then on, and is
    // renewed for each layer.
    ingredientObjectRegistered = shelfController->CurrentShelf()->IngredientObjectRegisteredEvent +=
        {this, &Self::IgnoreSolidsInTin};
    CacheLiquidTypeToIngredient(shelfController->CurrentShelf()->GetSpawnedIngredients());
    // From here on the slider can close the layer, and `FinishLayer` knows that there is a shelf
    // to clear.
    isShelfPopulated = true;
}

void MixingIngredientsMiniGame::OnFixedUpdate() {
    if (!HasStarted() || !currentVolume || !currentVolume->Rigidbody()) return;
    GlideBowl(*currentVolume, *currentTin, bowlTargetPosition, currentBowlVelocity, velocityForceScale);
}

void MixingIngredientsMiniGame::OnSliderChanged(float value) {
    // A value of 0.5 puts the target halfway between the idle and the bake position.
    // `OnFixedUpdate` moves the bowl there. Once the game has finished, the slider must not pull
    // the bowl away from where `OnFinishMiniGame` sent it.
    if (State() < MiniGameState::Finished)
        bowlTargetPosition = Lerp(bowlIdlePosition->Position(), bowlBakePosition->Position(), value);
}

void MixingIngredientsMiniGame::OnSliderCompleted() {
    if (!isLayerOpen) return;
    // The first tin arrives before its shelf does, so a slide in that gap is rejected and the
    // layer stays open.
    if (!isShelfPopulated) return uiContext->slideButton.SlideRejectedEvent.Dispatch();
    HideTutorial();
    // This closes the layer at once, so a second slide during the bake delay is ignored.
    FinishLayer(false);
    Routine::StopAndStart(bakeFinishedRoutine, BakeFinishedEnumerator(), this);
}

Steps MixingIngredientsMiniGame::BakeFinishedEnumerator() {
    SetIdleTutorialEnabled(false);
    co_yield WaitForSeconds(bakeCompleteDelay);
    StartNextRecipe(false);
}

void MixingIngredientsMiniGame::FinishLayer(bool bypassNoContent) {
    uiContext->slideButton.DispatchSlideCompletedEvent();
    StoreResultsForCurrentLayer(bypassNoContent);
    // If the game ends during the first delay, no shelf has been filled yet and there is nothing
    // to clear.
    if (!std::exchange(isShelfPopulated, false)) return;
    ingredientObjectRegistered.Reset();
    shelfController->Clear();
}

void MixingIngredientsMiniGame::StoreResultsForCurrentLayer(bool bypassNoContent) {
    const Ref<MixingResult> result = CurrentMixingResult();
    const bool hasContent = !currentVolume->SolidIngredientsInVolume().empty() || currentVolume->CurrentVolume() > 0;
    // An empty tin closed by the slider leaves its layer unbaked. When the game finishes, the
    // bypass marks the open layer as baked even if it is empty, though no contents are recorded
    // for it.
    if (hasContent || bypassNoContent) {
        result->SetHasBakedLayer(true);
        UpdateMixingResultsForCurrentLayer();
    }
    if (hasContent) RecordTinContents(*result, *currentVolume);
    // Contents are appended to the record, so each layer may be stored only once. With the flag
    // down, neither the slider nor the end of the game stores it again.
    isLayerOpen = false;
    CakeLayerFinishedEvent.Dispatch(result);
}

void MixingIngredientsMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    MiniGameCore::OnFinishMiniGame(fromTimerElapsed);
    objectGrabber->SetEnabled(false);
    // The flag is down between two layers and after the last one, so only a layer still being
    // played is closed here.
    if (isLayerOpen) {
        FinishLayer(true);
        bowlTargetPosition = bowlBakePosition->Position();
    }
    // Otherwise the pending routine would start the next recipe after the game has finished.
    Routine::StopAndClear(bakeFinishedRoutine);
}

void MixingIngredientsMiniGame::OnStopMiniGame(Ref<MixingIngredientsStorage> into) {
    Routine::StopAndClear(bakeFinishedRoutine);
    // Nothing is measured or recorded here: a layer still open at this point goes to the storage
    // as its record stands, without being marked as baked.
    isLayerOpen = false;
    objectGrabbed.Reset();
    sentBack.Reset();
    startedUsingIngredient.Reset();
    into->StoreMixingResults(mixingResults);
    CloseWindow();
    // The slider belongs to the context that `OnMiniGameInitialize` creates, so without a context
    // there are no slider subscriptions to drop.
    if (!uiContext) return;
    sliderChanged.Reset();
    sliderCompleted.Reset();
    DeregisterSliderFeedbackEvents(&uiContext->slideButton);
}

}
