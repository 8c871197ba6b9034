/*
 * Checks the tweens that a button plays for its pressed, normal and hover states, and the easing
 * they use. A test describes the sequences as text, builds the button from it, sends presses or
 * pointer events, and reads the driven values after a known time. The tweens are timed, so
 * expected values follow from duration, delay and ease, with a small tolerance where a frame more
 * or less matters.
 */
#include "engine/ui/graphics/Graphic.h"
#include "game/ui/animation/TweenButton.h"
#include "tests/support/UiTest.h"

namespace Corvane::Project {
namespace {

struct SerializedTweenTest : UiTest {
    Ref<TweenButton> ShowButton(const std::string& sequences) {
        Show("Face: {Rect: center 200 80, Image: {}, CanvasGroup: {}, TweenButton: {" + sequences + "}}");
        return Get<TweenButton>("Face");
    }
    float Scale() const { return Named("Face")->LocalScale().x; }

    // Half the scale in half a second, linearly, means one unit per second, so a scale seen in
    // mid-tween can be worked out from the time passed.
    const std::string squash = "pressed: {ScaleFloat: ., to: 0.5, duration: 0.5, ease: Linear},"
                               "normal: {ScaleFloat: ., to: 1, duration: 0.5, ease: Linear}";
};

TEST(CustomEase, ClampsStretchesCurvesAndComparesByKind) {
    // OutBack overshoots its target near the end. Lerp cuts that off at 10, while LerpUnclamped
    // lets it through.
    EXPECT_EQ(CustomEase(Ease::OutBack).Lerp(0, 10, 0.9f), 10);
    EXPECT_GT(CustomEase(Ease::OutBack).LerpUnclamped(0, 10, 0.9f), 10);
    const CustomEase curve(AnimationCurve::Linear(0, 0, 2, 8));
    // The curve lasts 2 but is stretched over a duration of 4, so time 2 is halfway and reads the
    // curve at 1, which is 4. Unstretched it would read 8.
    EXPECT_FLOAT_EQ(curve.Evaluate(2, 4), 4);
    EXPECT_NE(curve, CustomEase(AnimationCurve::Constant(1)));
    EXPECT_EQ(CustomEase(Ease::OutSine).Hash(), 3u * 397);
}

TEST_F(SerializedTweenTest, AQuickPressSquashesAndBlendsBackWhileTheGameIsPaused) {
    ShowButton(squash);
    // With game time stopped the scale can move only if the tweens run on unscaled time.
    Time::SetScale(0);
    finger.Press(Finger::On(Named("Face")));
    Seconds(0.2f);
    const float squashed = Scale();
    EXPECT_NEAR(squashed, 0.78f, 0.03f);
    finger.Release();
    // The way back starts from the scale reached so far. A jump to the pressed end value of 0.5
    // would show here.
    EXPECT_NEAR(Scale(), squashed, 0.03f);
    Seconds(0.6f);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(SerializedTweenTest, SubmitPressesThenReleasesAndEnablingSnapsToRest) {
    const auto button = ShowButton(squash);
    button->OnSubmit({});
    Seconds(0.5f);
    EXPECT_NEAR(Scale(), 0.5f, 0.02f);
    Seconds(0.6f);
    EXPECT_EQ(Scale(), 1);

    button->OnSubmit({});
    Seconds(0.25f);
    // Disabling at 0.25 s stops the tween at 1 - 0.25 = 0.75, and it stays there. Enabling sets
    // the rest value at once, with no tween back.
    button->SetEnabled(false);
    Seconds(1);
    EXPECT_NEAR(Scale(), 0.75f, 0.02f);
    button->SetEnabled(true);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(SerializedTweenTest, EachKindDrivesItsOwnValueAndSizesReferToCreation) {
    const auto button = ShowButton(R"(
        pressed: [{ScaleY: ., to: 3, duration: 0.3}, {MoveZ: ., to: 7, duration: 0.3, delay: 0.2},
                  {ColorGraphic: ., to: "#FF0000"}, {FadeGraphic: ., to: 0.5, delay: 0.1}, {FadeCanvas: ., to: 0.25},
                  {SizeMultiplierRectTransform: ., to: 1.5, ease: [0, 1]}],
        normal: {SizeOriginalRectTransform: .})");
    const auto rect = Get<RectTransform>("Face");
    // The size is changed after creation to show that it is not the base: 1.5 times the created
    // 200 by 80 gives 300 by 120, and normal returns to 200 by 80.
    rect->SetSizeDelta({10, 10});
    button->OnPointerDown({});
    // MoveZ ends at 0.2 delay + 0.3 duration = 0.5 s, so it is still on its way at 0.4 and has
    // arrived at 0.6.
    Seconds(0.4f);
    EXPECT_LT(Named("Face")->LocalPosition().z, 7);
    Seconds(0.2f);
    EXPECT_EQ(Named("Face")->LocalPosition().z, 7);
    EXPECT_EQ(Named("Face")->LocalScale(), Vector3(1, 3, 1));
    // Colour and fade drive the same graphic: the red comes from one and the alpha of 0.5 from the
    // other, so neither may overwrite the other's part.
    EXPECT_EQ(Get<Graphic>("Face")->GetColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(Get<CanvasGroup>("Face")->Alpha(), 0.25f);
    EXPECT_EQ(rect->SizeDelta(), Vector2(300, 120));
    button->OnPointerUp({});
    Frames();
    EXPECT_EQ(rect->SizeDelta(), Vector2(200, 80));
}

TEST_F(SerializedTweenTest, AHoverTweenMayKillAPressingOne) {
    const auto button = ShowButton(squash + ", enter: {MoveZ: ., to: 1, killTweensOnTarget: true}");
    button->OnPointerDown({});
    Seconds(0.25f);
    button->OnPointerEnter({});
    Seconds(1);
    // The hover tween moves z, yet it stops the scale tween on the same object, which is left at
    // its value after 0.25 s.
    EXPECT_NEAR(Scale(), 0.75f, 0.02f);
}

}
}
