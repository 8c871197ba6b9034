/*
 * Links the cookie game to its on-screen window through one shared context object. The game
 * announces a step through the context, which records the step and then raises an event with its
 * index and whether it is the last. The window declares matching handlers and keeps their
 * subscriptions beside its references to the slider and clipboard visuals. The context also
 * carries the slider state and the clipboard interfaces, so both sides work on the same objects.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "game/hud/clipboard/ClipboardContext.h"
#include "game/ui/buttons/SlideButtonContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class ClipboardVisualizer;
class CookieDecorationStep;
class SlideButton;

/// What the cookie game and its window share: the bake slider, the clipboard, and which step has begun.
class CookieDecorationUiContext final : public Object {
public:
    explicit CookieDecorationUiContext(Held<IClipboardBehaviourContext> behaviour);

    /// The window refills the clipboard for it.
    void DispatchStepStarted(const CookieDecorationStep* step, int index, bool isLastStep) {
        // Set before the event goes out, so a listener that asks CurrentStep() already gets the
        // new step.
        currentStep = step;
        StepStartedEvent.Dispatch(step, index, isLastStep);
    }
    void DispatchStepFinished() { StepFinishedEvent.Dispatch(); }
    const Held<IClipboardBehaviourContext>& ClipboardBehaviourContext() const { return clipboardBehaviourContext; }
    const CookieDecorationStep* CurrentStep() const { return currentStep; }
    ClipboardContext* OwnClipboard() const { return ownClipboard.get(); }

    SlideButtonContext slideButton;
    /// The window sets these when it shows.
    Ref<IClipboardContext> clipboardContext;
    Ref<IClipboardRefresh> clipboardRefresh;
    Ref<IClipboardAnimation> clipboardAnimation;
    SafeEvent<> StepFinishedEvent;
    SafeEvent<const CookieDecorationStep*, int, bool> StepStartedEvent;

private:
    // Not owned, and null until the first step starts. Finishing a step does not clear it, so the
    // step must outlive any use of CurrentStep().
    const CookieDecorationStep* currentStep = nullptr;
    Held<IClipboardBehaviourContext> clipboardBehaviourContext;
    std::shared_ptr<ClipboardContext> ownClipboard;
};

class CookieDecorationMiniGameWindow final : public WindowLoadableWithContext<CookieDecorationUiContext>,
                                             public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<CookieDecorationMiniGameWindow>& type);

private:
    void OnWindowShow() override;
    std::string WrongContextMessage(const AnyObject& given) const override;
    void OnWindowHide() override;
    void OnStepStarted(const CookieDecorationStep* step, int stepIndex, bool isLastStep);
    void OnStepFinished();
    void OnSlideRejected();

    Ref<SlideButton> bakeSlider;
    Ref<ClipboardVisualizer> clipboardVisualizer;
    Subscription slideRejected;
    Subscription stepStarted;
    Subscription stepFinished;
};

}
