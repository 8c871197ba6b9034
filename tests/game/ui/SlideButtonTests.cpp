/*
 * Tests a slide-to-confirm button bound to a context. The finger moves the handle, the button
 * passes value and press state to the context, and the context raises one event for a completed
 * slide and another for one given up. The context also decides whether the button is visible, and
 * a hidden or fading button takes no touches, which is why the tests wait after showing or binding
 * before they drag. The fixture records each outcome as true or false in order.
 */
#include "engine/ui/events/EventSystem.h"
#include "game/ui/buttons/SlideButton.h"
#include "tests/support/UiTest.h"

namespace Corvane::Project {
namespace {

using testing::ElementsAre;

class SlideToFinish : public UiTest {
public:
    SlideToFinish() {
        Show("Slide: {use: SlideButton}");
        button = Get<SlideButton>("Slide");
        button->Bind(context);
        context->SliderCompletedEvent.Subscribe({context, [this] { releases.push_back(true); }});
        context->SliderNotCompletedEvent.Subscribe({context, [this] { releases.push_back(false); }});
        // A new context starts hidden, so it has to be shown before the handle can be dragged, and
        // the wait covers the fade.
        context->DispatchSliderVisibilityChangedEvent(true);
        Seconds(0.4f);
    }

    // A fraction above 1 lies beyond the end of the track; tests use 1.1 to pull the handle firmly
    // to the end.
    Vector2 Along(float fraction) const { return Finger::On(Named("Track"), {fraction, 0.5f}); }

