/*
 * Runs the dunk game one recipe at a time, each with its own tin. StartNextRecipe swaps the tin,
 * moves the index on and refreshes the window; OnUpdate then measures the tin into the layer's
 * result. Completing the slider stores that result and starts the bake routine, which leads back
 * to StartNextRecipe until no recipe is left and the game finishes. The slider also sets the
 * bowl's target position, towards which OnFixedUpdate glides the tin. The UI context exists only
 * from OnStartMiniGame on, so queries that may come earlier test it first.
 */
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"

#include "engine/animation/tween/ValueTweens.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "framework/ui/windows/WindowID.h"
#include "game/Svc.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGameWindow.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/results/TinMeasurement.h"
#include "game/minigames/mixing/tins/MixingTin.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {
namespace {

using Self = MixingDunkMiniGame;
using Prompts = PromptId::PromptIds_MixingDunk;

// Seconds that the start routine waits after the first tin is set up, with the slider still
// hidden.
constexpr float StartDelay = 1;

}

void MixingDunkMiniGame::Reflect(TypeBuilder<MixingDunkMiniGame>& type) {
    type.Base<MiniGameCore>()
        .Field("velocityForceScale", &Self::velocityForceScale)
        .Field("bakeCompleteDelay", &Self::bakeCompleteDelay);
    type.Field("bowlStartPosition", &Self::bowlStartPosition)
        .Required()
        .Field("bowlIdlePosition", &Self::bowlIdlePosition)
        .Required();
    type.Field("bowlBakePosition", &Self::bowlBakePosition)
        .Required()
        .Field("ingredientSpawnSound", &Self::ingredientSpawnSound);
    type.Field("lameDunkSound", &Self::lameDunkSound).Field("goodDunkSound", &Self::goodDunkSound);
}

Ref<WindowID> MixingDunkMiniGame::GetWindowID() const {
    return WindowID::MiniGameMixingDunk();
}

// Null means that no layer is active. With three recipes the indices 0 to 2 are valid, and index 3
// gives the null by which StartNextRecipe knows that the game is over. The result points into the
// config's own list, so it holds only while that list is unchanged.
Ref<const MixingDunkRecipe> MixingDunkMiniGame::CurrentRecipe() const {
    const auto& recipes = config->Recipes();
    return currentRecipeIndex >= 0 && currentRecipeIndex < std::ssize(recipes) ? &recipes[currentRecipeIndex] : nullptr;
}

Ref<MixingResult> MixingDunkMiniGame::CurrentMixingResult() const {
    return CurrentRecipe() && mixingResults && mixingResults->HasLayer(currentRecipeIndex)
               ? mixingResults->GetResult(currentRecipeIndex)
               : nullptr;
}

bool MixingDunkMiniGame::IsSlidingTin() const {
    return IsPlaying() && uiContext && uiContext->slideButton.IsSliding();
}

// IngredientSwiper asks this on held frames, so that one finger does not slide the tin and swipe
// at once.
bool MixingDunkMiniGame::IsPressingOnSlideButton() const {
    return IsPlaying() && uiContext && uiContext->slideButton.IsPressingOnSlider();
}

Ref<IClipboardContext> MixingDunkMiniGame::GetClipboardContext() const {
    return uiContext ? Ref<IClipboardContext>(uiContext->clipboardContext) : nullptr;
}

Ref<IClipboardRefresh> MixingDunkMiniGame::ClipboardRefresh() const {
    return uiContext ? uiContext->clipboardRefresh : nullptr;
}

Ref<IClipboardAnimation> MixingDunkMiniGame::ClipboardAnimation() const {
    return uiContext ? uiContext->clipboardAnimation : nullptr;
}

void MixingDunkMiniGame::ChangeSpawnWaveIntervalConfig(float intervalMin, float intervalMax, float transitionTime) {
    // A tween still running from an earlier call would go on writing the same two fields against
    // the new ones.
    Tweens::Kill(&spawnWaveConfig);
    Tweens::Field(&spawnWaveConfig, &SpawnWaveConfig::intervalMin, intervalMin, transitionTime);
    Tweens::Field(&spawnWaveConfig, &SpawnWaveConfig::intervalMax, intervalMax, transitionTime);
}

