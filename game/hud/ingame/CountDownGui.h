/*
 * Declares the window listener that turns the running mini-game's remaining time into animated
 * digits, polling it on update.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/ui/windows/WindowListeners.h"

namespace Corvane::Engine {
class Animator;
class Text;
}

namespace Corvane::Project {

class MiniGameBase;

/// The large digits of a mini-game's last seconds.
class CountDownGui final : public Component, public IOnWindowShow, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<CountDownGui>& type);

private:
    void OnWindowShow(const AnyObject& context) override;
    void OnWindowHide() override;
    void OnUpdate() override;
    void OnResetTimer();
    void ShowCountdown(int seconds);

    Ref<Animator> countdownAnimator;
    Ref<Text> numberText;
    Ref<MiniGameBase> currentMiniGameInstance;
    // Only a smaller number than this is shown. Starting at 0 it lets none through until
    // OnResetTimer raises it.
    int lastShownCountdown = 0;
    Subscription resetTimer;
};

}