    Ref<SlideButton> button;
    std::shared_ptr<SlideButtonContext> context = std::make_shared<SlideButtonContext>();
    std::vector<bool> releases;
};

TEST_F(SlideToFinish, AReleaseShortOfTheEndGlidesBackAndOneAtItCompletesOnce) {
    finger.Press(Along(0));
    finger.MoveTo(Along(0.98f));
    EXPECT_TRUE(context->IsSliding() && context->IsPressingOnSlider());
    // Letting go at 0.98 is short of the end. The sliding and pressing flags drop at once, but the
    // value glides: it is still above 0.7 now and reaches 0 within 0.32 s.
    finger.Release();
    EXPECT_FALSE(context->IsSliding() || context->IsPressingOnSlider());
    EXPECT_GT(context->SliderValue(), 0.7f);
    Seconds(0.32f);
    EXPECT_EQ(context->SliderValue(), 0);

    // The drag overshoots the track, yet the value stops at 1 and stays there until the context
    // resets it.
    finger.Drag(Along(0), Along(1.1f));
    Seconds(0.5f);
    EXPECT_THAT(releases, ElementsAre(false, true));
    EXPECT_EQ(button->GetValue(), 1);
    context->ResetSlider();
    EXPECT_EQ(button->GetValue(), 0);
}

TEST_F(SlideToFinish, AClickCompletesOnlyStrictlyAboveTheThreshold) {
    // The threshold itself does not count: 0.99 falls back to 0, while 0.9901 completes and keeps
    // its value. The tap at 0.99 reports nothing, so the list holds a single true.
    for (const float value : {0.99f, 0.9901f}) {
        button->SetValue(value);
        finger.Tap(Named("Handle"));
        Seconds(0.4f);
        EXPECT_EQ(button->GetValue(), value > 0.99f ? value : 0);
    }
    EXPECT_THAT(releases, ElementsAre(true));
}

TEST_F(SlideToFinish, TheTrackIsNoShortcut) {
    // A press at the end of the track misses the handle, which rests at the start, so it neither
    // grabs the handle nor moves it there.
    finger.Press(Along(1));
    EXPECT_FALSE(context->IsPressingOnSlider());
    finger.MoveTo(Along(1.1f));
    finger.Release();
    finger.Tap(Along(1));
    EXPECT_EQ(button->GetValue(), 0);
    EXPECT_THAT(releases, testing::Not(testing::Contains(true)));
}

TEST_F(SlideToFinish, ANewDragCatchesTheGlidingHandle) {
    finger.Drag(Along(0), Along(0.6f));
    const Vector2 handle = Finger::On(Named("Handle"));
    finger.Press(handle);
    finger.MoveTo(handle + Vector2(40, 0), 2);
    const float held = button->GetValue();
    // This is longer than a glide takes, so an unchanged value shows that the new press stopped
    // the old glide instead of fighting it.
    Seconds(0.5f);
    EXPECT_GT(held, 0.5f);
    EXPECT_EQ(button->GetValue(), held);
}

TEST_F(SlideToFinish, LosingTheFocusEndsAPressOnce) {
    int ends = 0;
    button->OnEndPressingOnSliderEvent.Subscribe({context, [&] { ++ends; }});
    finger.Press(Along(0));
    button->OnWindowUnfocus();
    EXPECT_EQ(ends, 1);
    // Losing the focus has already ended the press, so lifting the finger must not report a second
    // end.
    finger.Release();
    EXPECT_EQ(ends, 1);
}

TEST_F(SlideToFinish, ASlideThatAPauseInterruptedNeverCompletes) {
    // The focus is lost once before the handle has moved and once in mid-slide. The finger then
    // carries on past the end, but the slide is already void. Each pass reports one false.
    for (const float unfocusAt : {0.0f, 0.6f}) {
        finger.Press(Along(0));
        finger.MoveTo(Along(unfocusAt));
        button->OnWindowUnfocus();
        finger.MoveTo(Along(1.1f));
        finger.Release();
        Seconds(0.4f);
        EXPECT_EQ(button->GetValue(), 0) << unfocusAt;
    }
    EXPECT_THAT(releases, ElementsAre(false, false));
    finger.Drag(Along(0), Along(1.1f));
    EXPECT_THAT(releases, ElementsAre(false, false, true)) << "the next slide is a fresh one";
}

TEST_F(SlideToFinish, ABindingShowsWhatItsContextLastSaidNotWhatTheLastOneLeft) {
    const auto next = std::make_shared<SlideButtonContext>();
    int completes = 0;
    next->SliderCompletedEvent.Subscribe({next, [&] { ++completes; }});
    button->Bind(next);
    Seconds(0.4f);
    finger.Drag(Along(0), Along(1.1f));
    EXPECT_EQ(completes, 0) << "a new context is hidden until its game shows it";

    next->DispatchSliderVisibilityChangedEvent(true);
    Seconds(0.4f);
    // Binding back needs no new visibility event, because the context remembers that it was shown.
    button->Bind(context);
    Seconds(0.4f);
    finger.Drag(Along(0), Along(1.1f));
    EXPECT_THAT(releases, ElementsAre(true)) << "the first context still shows it";
    // Completing hides the first context, but the button takes its visibility from the one bound
    // next, which was shown earlier.
    context->DispatchSlideCompletedEvent();
    button->Bind(next);
    Seconds(0.4f);
    // The reset puts the handle back at the start, where the drag begins.
    next->ResetSlider();
    finger.Drag(Along(0), Along(1.1f));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(context->IsVisible()) << "a completed slide hides it";
}

TEST_F(SlideToFinish, WhileFadingOrHiddenItLetsTouchesThrough) {
    context->SetShouldSliderFlash(true);
    Seconds(0.3f);
    EXPECT_TRUE(EventSystem::Current().Raycast(Along(0))) << "it stays usable while it draws attention";
    Seconds(1);
    // After five frames the button is still fading out, and touches already pass through it.
    context->DispatchSlideCompletedEvent();
    Frames(5);
    EXPECT_FALSE(EventSystem::Current().Raycast(Along(0)));

    button->Unbind();
    // Once unbound, the button no longer follows this context, so it stays hidden and the drag
    // does not move it.
    context->DispatchSliderVisibilityChangedEvent(true);
    Seconds(0.4f);
    finger.Drag(Along(0), Along(1.1f));
    EXPECT_EQ(button->GetValue(), 0);
}

}
}