// The bake routine ends in StartNextRecipe, so it must not outlive the game.
void MixingDunkMiniGame::OnDestroy() {
    Routine::StopAndClear(bakeFinishedRoutine);
    MiniGameCore::OnDestroy();
}

void MixingDunkMiniGame::OnMiniGameInitialize() {
    Svc::Window()->EnsureWindowInstantiated(GetWindowID());
}

Steps MixingDunkMiniGame::OnStartMiniGame() {
    uiContext = std::make_shared<MixingDunkUIContext>(config);
    sliderChanged = uiContext->slideButton.SliderChangedEvent += {this, &Self::OnSliderChanged};
    sliderCompleted = uiContext->slideButton.SliderCompletedEvent += {this, &Self::OnSliderCompleted};
    OpenWindowWithContext(uiContext);
    // Hidden until OnPostStartMiniGame, so the tin cannot be sent to bake during the start delay.
    uiContext->slideButton.DispatchSliderVisibilityChangedEvent(false);
    RegisterSliderFeedbackEvents(&uiContext->slideButton, Prompts::AddSomethingToBake());

    // A copy, because ChangeSpawnWaveIntervalConfig tweens these values and must leave the config
    // as it is.
    spawnWaveConfig = config->SpawnConfig();
    // Must exist before StartNextRecipe, which hands the first layer's result to the window.
    mixingResults = std::make_shared<MixingResults>(config->RecipeLiquidGraceFraction(), config->LayerRecipes());
    // A tin is created at the start position, so this target makes the first one glide in to its
    // idle place.
    bowlTargetPosition = bowlIdlePosition->Position();
    currentProgress = 0;
    maxProgress = int(config->Recipes().size());
    DispatchOnProgressChangedEvent();
    StartNextRecipe();
    co_yield WaitForSeconds(StartDelay);
}

Steps MixingDunkMiniGame::OnPostStartMiniGame() {
    uiContext->slideButton.DispatchSliderVisibilityChangedEvent(true);
    ShowTutorial(false);
    co_return;
}

void MixingDunkMiniGame::StartNextRecipe() {
    if (currentTin) {
        // The old volume's events are dropped before its contents are destroyed. The exchanges
        // clear each pointer before the destruction begins, so code that runs during it finds null
        // and not a dying object.
        solidIngredientAdded.Reset();
        liquidStartedBeingAdded.Reset();
        std::exchange(currentVolume, nullptr)->DestroyObjectsInVolume();
        Destroy(std::exchange(currentTin, nullptr)->Owner());
    }
    ++currentRecipeIndex;
    // Progress counts the layers left behind. With three recipes, starting index 1 shows 1 of 3,
    // and moving past the last one shows 3 of 3.
    currentProgress = std::min(currentRecipeIndex, maxProgress);
    DispatchOnProgressChangedEvent();
    const Ref<const MixingDunkRecipe> recipe = CurrentRecipe();
    // The tin is already gone and CurrentRecipe() is null here, so OnFinishMiniGame has no layer
    // left to store.
    if (!recipe) return FinishMiniGame(false);

    currentTin = Instantiate(recipe->TinPrefab().Get<MixingTin>(), bowlStartPosition->Position(), Quaternion());
    currentVolume = currentTin->DynamicLiquidVolume();
    solidIngredientAdded = currentVolume->OnSolidIngredientAddedEvent += {this, &Self::OnSolidIngredientAdded};
    liquidStartedBeingAdded = currentVolume->OnLiquidStartedBeingAddedEvent += {this, &Self::OnLiquidStartedBeingAdded};
    if (recipe->UseColorMixingClipboard())
        currentTin->TinRenderer()->properties.SetColor("_BaseColor", recipe->TargetColor());
    // The new tin starts at rest; the old velocity would otherwise carry over into its glide.
    currentBowlVelocity = {};

    uiContext->SetRecipe(recipe, CurrentMixingResult());
    uiContext->ResetBake();
    ClipboardUpdatedForStep.Dispatch(currentRecipeIndex);
    if (const Ref<IClipboardAnimation> animation = ClipboardAnimation()) {
        if (currentRecipeIndex == 0)
            animation->ZoomAndWiggle();
        else
            animation->Wiggle();
    }
    // The mark belongs to one tin, so a mistake in the last layer does not rule out a perfect
    // result in this one.
    hasIncorrectIngredients = false;
}

