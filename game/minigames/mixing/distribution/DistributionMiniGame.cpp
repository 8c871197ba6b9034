/*
 * Runs the distribution game step by step. After the window opens and a short delay passes, the
 * current step's bars and mixers are spawned and its clock starts. The slider or the clock ends
 * the step through AdvanceStep, which reads the mixers into the results before the table is
 * cleared, then goes on to the next step or finishes. The results gather over the steps and go to
 * the storage when the game stops.
 */
#include "game/minigames/mixing/distribution/DistributionMiniGame.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "framework/ui/windows/WindowID.h"
#include "game/Svc.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/minigames/mixing/distribution/CuttingController.h"
#include "game/minigames/mixing/distribution/DistributionEvents.h"
#include "game/minigames/mixing/distribution/DistributionInteractionController.h"
#include "game/minigames/mixing/distribution/DistributionSpawner.h"
#include "game/minigames/mixing/distribution/Knife.h"
#include "game/minigames/mixing/distribution/Mixer.h"
#include "game/ui/buttons/SlideButton.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {
namespace {

using Self = IngredientDistributionMiniGame;

constexpr float StartSequenceDelay = 1;
constexpr const char* BadPartTerm = "EEWW!";

/// Rounded to two decimals, halves to the even neighbour.
float TwoDecimals(float value) {
    return Round(value * 100) / 100;
}

}

void IngredientDistributionMiniGame::Reflect(TypeBuilder<IngredientDistributionMiniGame>& type) {
    type.Base<MiniGameCore>().Field("spawner", &Self::spawner).Required();
    type.Field("cuttingController", &Self::cuttingController).Required();
    type.Field("interactionController", &Self::interactionController).Required();
}

Ref<WindowID> IngredientDistributionMiniGame::GetWindowID() const {
    return WindowID::MiniGameIngredientDistribution();
}

// The pointer leads into the config's own list, so it is for use at once and not for keeping.
const IngredientDistributionStepConfig* IngredientDistributionMiniGame::CurrentStepConfig() const {
    const auto& steps = StepConfigs();
    return currentStepIndex < std::ssize(steps) ? &steps[currentStepIndex] : nullptr;
}

void IngredientDistributionMiniGame::OnMiniGameInitialize() {
    MultiStepCore::OnMiniGameInitialize();
    Svc::Window()->EnsureWindowInstantiated(GetWindowID());
    results = std::make_shared<IngredientDistributionOutputResults>();
    // Has to exist before OnStartMiniGame, which opens the window with it and subscribes to its
    // slider.
    uiData = std::make_shared<IngredientDistributionUIData>();
}

Steps IngredientDistributionMiniGame::OnStartMiniGame() {
    OpenWindowWithContext(uiData);
    addBadPartToMixer = IngredientDistributionEvents::AddBadPartToMixer() += {this, &Self::OnAddBadPartToMixer};
    sliderCompleted = uiData->GetSlideButtonContext().SliderCompletedEvent += {this, &Self::OnSliderCompletedEvent};
    currentProgress = 0;
    maxProgress = int(StepConfigs().size());
    DispatchOnProgressChangedEvent();
    // Sets the first step's time but leaves the clock stopped, so the delay before the bars arrive
    // costs the player nothing. StartCurrentStep sets the time again and starts the clock.
    SetSecondsForCurrentStep();
    StopTimer();
    StartGameSequence();
    co_return;
}

void IngredientDistributionMiniGame::StartGameSequence() {
    if (startSequenceRoutine.Running()) return Log::Error("Start sequence is already running.");
    Routine::StopAndStart(startSequenceRoutine, StartSequenceEnumerator(), this);
}

Steps IngredientDistributionMiniGame::StartSequenceEnumerator() {
    co_yield WaitForSeconds(StartSequenceDelay);
    StartCurrentStep();
}

void IngredientDistributionMiniGame::StartCurrentStep() {
    const IngredientDistributionStepConfig* step = CurrentStepConfig();
    if (!step) return;
    spawner->Spawn(*config, *step);
    // Set only after the spawn, because from here on the slider may end the step and have its
    // mixers read.
    isStepSpawned = true;
    uiData->GetSlideButtonContext().ResetSlider();
    uiData->GetSlideButtonContext().DispatchSliderVisibilityChangedEvent(true);
    SetSecondsForCurrentStep();
    ResetStoredStepTimer();
    DispatchResetTimer();
    StartTimer();
}

void IngredientDistributionMiniGame::SetSecondsForCurrentStep() {
    const IngredientDistributionStepConfig* step = CurrentStepConfig();
    // Past the last step there is no config to ask, and the time is 0.
    const float seconds = step ? step->StepDuration() : 0;
    SetCurrentStepTimer(seconds, seconds);
}

void IngredientDistributionMiniGame::OnUpdate() {
    MultiStepCore::OnUpdate();
    // Cutting rests along with the clock, so the knife cuts nothing while the timer is paused.
    if (IsPlaying() && !IsTimerPaused()) cuttingController->UpdateController();
}

