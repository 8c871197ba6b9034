/*
 * Feeds raw pointer, key and text events to the input system and checks what each frame reports.
 * `Send` queues events, and a frame takes as many as it can show without losing a press, a release
 * or their order; the rest wait for later frames. The last test instead checks how the screen is
 * fitted to a window and how a simulated phone shrinks it.
 */
#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

using namespace Corvane::Engine;

namespace {

struct InputTest : testing::Test {
    // Input state is static, so without this a held key or finger would leak into the next test.
    ~InputTest() override { ResetAppStatics(); }
    static void Frame() { FrameLoop::Run(Phase::Begin); }
    static void Send(PointerAction action, Vector2 position, int finger = 0) {
        Input::Send(PointerInput{action, position, finger});
    }
};

TEST_F(InputTest, AFlickWithinOneFrameIsSeenPressedMovedAndReleased) {
    Send(PointerAction::Press, {10, 10});
    Send(PointerAction::Move, {20, 10});
    Send(PointerAction::Release, {40, 10});
    Frame();
    EXPECT_TRUE(Input::PointerPressed() && Input::PointerHeld());
    // The frame stops at the press, although the move and release are already queued.
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 10));
    Frame();
    EXPECT_TRUE(!Input::PointerPressed() && Input::PointerHeld());
    // The move and the release's own position are taken together: 40 - 10 = 30.
    EXPECT_EQ(Input::Touches()[0].delta, Vector2(30, 0));
    Frame();
    EXPECT_TRUE(Input::PointerReleased() && !Input::PointerHeld());
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(Input::Touches().empty() && !Input::PointerReleased());
    EXPECT_EQ(Input::PointerPosition(), Vector2(40, 10));
}

TEST_F(InputTest, ASecondFingerCountsOnlyWithMultiTouch) {
    Input::SetMultiTouch(false);
    Send(PointerAction::Press, {1, 1}, 1);
    Send(PointerAction::Press, {2, 2}, 2);
    Send(PointerAction::Move, {3, 3}, 2);
    Frame();
    // The second finger is dropped altogether, and its move does not shift the pointer.
    EXPECT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::PointerPosition(), Vector2(1, 1));

    Input::SetMultiTouch(true);
    Send(PointerAction::Press, {5, 5}, 3);
    Send(PointerAction::Release, {1, 1}, 1);
    Frame();
    // Finger 3 lands as finger 1 lifts, so the pointer never stops being held.
    EXPECT_TRUE(Input::PointerHeld() && !Input::PointerPressed() && !Input::PointerReleased());
    Input::ReleaseAll();
    Frame();
    EXPECT_EQ(Input::Touches()[0].fingerId, 3);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Cancelled);
}

TEST_F(InputTest, TextAndEditingKeysKeepTheirOrder) {
    Input::Send(TextInput{"a"});
    Input::Send(KeyInput{Key::Backspace});
    Input::Send(KeyInput{Key::Backspace});
    Input::Send(TextInput{"b"});
    Frame();
    // Text and keys are reported apart, so a frame ends where one follows the other; otherwise
    // "ab" and two deletions would lose their order.
    EXPECT_TRUE(Input::TypedText() == "a" && Input::KeyStrokes().empty());
    Frame();
    EXPECT_TRUE(Input::TypedText().empty() && Input::KeyStrokes().size() == 2 && Input::KeyPressed(Key::Backspace));
    Frame();
    EXPECT_TRUE(Input::TypedText() == "b" && Input::KeyHeld(Key::Backspace) && !Input::KeyPressed(Key::Backspace));
}

TEST_F(InputTest, AChordTypedWithinOneFrameIsHeldTogetherForThatFrame) {
    Input::Send(KeyInput{Key::Control});
    Input::Send(KeyInput{Key::V});
    Input::Send(KeyInput{Key::V, false});
    Input::Send(KeyInput{Key::Control, false});
    Frame();
    EXPECT_TRUE(Input::KeyHeld(Key::Control) && Input::KeyHeld(Key::V) && Input::KeyStrokes().size() == 2);
    // The releases wait for the next frame, or the chord would never be seen held.
    EXPECT_FALSE(Input::KeyReleased(Key::V));
    Frame();
    EXPECT_TRUE(!Input::KeyHeld(Key::Control) && !Input::KeyHeld(Key::V) && Input::KeyStrokes().empty());
    EXPECT_TRUE(Input::KeyReleased(Key::Control) && Input::KeyReleased(Key::V));
}

TEST_F(InputTest, TheScreenFitsAnyWindowAndSimulatesAPhone) {
    // The height of 1000 allows a width of 750, centred at (1920 - 750) / 2 = 585. A narrower
    // window is used whole, and an empty one counts as 1 by 1.
    EXPECT_EQ(Screen::FitInto({1920, 1000}), (Rect{585, 0, 750, 1000}));
    EXPECT_EQ(Screen::FitInto({400, 1000}), (Rect{0, 0, 400, 1000}));
    EXPECT_EQ(Screen::FitInto({0, 0}), (Rect{0, 0, 1, 1}));

    Screen::SetSize({500, 1000});
    Screen::Simulate({.insetTop = 0.05f, .insetBottom = 0.02f, .keyboardHeight = 0.4f});
    // Insets are parts of the height: 20 below and 50 above leave 930.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 20, 500, 930}));
    EXPECT_EQ(Screen::KeyboardHeight(), 0);
    Input::SetTextEntryActive(true);
    EXPECT_EQ(Screen::KeyboardHeight(), 400);
}

}
