/*
 * Fades a canvas group's alpha as its window loses and regains interactability, and resets it at
 * each show.
 */
#include "game/ui/windows/RecedeWhenCovered.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/core/scenes/SceneObjectExtensions.h"

namespace Corvane::Project {

void RecedeWhenCovered::Reflect(TypeBuilder<RecedeWhenCovered>& type) {
    type.Base<Component>().Field("seconds", &RecedeWhenCovered::seconds);
}

Ref<CanvasGroup> RecedeWhenCovered::Group() {
    return GetOrAddComponent<CanvasGroup>(Owner());
}

// The window may have been hidden while faded out, so a show stops a running fade and starts from
// full alpha.
void RecedeWhenCovered::OnWindowShow(const AnyObject&) {
    const Ref<CanvasGroup> group = Group();
    Tweens::Kill(group);
    group->SetAlpha(1);
}

void RecedeWhenCovered::OnWindowInteractable(bool isInteractable) {
    const Ref<Window> window = GetComponentInParent<Window>();
    // It also stops being interactable as it begins to hide, and then it stays as it is.
    const bool isCovered = !isInteractable && window && window->State() == WindowState::Shown;
    // A shown window that gets false fades to 0; true fades to 1; false in another state, or
    // without a window, changes nothing.
    if (!isInteractable && !isCovered) return;
    const Ref<CanvasGroup> group = Group();
    // Stops the earlier fade first, or two tweens would write the same alpha. Unscaled time lets
    // the new one run while game time is paused.
    Tweens::Kill(group);
    Tweens::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, isCovered ? 0.f : 1.f, seconds).SetUnscaled();
}

}
