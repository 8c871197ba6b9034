/*
 * Holds the size, density and simulated device of the picture, and derives from them what a phone
 * would leave free. The values sit in one shared `ScreenState` and are computed afresh at each
 * call, so a setter shows at once. `FitInto` alone uses none of that state: it places the picture
 * in a given window.
 */
#include "engine/platform/Screen.h"

#include "engine/core/AppStatic.h"
#include "engine/platform/Input.h"

namespace Corvane::Engine {
namespace {

constexpr int MaxSide = 8192;

struct ScreenState {
    Vector2Int size{540, 960};
    float dpi = 200;
    SimulatedDevice device;
};

ScreenState& State() {
    return Singleton<ScreenState>();
}

}

Vector2Int Screen::Size() {
    return State().size;
}
int Screen::Width() {
    return Size().x;
}
int Screen::Height() {
    return Size().y;
}
float Screen::Aspect() {
    return float(Width()) / float(Height());
}
float Screen::Dpi() {
    return State().dpi;
}

Rect Screen::SafeArea() {
    const SimulatedDevice& device = State().device;
    // At most 0.45 per side, so two opposite insets always leave part of the screen. An `insetTop`
    // of 0.05 on 960 rows takes 48 pixels.
    const auto inset = [](float fraction, int side) { return Round(Clamp(fraction, 0, 0.45f) * float(side)); };
    return Rect::FromMinMax({inset(device.insetLeft, Width()), inset(device.insetBottom, Height())},
                            Vector2(Size()) -
                                Vector2(inset(device.insetRight, Width()), inset(device.insetTop, Height())));
}

float Screen::KeyboardHeight() {
    return Input::TextEntryActive() ? Round(Clamp01(State().device.keyboardHeight) * float(Height())) : 0;
}

void Screen::SetSize(Vector2Int pixels) {
    // Clamps each side by itself; the lower limit keeps `Aspect` from dividing by zero.
    State().size = glm::clamp(pixels, 1, MaxSide);
}
void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}
void Screen::Simulate(const SimulatedDevice& device) {
    State().device = device;
}

Rect Screen::FitInto(Vector2Int window) {
    window = glm::max(window, 1);
    // A 1920 x 1080 window gives a width of 810, starting at 555. A 540 x 960 window would allow
    // 720, so it is filled from side to side.
    const int width = Clamp(RoundToInt(float(window.y) * MaxAspect), 1, window.x);
    return {float((window.x - width) / 2), 0, float(width), float(window.y)};
}

}
