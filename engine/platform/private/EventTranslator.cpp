/*
 * Translates SDL events into `Input` events, one at a time and mostly without state. Mouse and
 * finger positions are first brought to fractions of the window, which `ToScreen` turns into
 * pixels of the picture. Only fingers need memory: `TranslateFinger` gives each a small id when it
 * lands, uses it for its moves and frees it when it lifts. The mouse keeps the default id 0.
 */
#include "engine/platform/private/EventTranslator.h"

#include "engine/platform/Screen.h"

namespace Corvane::Engine {
namespace {

// The three ranges rely on `Key` listing digits, letters and function keys in SDL's order:
// `SDLK_c` is two past `SDLK_a` and becomes `Key::C`. Keys without a counterpart become `None`,
// which `Translate` drops.
Key ToKey(SDL_Keycode code) {
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Digit0) + code - SDLK_0);
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + code - SDLK_a);
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + code - SDLK_F1);
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT: return Key::Alt;
    default: return Key::None;
    }
}

/// `fraction` runs from the window's top left to its bottom right.
Vector2 ToScreen(Vector2 fraction, SDL_Window* window) {
    Vector2Int pixels;
    // In pixels, which on a high-density display outnumber the points of the window size.
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    // Turns y upwards and takes off the left bar. In a 1920 x 1080 window, (0.5, 0.25) is pixel
    // (960, 810) and gives (405, 810). Positions in the left bar come out negative.
    return Vector2(fraction.x, 1 - fraction.y) * Vector2(pixels) - Screen::FitInto(pixels).Min();
}

void SendMouse(PointerAction action, int x, int y, SDL_Window* window) {
    Vector2Int points;
    SDL_GetWindowSize(window, &points.x, &points.y);
    // The half aims at the middle of a point: across 100 points, x runs from 0.005 to 0.995. The
    // lower limit of 1 avoids a division by zero.
    Input::Send(PointerInput{action, ToScreen((Vector2(x, y) + 0.5f) / Vector2(glm::max(points, 1)), window)});
}

}

void EventTranslator::Translate(const SDL_Event& event, SDL_Window* window) {
    switch (event.type) {
    case SDL_MOUSEMOTION: SendMouse(PointerAction::Move, event.motion.x, event.motion.y, window); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Other mouse buttons send nothing.
        if (event.button.button != SDL_BUTTON_LEFT) break;
        SendMouse(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release, event.button.x,
                  event.button.y, window);
        break;
    case SDL_MOUSEWHEEL: Input::Send(ScrollInput{{event.wheel.preciseX, event.wheel.preciseY}}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: TranslateFinger(event, window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // SDL repeats the key-down event while a key is held; the repeats are passed on as they
        // come.
        if (const Key key = ToKey(event.key.keysym.sym); key != Key::None)
            Input::Send(KeyInput{key, event.type == SDL_KEYDOWN});
        break;
    case SDL_TEXTINPUT: Input::Send(TextInput{event.text.text}); break;
    }
}

void EventTranslator::TranslateFinger(const SDL_Event& event, SDL_Window* window) {
    // A touchpad reports fingers too, but they are not on the screen.
    if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    if (event.type == SDL_FINGERDOWN) {
        // Finds the lowest free id. With 1 and 2 down, lifting 1 makes the next finger 1 again.
        int id = 1;
        while (std::ranges::any_of(fingers, [&](const auto& finger) { return finger.second == id; })) ++id;
        fingers[event.tfinger.fingerId] = id;
    }
    const auto finger = fingers.find(event.tfinger.fingerId);
    // A move or lift of a finger whose landing was not recorded is dropped.
    if (finger == fingers.end()) return;
    const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Press
                                 : event.type == SDL_FINGERUP ? PointerAction::Release
                                                              : PointerAction::Move;
    Input::Send(PointerInput{action, ToScreen({event.tfinger.x, event.tfinger.y}, window), finger->second});
    // Comes after sending, which still reads the id from this entry.
    if (action == PointerAction::Release) fingers.erase(finger);
}

}
