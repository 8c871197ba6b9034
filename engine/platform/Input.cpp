/*
 * Turns a queue of input events into a state that stays the same between frame starts. `Send` only
 * queues; `BeginFrame` clears what lasts one frame, then applies events in order until one returns
 * false. That one stays at the front and holds back everything behind it, so a press and release
 * that arrive together are still seen in separate frames. The queries then read the result.
 */
#include "engine/platform/Input.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"

#include <deque>
#include <set>

namespace Corvane::Engine {
namespace {

struct InputState : Object {
    std::deque<InputEvent> queue;
    std::vector<Touch> touches;
    Vector2 pointer, scroll;
    bool wasHeld = false, multiTouch = true, textEntry = false;
    std::set<Key> held, pressed, released;
    std::vector<Key> strokes;
    std::string text;

    InputState() { FrameLoop::Add(Phase::Begin, {this, &InputState::BeginFrame}); }

    bool Held() const { return std::ranges::any_of(touches, &Touch::IsDown); }

    void BeginFrame() {
        // Taken before any new event is applied, so that `PointerPressed` and `PointerReleased`
        // can compare the last frame with this one.
        wasHeld = Held();
        std::erase_if(touches, [](const Touch& touch) { return !touch.IsDown(); });
        for (Touch& touch : touches) touch.phase = TouchPhase::Stationary, touch.delta = {};
        scroll = {};
        pressed.clear();
        released.clear();
        strokes.clear();
        text.clear();
        while (!queue.empty() && std::visit([this](const auto& event) { return Apply(event); }, queue.front()))
            queue.pop_front();
        // The pointer follows the oldest touch still listed, and stays where it was once the list
        // is empty.
        if (!touches.empty()) pointer = touches.front().position;
    }

    // Each Apply returns false when its event has to wait for the next frame.

    bool Apply(const PointerInput& event) {
        if (!IsFinite(event.position)) return true;
        const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
        if (touch == touches.end()) return ApplyNewFinger(event);
        // A tap within one frame is Began in the first and Ended in the second. A finger that
        // ended in this frame and is pressed again waits until its old touch has been erased.
        if (touch->phase == TouchPhase::Began || !touch->IsDown()) return false;
        // Comes before the position is compared, because `ReleaseAll` cancels with a zero position
        // and the touch must not jump there.
        if (event.action == PointerAction::Cancel) {
            touch->phase = TouchPhase::Cancelled;
            return true;
        }
        if (event.position != touch->position) {
            touch->delta += event.position - touch->position;
            touch->position = event.position;
            touch->phase = TouchPhase::Moved;
        }
        if (event.action != PointerAction::Release) return true;
        // A finger last seen at x 10 and let go at x 14 is Moved in this frame. The same release
        // comes round again in the next, finds the position equal, adds no delta and ends the
        // touch.
        if (touch->phase == TouchPhase::Moved) return false;
        touch->phase = TouchPhase::Ended;
        return true;
    }

    bool ApplyNewFinger(const PointerInput& event) {
        if (event.action == PointerAction::Move) pointer = event.position;
        if (event.action != PointerAction::Press) return true;
        // With the last finger just lifted, a new one has to wait: applied now, it would leave the
        // pointer held in both frames, and neither the release nor the press would show.
        if (!touches.empty() && !Held()) return false;
        if (multiTouch || touches.empty()) touches.push_back({event.fingerId, TouchPhase::Began, event.position});
        return true;
    }

    // Text and key strokes are read as two lists, so they are kept in separate frames to keep their order.
    // A key let go in the frame that pressed it is still held through that frame, so that a chord typed faster than
    // a frame (Control and V, in and out) is read as one.
    bool Apply(const KeyInput& event) {
        if (!event.down) {
            if (pressed.contains(event.key)) return false;
            if (held.erase(event.key)) released.insert(event.key);
            return true;
        }
        if (!text.empty()) return false;
        // A repeated down of a held key adds a stroke but is not a new press.
        if (held.insert(event.key).second) pressed.insert(event.key);
        strokes.push_back(event.key);
        return true;
    }

    bool Apply(const TextInput& event) {
        // Depends on the order of `Key`: strokes of keys declared before `Shift`, except `Space`,
        // make text wait for the next frame.
        const auto edits = [](Key key) { return key < Key::Shift && key != Key::Space; };
        if (std::ranges::any_of(strokes, edits)) return false;
        text += event.text;
        return true;
    }

    bool Apply(const ScrollInput& event) {
        scroll += event.notches;
        return true;
    }
};

InputState& State() {
    return Singleton<InputState>();
}

}

void Input::Send(InputEvent event) {
    State().queue.push_back(std::move(event));
}

void Input::ReleaseAll() {
    std::set<int> fingers;
    std::set<Key> keys = State().held;
    for (const Touch& touch : Touches()) fingers.insert(touch.fingerId);
    // Presses still queued count too, or they would be applied later and stay held. The releases
    // go in behind them, so they take effect over the coming frames, not at once.
    for (const InputEvent& event : State().queue) {
        if (const auto* pointer = std::get_if<PointerInput>(&event)) fingers.insert(pointer->fingerId);
        if (const auto* key = std::get_if<KeyInput>(&event)) keys.insert(key->key);
    }
    for (const int finger : fingers) Send(PointerInput{PointerAction::Cancel, {}, finger});
    for (const Key key : keys) Send(KeyInput{key, false});
}

// The span looks into the list that `BeginFrame` changes, so do not keep it beyond the frame.
std::span<const Touch> Input::Touches() {
    return State().touches;
}
Vector2 Input::PointerPosition() {
    return State().pointer;
}
bool Input::PointerHeld() {
    return State().Held();
}
bool Input::PointerPressed() {
    return State().Held() && !State().wasHeld;
}
bool Input::PointerReleased() {
    return !State().Held() && State().wasHeld;
}
Vector2 Input::Scroll() {
    return State().scroll;
}
bool Input::MultiTouch() {
    return State().multiTouch;
}
void Input::SetMultiTouch(bool enabled) {
    State().multiTouch = enabled;
}
bool Input::KeyHeld(Key key) {
    return State().held.contains(key);
}
bool Input::KeyPressed(Key key) {
    return State().pressed.contains(key);
}
bool Input::KeyReleased(Key key) {
    return State().released.contains(key);
}
std::span<const Key> Input::KeyStrokes() {
    return State().strokes;
}
const std::string& Input::TypedText() {
    return State().text;
}
bool Input::TextEntryActive() {
    return State().textEntry;
}
void Input::SetTextEntryActive(bool active) {
    State().textEntry = active;
}

}
