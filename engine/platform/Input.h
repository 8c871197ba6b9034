#pragma once

#include "engine/core/Math.h"

#include <span>
#include <string>
#include <variant>

namespace Corvane::Engine {

// clang-format off
enum class Key {
    None, Escape, Enter, Tab, Backspace, Delete, Space, Left, Right, Up, Down, Home, End, Shift, Control, Alt,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// A finger on the screen, or the mouse while its button is down. In screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    /// The movement since the last frame.
    Vector2 delta;

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Cancelled; }
};

enum class PointerAction { Press, Move, Release, Cancel };

/// A move without a press only moves the pointer.
struct PointerInput {
    PointerAction action = PointerAction::Move;
    Vector2 position;
    int fingerId = 0;
};
/// Pressing a held key again is a repeat.
struct KeyInput {
    Key key = Key::None;
    bool down = true;
};
struct TextInput {
    std::string text;
};
struct ScrollInput {
    Vector2 notches;
};
using InputEvent = std::variant<PointerInput, KeyInput, TextInput, ScrollInput>;

/// What the player did, as of this frame.
namespace Input {

/// Queues an event for the next frame; the window and tests both come through here. A finger's press, last move and
/// release each get a frame of their own, so that even the quickest tap is seen held.
void Send(InputEvent event);
/// Cancels every touch and releases every key, as when the window loses the focus.
void ReleaseAll();

/// In the order they began. A touch is listed for the last time in the frame in which it ends.
std::span<const Touch> Touches();
/// Where the oldest touch is, or else where the pointer was last.
Vector2 PointerPosition();
/// Any touch is down.
bool PointerHeld();
/// The first touch began in this frame.
bool PointerPressed();
/// The last touch ended in this frame.
bool PointerReleased();
/// Wheel notches in this frame; up is positive.
Vector2 Scroll();

bool MultiTouch();
/// While off, a finger that lands beside another is ignored until it lifts.
void SetMultiTouch(bool enabled);

bool KeyHeld(Key key);
bool KeyPressed(Key key);
bool KeyReleased(Key key);
/// This frame's key presses in order, repeats included. For text editing.
std::span<const Key> KeyStrokes();
/// The UTF-8 text typed in this frame.
const std::string& TypedText();

/// Whether something is being typed into. A platform with an on-screen keyboard shows it meanwhile.
bool TextEntryActive();
void SetTextEntryActive(bool active);

}
}
