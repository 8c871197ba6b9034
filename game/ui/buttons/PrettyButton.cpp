/*
 * Drives the parts of a styled button: its lock state, icon, label and canvas group.
 */
#include "game/ui/buttons/PrettyButton.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {

// Required applies to the field just before it, so here only the button must be set.
void PrettyButton::Reflect(TypeBuilder<PrettyButton>& type) {
    type.Base<Component>().Field("animator", &PrettyButton::animator).Field("button", &PrettyButton::button).Required();
    type.Field("icon", &PrettyButton::icon).Field("buttonText", &PrettyButton::buttonText);
    type.Field("canvasGroup", &PrettyButton::canvasGroup);
}

// The look and the input change together. The animator is optional, and without one the button
// still locks.
void PrettyButton::ToggleLocked(bool value) {
    if (animator) animator->SetBool("Locked", value);
    button->interactable = !value;
}

// Needs an icon to be referenced. The sprite is set first because the native size is taken from
// it.
void PrettyButton::SetIcon(Ref<Sprite> sprite) {
    icon->SetSprite(std::move(sprite));
    icon->SetNativeSize();
}

void PrettyButton::SetText(std::optional<std::string> text) {
    // Returns before touching the label, which keeps its old text.
    if (!text) return Log::Warning("{} pretty button doesn't have any text referenced", Owner()->Name());
    buttonText->SetText(std::move(*text));
}

void PrettyButton::SetCanvasGroupIgnoreParentGroups(bool toggle) {
    canvasGroup->ignoreParentGroups = toggle;
}

}
