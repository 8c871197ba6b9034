/*
 * Lets a button enlarge and shrink a board through its animator, and relays the zooms of
 * registered toggles through two shared events. A click reaches Toggle, which reads the animator's
 * state to choose a direction. The motion, icon and sound start first; then the toggle's own event
 * fires, and the functions that RegisterZoomToggle subscribed pass it on to the bridge. Listeners
 * of the bridge therefore need no reference to a board.
 */
#include "game/hud/clipboard/ClipboardZoom.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/UiImage.h"

namespace Corvane::Project {
namespace ClipboardZoomBridge {
namespace {

AppStatic<SafeEvent<>> zoomInEvent, zoomOutEvent;

}

SafeEvent<>& ZoomInEvent() {
    return *zoomInEvent;
}

SafeEvent<>& ZoomOutEvent() {
    return *zoomOutEvent;
}

void DispatchZoomIn() {
    zoomInEvent->Dispatch();
}

void DispatchZoomOut() {
    zoomOutEvent->Dispatch();
}

void RegisterZoomToggle(IClipboardZoomToggle& toggle) {
    toggle.ZoomInEvent.Subscribe(&DispatchZoomIn);
    toggle.ZoomOutEvent.Subscribe(&DispatchZoomOut);
}

}

void ClipboardZoomToggle::Reflect(TypeBuilder<ClipboardZoomToggle>& type) {
    using Self = ClipboardZoomToggle;
    type.Base<Component>().Field("animator", &Self::animator).Required();
    type.Field("toggleButton", &Self::toggleButton).Required().Field("swapIconOnToggle", &Self::swapIconOnToggle);
    type.Field("iconImage", &Self::iconImage)
        .Field("zoomOutIcon", &Self::zoomOutIcon)
        .Field("zoomInIcon", &Self::zoomInIcon);
    type.Field("zoomInTrigger", &Self::zoomInTrigger).Field("zoomOutTrigger", &Self::zoomOutTrigger);
    type.Field("zoomInSound", &Self::zoomInSound).Field("zoomOutSound", &Self::zoomOutSound);
}

void ClipboardZoomToggle::OnStart() {
    // The subscription is kept in a member so that OnDestroy can end it; disabling the toggle
    // leaves it in place.
    click = toggleButton->onClick += {this, &ClipboardZoomToggle::Toggle};
}

void ClipboardZoomToggle::OnDisable() {
    // Its animator starts zoomed out again.
    if (swapIconOnToggle && iconImage) iconImage->SetSprite(zoomInIcon);
}

void ClipboardZoomToggle::OnDestroy() {
    click.Reset();
}

bool ClipboardZoomToggle::CanTransitionFromState(std::string_view stateName) const {
    // A trigger that is still waiting for the animator counts as moving, or one zoom could be reported twice.
    const bool isPending = animator->GetBool(zoomInTrigger) || animator->GetBool(zoomOutTrigger);
    return animator->CurrentState().IsName(stateName) && !animator->IsInTransition() && !isPending;
}

void ClipboardZoomToggle::Toggle() {
    // Failing this check does not mean the board is zoomed in. While it moves, the check in
    // TryZoomOut fails too, so a click in mid-motion has no effect.
    if (!CanTransitionFromState(ZOOMED_OUT_ANIMATION_NAME)) return TryZoomOut();
    ZoomIn();
    DispatchZoomIn();
}

void ClipboardZoomToggle::TryZoomOut() {
    if (!CanTransitionFromState(ZOOMED_IN_ANIMATION_NAME)) return;
    ZoomOut();
    DispatchZoomOut();
}

void ClipboardZoomToggle::ZoomIn() {
    animator->SetTrigger(zoomInTrigger);
    // The icon shows what the next click will do, so zooming in puts up the zoom-out icon.
    if (swapIconOnToggle) iconImage->SetSprite(zoomOutIcon);
    zoomInSound.Play(Owner());
}

void ClipboardZoomToggle::ZoomOut() {
    animator->SetTrigger(zoomOutTrigger);
    if (swapIconOnToggle) iconImage->SetSprite(zoomInIcon);
    zoomOutSound.Play(Owner());
}

}