void IngredientDistributionMiniGame::OnSliderCompletedEvent() {
    // Before a step's bars have come, or while they go, there is nothing to end.
    if (!isStepSpawned || IsAdvancingStep()) return uiData->GetSlideButtonContext().SlideRejectedEvent.Dispatch();
    uiData->GetSlideButtonContext().DispatchSlideCompletedEvent();
    // AdvanceStep ignores its argument, so a step ended by the slider is scored just like one
    // ended by the clock.
    AdvanceStep(false);
}

void IngredientDistributionMiniGame::AdvanceStep(bool) {
    // The slider and the clock can both ask to end the same step. The later call must stop here,
    // or the step would be scored twice and the next one skipped.
    if (IsFinished() || State() >= MiniGameState::Finished || IsAdvancingStep()) return;
    StopTimer();
    // Must happen while the mixers still stand, as the move to the next step despawns them.
    UpdateResults();
    isStepSpawned = false;
    IncreaseStepProgress();
    // The progress has already been raised. With three steps, ending the second gives 2 < 3 and
    // goes on; ending the third gives 3 < 3, which is false, and finishes the game.
    if (currentProgress < int(StepConfigs().size()))
        Routine::StopAndStart(advanceStepRoutine, ContinueToNextStepEnumerator(), this);
    else
        FinishMiniGame(false);
}

void IngredientDistributionMiniGame::IncreaseStepProgress() {
    ++currentStepIndex;
    LogAdvanceStep(currentStepIndex);
    currentProgress = currentStepIndex;
    DispatchOnProgressChangedEvent();
}

// Empties the hand and resets the knife before the table is cleared, so that nothing held or half
// cut carries over into the next step.
Steps IngredientDistributionMiniGame::ContinueToNextStepEnumerator() {
    interactionController->ForceDeselectCurrentObjectWithoutCallback();
    // Nothing lets the knife go now, and in the hand it would cut the next step's bars at any touch.
    const Ref<KnifeInteractiveObject> knife = cuttingController->GetKnife()->InteractiveObject();
    if (knife->IsHeld()) knife->PutBack();
    cuttingController->ResetEnteredIngredient();
    // Waits until the old bars and mixers are gone. The step index was raised earlier, so the
    // start below already finds the new step.
    co_yield spawner->DespawnEnumerator();
    StartCurrentStep();
}

void IngredientDistributionMiniGame::UpdateResults() {
    for (const Ref<Mixer>& mixer : spawner->Mixers()) {
        if (!mixer) continue;
        // Results are kept by layer, so mixers in different steps that fill the same layer work on
        // one shared result.
        const Ref<IngredientDistributionOutputResult> result = results->GetOrAddResult(mixer->LayerIndex());
        ApplyFillModifierToResult(*result, *mixer);
        ApplyBadPartsModifierToResult(*result, *mixer);
    }
}

void IngredientDistributionMiniGame::ApplyFillModifierToResult(IngredientDistributionOutputResult& result,
                                                               const Mixer& mixer) {
    // The modifier is the distance from a full mixer: a ratio of 1.237 gives 0.24, 0.8 gives -0.2,
    // exactly full gives 0 and an empty mixer gives -1.
    result.AlterFillModifier(TwoDecimals(mixer.FillRatio() - 1));
}

void IngredientDistributionMiniGame::ApplyBadPartsModifierToResult(IngredientDistributionOutputResult& result,
                                                                   const Mixer& mixer) {
    // A mixer without bad parts leaves the layer's modifier as it was.
    if (mixer.HasBadParts()) result.AlterBadPartsModifier(TwoDecimals(mixer.BadPartsRatio()));
}

void IngredientDistributionMiniGame::OnAddBadPartToMixer() {
    DispatchOnShowPromptEvent(std::make_shared<GamePrompt>(GamePromptConfig::Red(), BadPartTerm, nullptr, true));
}

void IngredientDistributionMiniGame::OnStopMiniGame(Ref<IngredientDistributionStorage> into) {
    into->StoreResults(results);
    CloseWindow();
    // This event belongs to the whole application and outlives the game, so the handler has to be
    // taken off it here.
    addBadPartToMixer.Reset();
    sliderCompleted.Reset();
    // If the game stops during the opening delay, the waiting routine would otherwise go on to
    // spawn the first step.
    Routine::StopAndClear(startSequenceRoutine);
}

void IngredientDistributionMiniGameWindow::Reflect(TypeBuilder<IngredientDistributionMiniGameWindow>& type) {
    type.Base<WindowLoadable>().Field("slideButton", &IngredientDistributionMiniGameWindow::slideButton).Required();
}

void IngredientDistributionMiniGameWindow::OnWindowShow() {
    // The slider context is the one the game subscribed to, so a completed slide reaches
    // OnSliderCompletedEvent and a refusal comes back through it.
    const Ref<SlideButtonContext> slide = &Context()->GetSlideButtonContext();
    slideButton->Bind(slide);
    // Owns the subscription below. A new one is made each time the window shows and dropped when
    // it hides, which ties the handler, and the window it captures, to the time the window is
    // open.
    binding = std::make_shared<Object>();
    slide->SlideRejectedEvent.Subscribe({binding, [this] { slideButton->SlideBack(); }});
}

void IngredientDistributionMiniGameWindow::OnWindowHide() {
    slideButton->Unbind();
    binding.reset();
}

}
