/*
 * Makes one hidden hand per gesture style when the window is initialized, then plays and stops
 * them as the running mini-game's events ask. Showing the window subscribes to that mini-game and
 * to the clipboard's zoom; hiding it drops the subscriptions. A lock count above zero blocks both
 * showing and hiding.
 */
#include "game/hud/feedback/HandGesturesGui.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardZoom.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/session/GameController.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {

void HandGestureVisual::Reflect(TypeBuilder<HandGestureVisual>& type) {
    type.Base<Component>().Field("animator", &HandGestureVisual::animator).Required().Shorthand();
}

// Restarting the routine drops the time limit of an earlier gesture, which would otherwise hide
// the new one too soon.
void HandGestureVisual::Play(std::shared_ptr<HandGesture> gesture) {
    handGesture = std::move(gesture);
    animator->SetBool("Visible", true);
    Routine::StopAndStart(handGestureRoutine, ShowGestureEnumerator());
}

// With a delay of 1 and a duration of 3 the hand is visible for 4 seconds, as Play has already
// shown it. Without a limit it stays until Stop.
Steps HandGestureVisual::ShowGestureEnumerator() {
    co_yield WaitForSeconds(handGesture->Delay());
    animator->SetBool("Visible", true);
    if (!handGesture->LimitByDuration()) co_return;
    co_yield WaitForSeconds(handGesture->Duration());
    Stop();
}

// The gesture is kept, so the hand goes on following its target after this.
void HandGestureVisual::Stop() {
    Routine::StopAndClear(handGestureRoutine);
    animator->SetBool("Visible", false);
}

void HandGestureVisual::OnLateUpdate() {
    if (!handGesture || !handGesture->Transform()) return;
    const Vector2 point = Svc::Window()->WorldToCanvasPoint(handGesture->Transform()->Position());
    // A point that is not finite leaves the hand where it last was.
    if (IsFinite(point)) RectTransform::Of(Owner())->SetAnchoredPosition(point);
}

void HandGesturesGui::OnWindowInitialized(Ref<Window>) {
    for (const Ref<HandGestureConfig>& style : Enum<HandGestureConfig>::Values()->Items()) {
        cachedHandGestures[style] = Instantiate(style->HandGestureVisualPrefab().Get<HandGestureVisual>(), Owner());
        cachedHandGestures[style]->Stop();
    }
}

void HandGesturesGui::OnWindowShow(const AnyObject&) {
    HideGesture();
    currentMiniGameInstance = Svc::GameController()->CurrentMiniGameInstance();
    showGesture = currentMiniGameInstance->OnShowGestureEvent += {this, &HandGesturesGui::ShowGesture};
    hideGesture = currentMiniGameInstance->OnHideGestureEvent += {this, &HandGesturesGui::HideGesture};
    setGesturesLocked = currentMiniGameInstance->OnSetGesturesLockedEvent +=
        {this, &HandGesturesGui::SetGesturesLocked};
    zoomIn = ClipboardZoomBridge::ZoomInEvent() += {this, &HandGesturesGui::OnClipboardZoomIn};
    zoomOut = ClipboardZoomBridge::ZoomOutEvent() += {this, &HandGesturesGui::DecreaseGesturesLock};
    // Subscribing comes first and the count then starts from zero, whatever the last showing left.
    ResetLockedCount();
}

void HandGesturesGui::OnWindowHide() {
    // A lock that was never released must not carry its hint into the next mini-game.
    ResetLockedCount();
    // This must follow the reset, because HideGesture does nothing while a lock is held.
    HideGesture();
    showGesture.Reset();
    hideGesture.Reset();
    setGesturesLocked.Reset();
    zoomIn.Reset();
    zoomOut.Reset();
}

void HandGesturesGui::ShowGesture(std::shared_ptr<HandGesture> gesture) {
    if (lockedCount > 0) return;
    HideGesture();
    // Throws for a style that OnWindowInitialized did not cache.
    currentHandGestureVisual = cachedHandGestures.at(gesture->GetHandGestureConfig());
    currentHandGestureVisual->Play(std::move(gesture));
}

void HandGesturesGui::HideGesture() {
    if (lockedCount <= 0 && currentHandGestureVisual) currentHandGestureVisual->Stop();
}

// Hides before locking; the other way round, the lock would keep the hand on screen over the
// clipboard. Zooming out gives this one lock back.
void HandGesturesGui::OnClipboardZoomIn() {
    HideGesture();
    IncreaseGesturesLock();
}

}
