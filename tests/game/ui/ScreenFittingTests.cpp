/*
 * Checks screen-level UI behaviour: which action the back key runs, how areas and columns yield to
 * a notch or keyboard, and how widgets keep their size or show progress. Each layout test
 * simulates a screen or input, builds widgets from a short description, lets frames or seconds
 * pass, and then compares on-screen rectangles or component state. The waits matter because the
 * results are read after the UI has had time to react.
 */
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/ui/screen/BackButtonUtility.h"
#include "game/ui/screen/CanvasFitting.h"
#include "game/ui/screen/SafeArea.h"
#include "game/ui/widgets/PrettyLoadingBar.h"
#include "tests/support/UiTest.h"

namespace Corvane::Project {
namespace {

using testing::ElementsAre;
using ScreenFitting = UiTest;

TEST_F(ScreenFitting, TheBackKeyRunsOnlyTheLatestLivingAction) {
    std::string ran;
    const auto pressBack = [&] {
        Input::Send(KeyInput{Key::Escape, true});
        Input::Send(KeyInput{Key::Escape, false});
        Frames(3);
    };
    auto shortLived = std::make_shared<Object>();
    const Action<> a{Unowned, [&] { ran += 'A'; }};
    Action<> b;
    // This action removes itself while it is running, so the utility has to bear a change to its
    // list in the middle of a call.
    b = {Unowned, [&] {
             ran += 'B';
             BackButtonUtility::Deregister(b);
         }};
    BackButtonUtility::Register(a);
    BackButtonUtility::Register(b);
    // The repeated registration is refused with an error and does not move A to the top; the order
    // stays A, B, C.
    BackButtonUtility::Register(a);
    BackButtonUtility::Register({shortLived, [&] { ran += 'C'; }});
    pressBack();
    // With its owner gone, C is passed over and the next press reaches B. B removes itself, so the
    // last two presses both run A, which stays registered after running: C, B, A, A.
    shortLived.reset();
    pressBack();
    pressBack();
    pressBack();
    BackButtonUtility::Deregister(b);
    EXPECT_EQ(ran, "CBAA");
    EXPECT_THAT(TakeErrors(), ElementsAre("Trying to register an action which is already registered.",
                                          "Trying to deregister an action which is not registered."));
}

TEST_F(ScreenFitting, TheSafeAreaReachesAFifthIntoTheNotch) {
    Screen::SetSize({1080, 2400});
    Screen::Simulate({.insetTop = 100.0f / 2400});
    Show("Safe: {use: SafeArea}, Cover: {Image: {}, OverlayActivator: {}}");
    // The notch takes 100 of 2400 pixels, and the area reaches a fifth of that, 20, into it: 2400
    // - 80 = 2320.
    EXPECT_EQ(Area("Safe"), (Rect{0, 0, 1080, 2320}));
    EXPECT_TRUE(Get<UiImage>("Cover")->Enabled());

    Screen::SetSize({1080, 2160});
    Frames();
    // The inset is a share of the height, so here it is 2160 * 100 / 2400 = 90 pixels, of which 72
    // stay clear: 2160 - 72 = 2088.
    EXPECT_EQ(Area("Safe"), (Rect{0, 0, 1080, 2088}));
    EXPECT_FALSE(Get<UiImage>("Cover")->Enabled());
}

TEST_F(ScreenFitting, TheKeyboardPushesAColumnUpWhileAFieldIsTypedIn) {
    Screen::Simulate({.keyboardHeight = 0.3f});
    Show(R"(Form: {Column: {alignment: Bottom}, children: {
              Name: {use: InputField}, Keys: {Rect: center 100% 0, TouchKeyboardArea: {}}}})");
    finger.Tap(Named("Name"));
    Seconds(0.4f);
    EXPECT_EQ(Area("Name").y, 864);
    finger.Tap(Vector2(10, 900));
    Seconds(0.4f);
    EXPECT_EQ(Area("Name").y, 0);
}

TEST_F(ScreenFitting, AWidgetPushedBackKeepsItsSizeOnScreen) {
    Show("Far: {Rect: center 400 200, UiOffsetWithScaleFix: 25}");
    EXPECT_NEAR(Named("Far")->LocalScale().x, 1.25f, 0.001f);
    // The scale of 1.25 cancels the shrinking caused by the offset, so the rectangle is still 400
    // by 200 and centred on 1080 by 1920.
    EXPECT_EQ(Area("Far"), (Rect{340, 860, 400, 200}));
}

TEST_F(ScreenFitting, TheLoadingBarClampsAndRoundsHalvesToEven) {
    Show("Bar: {use: LoadingBar}");
    // 0.125 is exact in binary, so 12.5 is a true half and goes to the even 12, where rounding up
    // would give 13. The other two cases fall outside 0 to 1 and are clamped.
    for (const auto& [fraction, text] : {std::pair{0.125f, "12%"}, {-1.0f, "0%"}, {1.2f, "100%"}}) {
        Get<PrettyLoadingBar>("Bar")->UpdateProgress(fraction);
        EXPECT_EQ(Get<Text>("Percentage")->GetText(), text);
    }
    // The last case was 1.2, so the fill is clamped as well as the text.
    EXPECT_EQ(Get<UiImage>("Fill")->FillAmount(), 1);
}

}
}