void MixingDunkMiniGame::OnUpdate() {
    MiniGameCore::OnUpdate();
    if (!IsPlaying() || IsTimerPaused()) return;
    // Measured first, so that the slider's flash follows this frame's contents. A recipe volume of
    // 0 counts as reached even by an empty tin.
    UpdateMixingResultsForCurrentLayer();
    const Ref<const MixingDunkRecipe> recipe = CurrentRecipe();
    const Ref<MixingResult> result = CurrentMixingResult();
    const float recipeVolume = recipe ? recipe->GetRecipeVolume() : 0;
    uiContext->slideButton.SetShouldSliderFlash(currentVolume && currentVolume->CurrentVolume() >= recipeVolume,
                                                result && result->CompletedAllIngredients());
}

// Stops while a tin bakes, which keeps the stored result as it was. The measurement is written
// into the result even when fill feedback is off; only the prompt and the window update are
// skipped then.
void MixingDunkMiniGame::UpdateMixingResultsForCurrentLayer() {
    if (bakeFinishedRoutine.Running() || !currentVolume) return;
    const Ref<const MixingDunkRecipe> recipe = CurrentRecipe();
    const Ref<MixingResult> result = CurrentMixingResult();
    if (!recipe || !result) return;
    // Read before MeasureTin changes the result, so the prompt comes when the tin becomes perfect
    // and not on later changes while it stays so.
    const bool wasPerfect = IsCurrentResultPerfect();
    const bool changed = MeasureTin(*result, *recipe, *currentVolume);
    if (!changed || !config->ShowMixFillFeedback()) return;
    if (IsCurrentResultPerfect() && !wasPerfect) DispatchOnShowPromptEvent(Prompts::Perfect());
    uiContext->TriggerRecipeStateUpdated();
}

bool MixingDunkMiniGame::IsCurrentResultPerfect() const {
    const Ref<MixingResult> result = CurrentMixingResult();
    return result && result->CompletedAllIngredients() && Approximately(result->SolidFillRatio(), 1) &&
           !hasIncorrectIngredients;
}

void MixingDunkMiniGame::OnSolidIngredientAdded(Ref<MixingIngredientBase> ingredient) {
    UpdateIngredientFeedback(
        IsIngredientNecessary(ingredient->RecipeIngredient(), CurrentMixingResult(), CurrentRecipe()));
}

void MixingDunkMiniGame::OnLiquidStartedBeingAdded(Ref<LiquidType> liquidType) {
    UpdateIngredientFeedback(IsIngredientNecessary(liquidType, CurrentMixingResult(), CurrentRecipe()));
}

// One wrong ingredient rules out a perfect result for the whole layer, since the mark stays until
// StartNextRecipe clears it.
void MixingDunkMiniGame::UpdateIngredientFeedback(bool isCorrect) {
    if (!isCorrect) hasIncorrectIngredients = true;
    if (currentTin) ShowIngredientFeedback(currentTin, isCorrect);
}

// Changes to bowlTargetPosition take effect here, including the move to the bake position that
// OnFinishMiniGame orders.
void MixingDunkMiniGame::OnFixedUpdate() {
    if (!HasStarted() || !currentVolume || !currentVolume->Rigidbody()) return;
    GlideBowl(*currentVolume, *currentTin, bowlTargetPosition, currentBowlVelocity, velocityForceScale);
}

