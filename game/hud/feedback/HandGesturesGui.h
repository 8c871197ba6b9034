#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/hud/feedback/HandGesture.h"

#include <map>

namespace Corvane::Engine {
class Animator;
}

namespace Corvane::Project {

class MiniGameBase;

/// The animated hand of one kind of hint.
class HandGestureVisual final : public Component {
public:
    static void Reflect(TypeBuilder<HandGestureVisual>& type);

    /// The hand appears at once; the hint's delay only lengthens a limited one.
    void Play(std::shared_ptr<HandGesture> gesture);
    void Stop();

private:
    void OnLateUpdate() override;
    void OnDestroy() override { Routine::StopAndClear(handGestureRoutine); }
    Steps ShowGestureEnumerator();

    Ref<Animator> animator;
    Routine handGestureRoutine;
    std::shared_ptr<HandGesture> handGesture;
};

/// The layer that shows the running mini-game's hints, one at a time. It is locked as the prompts' layer is.
class HandGesturesGui final : public Component,
                              public IOnWindowInitialized,
                              public IOnWindowShow,
                              public IOnWindowHide {
public:
    void ShowGesture(std::shared_ptr<HandGesture> gesture);
    void HideGesture();

    void SetGesturesLocked(bool locked) { lockedCount += locked ? 1 : -1; }
    void IncreaseGesturesLock() { ++lockedCount; }
    void DecreaseGesturesLock() { --lockedCount; }
    void ResetLockedCount() { lockedCount = 0; }

    void OnWindowInitialized(Ref<Window> window) override;
    void OnWindowShow(const AnyObject& context) override;
    void OnWindowHide() override;

private:
    void OnClipboardZoomIn();

    std::map<Ref<HandGestureConfig>, Ref<HandGestureVisual>> cachedHandGestures;
    Ref<HandGestureVisual> currentHandGestureVisual;
    Ref<MiniGameBase> currentMiniGameInstance;
    int lockedCount = 0;
    Subscription showGesture;
    Subscription hideGesture;
    Subscription setGesturesLocked;
    Subscription zoomIn;
    Subscription zoomOut;
};

}
