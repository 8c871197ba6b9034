/*
 * Turns the platform's keyboard height into open and close events and into layout units. Update
 * polls and dispatches only on a change, while subclasses supply the pixel height and the
 * visibility test.
 */
#include "game/ui/screen/TouchKeyboardHandlers.h"

#include "engine/platform/Screen.h"
#include "engine/ui/layout/RectTransform.h"

namespace Corvane::Project {

constexpr double KeyboardShareOfScreen = 0.45;

int BaseTouchKeyboardHandler::GetKeyboardHeight(const RectTransform& rectTransform) const {
    // Divides by the screen pixels per layout unit: 600 pixels on a 2400-pixel screen, with a
    // rectangle 1200 high, give 600 / 2 = 300.
    return ToInt(float(GetHeight()) / (float(Screen::Height()) / rectTransform.Size().y));
}

void BaseTouchKeyboardHandler::Update() {
    const bool visible = IsKeyboardVisible();
    if (visible == isOpen) return;
    // The field still holds the old state here, so true means that the keyboard has just closed.
    isOpen ? DispatchCloseEvent() : DispatchOpenEvent();
    isOpen = visible;
}

bool BaseTouchKeyboardHandler::IsKeyboardVisible() const {
    return Screen::KeyboardHeight() > 0;
}

int AndroidTouchKeyboardHandler::GetHeight() const {
    return ToInt(Screen::KeyboardHeight());
}

int AndroidDefaultMarginTouchKeyboardHandler::GetHeight() const {
    return IsKeyboardOpen() ? ToInt(Screen::Height() * KeyboardShareOfScreen) : 0;
}

bool AndroidDefaultMarginTouchKeyboardHandler::IsKeyboardOpen() const {
    return Screen::KeyboardHeight() > 0;
}

}
