/*
 * Makes the owner the event system's selection when it is pressed while interactable, and clears
 * that selection on disabling, so that the Enter key no longer goes to it.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/core/Reflection.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"

namespace Corvane::Engine {

void Selectable::Reflect(TypeBuilder<Selectable>& type) {
    type.Base<Component>().Field("interactable", &Selectable::interactable);
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowInteraction(Owner());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) EventSystem::Current().SetSelected(Owner());
}

void Selectable::OnDisable() {
    if (EventSystem::Current().Selected() == Owner()) EventSystem::Current().SetSelected(nullptr);
}

}
