/*
 * Runs a slide-to-confirm button and links it to a SlideButtonContext. Bind sets the starting
 * state and then subscribes both ways: the player's input goes to the context, and the context's
 * changes come back to the slider and animator. A drag that ends far enough along completes the
 * slide, and any other glides back to zero. Losing window focus during a press or drag marks it as
 * interrupted, so that its release cannot complete the slide.
 */
#include "game/ui/buttons/SlideButton.h"

#include "engine/animation/animator/Animator.h"
#include "engine/animation/tween/ValueTweens.h"
#include "engine/core/Reflection.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Project {

// Each Required applies to the field before it, so only hideTextCurve may be left unset.
void SlideButton::Reflect(TypeBuilder<SlideButton>& type) {
    type.Base<Component>().Field("slider", &SlideButton::slider).Required();
    type.Field("animator", &SlideButton::animator)
        .Required()
        .Field("canvasGroup", &SlideButton::canvasGroup)
        .Required();
    type.Field("dragNotifier", &SlideButton::dragNotifier).Required();
    type.Field("slideText", &SlideButton::slideText).Required().Field("localize", &SlideButton::localize).Required();
    type.Field("hideTextCurve", &SlideButton::hideTextCurve);
}

void SlideButton::Bind(Ref<SlideButtonContext> context) {
    // This object owns the subscriptions made below. Replacing it also ends those of an earlier
    // Bind.
    binding = std::make_shared<Object>();
    // Set before anything is subscribed, so that the starting value is not reported back to the
    // context as input.
    SetValue(context->SliderValue());
    // The window outlives its mini-games: a game stopped in play, as a restart stops it, left the button showing, and
    // the next one would be ended by a slide before it has even started.
    ToggleVisible(context->IsVisible());

    // The context may go before the window has unbound.
    const auto tell = [&](auto call) {
        // Captures its own copy of the reference, since the parameter is gone once Bind returns.
        // The trailing return type lets the lambda match only the arguments that the wrapped call
        // accepts.
        return [context, call](auto&&... values) -> decltype(call(*context, values...)) {
            if (context) call(*context, values...);
        };
    };
    using Context = SlideButtonContext;
    OnValueChanged().Subscribe({binding, tell([](Context& to, float value) { to.SetSliderValue(value, true); })});
    OnBeginDragEvent().Subscribe({binding, tell([](Context& to, const PointerEventData&) { to.SetIsSliding(true); })});
    OnEndDragEvent().Subscribe({binding, tell([](Context& to, const PointerEventData&) { to.SetIsSliding(false); })});
    OnFinishedDragEvent.Subscribe(
        {binding, tell([](Context& to, bool done) { to.DispatchSliderStopInteractEvent(done); })});
    OnBeginPressingOnSliderEvent.Subscribe({binding, tell([](Context& to) { to.SetIsPressingOnSlider(true); })});
    OnEndPressingOnSliderEvent.Subscribe({binding, tell([](Context& to) { to.SetIsPressingOnSlider(false); })});

    // Sets the value without notifying, or a change from the context would be sent straight back
    // to it.
    context->SliderChangedEvent.Subscribe({binding, [this](float value) { slider->SetValueWithoutNotify(value); }});
    context->SliderVisibilityChangedEvent.Subscribe({binding, [this](bool visible) { ToggleVisible(visible); }});
    context->SlideCompletedEvent.Subscribe({binding, [this] { ToggleVisible(false); }});
    context->SliderFlashChangedEvent.Subscribe({binding, [this](bool flash) {
                                                    if (flash) TriggerAttention();
                                                }});
}

void SlideButton::Unbind() {
    // Dropping the owner is enough to end the subscriptions on both sides, and doing so again is
    // harmless.
    binding.reset();
}

void SlideButton::SetLocaTerm(std::string term) {
    localize->SetTerm(std::move(term));
}

// The drag notifier follows the visibility, so a hidden button does not begin drags.
void SlideButton::ToggleVisible(bool toggle) {
    dragNotifier->SetEnabled(toggle);
    animator->SetBool("Visible", toggle);
}

void SlideButton::TriggerAttention() {
    animator->SetTrigger("Attention");
}

void SlideButton::SlideBack() {
    // An earlier glide has to go first, or two tweens would write the same value.
    StopGlide();
    Tweens::Property(slider, &Slider::GetValue, &Slider::SetValue, 0, SLIDE_BACK_DURATION);
}

void SlideButton::StopGlide() {
    Tweens::Kill(slider);
}

// The interruption is cleared as it is read, so it spoils one judgement only. The value must be
// above SLIDE_BACK_FRACTION; exactly on it is not enough.
bool SlideButton::TryComplete() {
    if (std::exchange(isInterrupted, false) || GetValue() <= SLIDE_BACK_FRACTION) return false;
    OnFinishedDragEvent.Dispatch(true);
    return true;
}

void SlideButton::BeginDrag() {
    isDragging = true;
    // Otherwise a glide still under way would pull the handle out from under the finger.
    StopGlide();
}

// Reports one result for each release: TryComplete dispatches true itself, and otherwise false is
// sent before the handle glides back.
void SlideButton::JudgeRelease() {
    isDragging = false;
    if (TryComplete()) return;
    OnFinishedDragEvent.Dispatch(false);
    SlideBack();
}

void SlideButton::OnPointerDown(const PointerEventData& event) {
    // A fresh press forgets an old interruption. During a drag it is kept, so a second finger
    // cannot make the interrupted drag count again.
    if (!isPressingOnSlider && !isDragging) isInterrupted = false;
    // Only a press on the handle itself counts, and a further press while one is held does not
    // repeat the event.
    if (isPressingOnSlider || !slider->HandleRect()->ContainsScreenPoint(event.pressRaycast.screenPosition)) return;
    isPressingOnSlider = true;
    OnBeginPressingOnSliderEvent.Dispatch();
}

// A click is judged by the same threshold as a release, but a failed one only glides back and
// reports nothing.
void SlideButton::OnPointerClick(const PointerEventData&) {
    if (!TryComplete()) SlideBack();
}

void SlideButton::OnWindowUnfocus() {
    // The finger is still down, and the drag goes on to its release under whatever took the focus.
    if (isPressingOnSlider || isDragging) isInterrupted = true;
    // Has to follow the check above, because it clears isPressingOnSlider.
    EndPress();
}

void SlideButton::EndPress() {
    // Sends the end event only if a press was open, so each begin gets at most one end.
    if (std::exchange(isPressingOnSlider, false)) OnEndPressingOnSliderEvent.Dispatch();
}

// These two belong to the button, not to the binding, so releases are judged whether or not a
// context is bound.
void SlideButton::OnCreate() {
    beginDrag = OnBeginDragEvent() += {this, &SlideButton::BeginDrag};
    endDrag = OnEndDragEvent() += {this, &SlideButton::JudgeRelease};
}

// The curve is read between 0 and 1 only: a value of 1.2 is looked up as 1. The canvas group takes
// input only at full alpha, so at 0.6, halfway through a fade, touches pass through.
void SlideButton::OnUpdate() {
    slideText->SetAlpha(hideTextCurve.Evaluate(Clamp01(GetValue())));
    // While it is hidden, touches must also reach the game behind it.
    canvasGroup->interactable = canvasGroup->blocksRaycasts = Approximately(canvasGroup->alpha, 1);
}

// Ends the context's subscriptions first and then the button's own, which Unbind does not cover.
void SlideButton::OnDestroy() {
    Unbind();
    beginDrag.Reset();
    endDrag.Reset();
}

}
