/*
 * Filters clicks and submits through CanHandleClick and hands the accepted ones to
 * ProcessPointerClick.
 */
#include "game/ui/buttons/ButtonHandler.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void ButtonHandler::Reflect(TypeBuilder<ButtonHandler>& type) {
    type.Base<Component>().Field("button", &ButtonHandler::button).Shorthand();
}

void ButtonHandler::OnCreate() {
    FindButton();
    canBeClicked = true;
}

void ButtonHandler::FindButton() {
    if (!button) button = GetComponent<Button>();
}

void ButtonHandler::OnWindowShown() {
    canBeClicked = true;
    isWindowHidden = false;
}

// A handler without a button accepts clicks, subject only to its own two flags.
bool ButtonHandler::CanHandleClick() const {
    if (isWindowHidden || !canBeClicked) return false;
    return !button || button->IsInteractable();
}

void ButtonHandler::OnSubmit(const UiEventData& event) {
    if (!CanHandleClick()) return;
    // Closed during the call, so a click raised from inside a listener is refused instead of
    // nesting.
    canBeClicked = false;
    // A listener that throws must not leave the button dead.
    Log::Guarded(Describe(), [&] { ProcessPointerClick(event); });
    canBeClicked = true;
}

}
