/*
 * Sends prompts and gestures out as events. The forms that take an id look it up in the registry
 * and hand what they find to the forms that take the object. Only prompts are remembered as
 * currently showing.
 */
#include "game/minigames/core/lifecycle/MiniGameBase.h"

#include "game/hud/feedback/GamePrompt.h"
#include "game/hud/feedback/HandGesture.h"

namespace Corvane::Project {

namespace {

void LogNotRegistered(const Ref<EnumItem>& id) {
    Log::Error("Could not show prompt for {} because its not registered.", id ? id->FullName() : "");
}

}

void MiniGameBase::DispatchOnShowPromptEvent(std::shared_ptr<GamePrompt> prompt) {
    // Copied before the prompt is moved into the event, and set first, so that listeners already
    // see the new one.
    currentlyShowingPrompt = prompt;
    OnShowPromptEvent.Dispatch(std::move(prompt));
}

void MiniGameBase::DispatchOnShowPromptEvent(const Ref<PromptId>& promptId) {
    const auto reference = GameFeedbackRegistry<GamePromptReference>::TryGetById(promptId);
    // With an unknown id no event goes out, and the prompt that was showing remains the current
    // one.
    if (!reference) return LogNotRegistered(promptId);
    DispatchOnShowPromptEvent(reference->Prompt());
}

void MiniGameBase::DispatchOnHidePromptEvent() {
    currentlyShowingPrompt = nullptr;
    OnHidePromptEvent.Dispatch();
}

void MiniGameBase::DispatchOnShowGestureEvent(const Ref<GestureId>& gestureId) {
    const auto reference = GameFeedbackRegistry<HandGestureReference>::TryGetById(gestureId);
    if (!reference) return LogNotRegistered(gestureId);
    DispatchOnShowGestureEvent(reference->Gesture());
}

}
