// The idle hint and the finish slider's feedback.
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/minigames/core/configs/IMiniGameConfig.h"
#include "game/minigames/core/lifecycle/MiniGameCore.h"
#include "game/ui/buttons/SlideButtonContext.h"

namespace Corvane::Project {

namespace {
// In seconds. This is how long a shown hint stays up if nothing hides it sooner.
constexpr float TutorialSeconds = 4;
}

void MiniGameCore::OnUpdate() {
    if (IsPlaying()) CheckIdleTutorial();
}

// A held pointer counts as an interaction on each frame, so idle time runs from the release.
// Released at 10 s, the hint is due at 14 s, hides itself at 18 s and, as hiding restarts the
// clock, is due again at 22 s.
void MiniGameCore::CheckIdleTutorial() {
    if (Input::PointerHeld()) return UserInteracted();
    const bool isDue = Time::Now() - lastValidInteractionTime >= IDLE_SHOW_UI_PROMPT_THRESHOLD;
    if (idleTutorialEnabled && !showingTutorial && isDue) ShowTutorial(true);
}

void MiniGameCore::ResetLastValidInteractionTime() {
    lastValidInteractionTime = Time::Now();
}

void MiniGameCore::UserInteracted() {
    ResetLastValidInteractionTime();
    if (showingTutorial) HideTutorial();
}

// Only the state and the automatic hiding are kept here. An override that leaves this out keeps
// `showingTutorial` false, and `CheckIdleTutorial` would then raise the hint again on each idle
// frame. A second call while a hint is up restarts its time.
void MiniGameCore::ShowTutorial(bool) {
    showingTutorial = true;
    Routine::StopAndClear(autoHideTutorialRoutine);
    autoHideTutorialRoutine = Routine::WaitForSeconds(this, TutorialSeconds, {this, &MiniGameCore::HideTutorial});
}

// Without the early return, a call with no hint up would dismiss a prompt that something else had
// raised.
void MiniGameCore::HideTutorial() {
    if (!showingTutorial) return;
    Routine::StopAndClear(autoHideTutorialRoutine);
    DispatchOnHideGestureEvent();
    DispatchOnHidePromptEvent();
    showingTutorial = false;
    ResetLastValidInteractionTime();
}

void MiniGameCore::SetIdleTutorialEnabled(bool isEnabled) {
    const bool wasEnabled = std::exchange(idleTutorialEnabled, isEnabled);
    if (!isEnabled) return;
    if (showingTutorial) HideTutorial();
    if (wasEnabled) ResetLastValidInteractionTime();
}

void MiniGameCore::RegisterSliderFeedbackEvents(const Ref<SlideButtonContext>& context, Ref<PromptId> promptId) {
    slideFeedbackPromptId = std::move(promptId);
    slideStartedDrag = context->SlideStartedDragEvent += {this, &MiniGameCore::OnSlideStartedDrag};
    slideCompleted = context->SlideCompletedEvent += {this, &MiniGameCore::OnSlideCompleted};
    sliderNotCompleted = context->SliderNotCompletedEvent += {this, &MiniGameCore::OnSliderNotCompleted};
    isShowingSliderFeedbackPrompt = false;
}

void MiniGameCore::DeregisterSliderFeedbackEvents(const Ref<SlideButtonContext>& context) {
    if (!context) return;
    Routine::StopAndClear(hideSliderFeedbackRoutine);
    slideStartedDrag.Reset();
    slideCompleted.Reset();
    sliderNotCompleted.Reset();
}

// The base `ShouldShowSliderFeedback` answers false, so a game gets this feedback only by
// overriding it.
void MiniGameCore::OnSlideStartedDrag() {
    if (!ShouldShowSliderFeedback()) return;
    // A hide still pending from the previous slide would otherwise take down the new prompt.
    Routine::StopAndClear(hideSliderFeedbackRoutine);
    isShowingSliderFeedbackPrompt = true;
    DispatchOnShowPromptEvent(slideFeedbackPromptId);
    // Kept apart because `SetSliderFeedbackPrompt` may change the other id before the delayed hide
    // compares it.
    displayingSlideFeedbackPromptId = slideFeedbackPromptId;
}

void MiniGameCore::OnSlideCompleted() {
    if (isShowingSliderFeedbackPrompt)
        Routine::StopAndStart(hideSliderFeedbackRoutine, HideSliderFeedbackEnumerator(), this);
}

// The prompt lingers after a completed slide. It is then hidden only if it is still the one on
// show, so a prompt raised during the delay stays.
Steps MiniGameCore::HideSliderFeedbackEnumerator() {
    co_yield WaitForSeconds(float(stepConfig->SliderFeedbackCompleteHideDelay().Seconds()));
    const auto shown = GameFeedbackRegistry<GamePromptReference>::TryGetById(displayingSlideFeedbackPromptId);
    if (isShowingSliderFeedbackPrompt && shown && shown->Prompt() == CurrentlyShowingPrompt())
        DispatchOnHidePromptEvent();
    isShowingSliderFeedbackPrompt = false;
}

void MiniGameCore::OnSliderNotCompleted() {
    if (!isShowingSliderFeedbackPrompt) return;
    Routine::StopAndClear(hideSliderFeedbackRoutine);
    DispatchOnHidePromptEvent();
    isShowingSliderFeedbackPrompt = false;
}

}