void MixingDunkMiniGame::OnSliderChanged(float value) {
    // A late slider event would otherwise pull the tin away from the bake position set at the
    // finish.
    if (State() >= MiniGameState::Finished) return;
    // A value of 0.5 aims halfway between idle and bake, and 1.2 counts as 1.
    bowlTargetPosition = Lerp(bowlIdlePosition->Position(), bowlBakePosition->Position(), Clamp01(value));
}

void MixingDunkMiniGame::OnSliderCompleted() {
    // The slider is hidden while a tin bakes; a late completion must not store the layer twice.
    if (bakeFinishedRoutine.Running() || !CurrentRecipe()) return;
    uiContext->slideButton.DispatchSlideCompletedEvent();
    HideTutorial();
    // Must come before the routine starts: once it runs, UpdateMixingResultsForCurrentLayer
    // returns early and the last measurement would be missed.
    StoreResultsForCurrentLayer(false);
    Routine::StopAndStart(bakeFinishedRoutine, BakeFinishedEnumerator(), this);
}

Steps MixingDunkMiniGame::BakeFinishedEnumerator() {
    co_yield WaitForSeconds(bakeCompleteDelay);
    StartNextRecipe();
}

// A tin with solids or liquid is marked as baked, measured once more and recorded. An empty one is
// marked only with bypassNoContent, which the finish passes and the slider does not, and its
// contents are not recorded. The finished event goes out in either case, as long as the layer has
// a result.
void MixingDunkMiniGame::StoreResultsForCurrentLayer(bool bypassNoContent) {
    const Ref<MixingResult> result = CurrentMixingResult();
    if (!result) return;
    const bool hasContent = !currentVolume->SolidIngredientsInVolume().empty() || currentVolume->CurrentVolume() > 0;
    if (hasContent || bypassNoContent) {
        result->SetHasBakedLayer(true);
        UpdateMixingResultsForCurrentLayer();
    }
    if (hasContent) RecordTinContents(*result, *currentVolume);
    CakeLayerFinishedEvent.Dispatch(result);
}

void MixingDunkMiniGame::OnFinishMiniGame(bool fromTimerElapsed) {
    MiniGameCore::OnFinishMiniGame(fromTimerElapsed);
    // A tin that is already baking was stored when its slider completed, so storing it here would
    // count the layer twice.
    if (CurrentRecipe() && !bakeFinishedRoutine.Running()) {
        StoreResultsForCurrentLayer(true);
        uiContext->slideButton.DispatchSlideCompletedEvent();
        bowlTargetPosition = bowlBakePosition->Position();
    }
    // Left running, the routine would bring out the next tin after the game had finished.
    Routine::StopAndClear(bakeFinishedRoutine);
}

void MixingDunkMiniGame::OnStopMiniGame(Ref<MixingDunkStorage> into) {
    Routine::StopAndClear(bakeFinishedRoutine);
    // Comes before the test for the window, so existing results are handed over whether or not
    // there is a UI to close.
    if (mixingResults) into->StoreMixingResults(mixingResults);
    // A step that is left before it started has neither a window nor a slider.
    if (!uiContext) return;
    DeregisterSliderFeedbackEvents(&uiContext->slideButton);
    CloseWindow();
    sliderChanged.Reset();
    sliderCompleted.Reset();
}

// True while the tin holds neither liquid nor solids. Approximately lets a tiny remainder of
// liquid count as none.
bool MixingDunkMiniGame::ShouldShowSliderFeedback() {
    return currentVolume && Approximately(currentVolume->CurrentVolume(), 0) &&
           currentVolume->SolidIngredientsInVolume().empty();
}

void MixingDunkMiniGame::ShowTutorial(bool fromTimer) {
    MiniGameCore::ShowTutorial(fromTimer);
    DispatchOnShowPromptEvent(Prompts::Tutorial());
    DispatchOnShowGestureEvent(GestureId::GestureIds_MixingDunk::Tutorial());
}

}
