/*
 * Pops up a big digit for each of a mini-game's last seconds, once the time left is within the
 * warning time. OnUpdate polls the displayed time, and lastShownCountdown keeps a second from
 * being shown twice. A timer reset rearms it.
 */
#include "game/hud/ingame/CountDownGui.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Text.h"
#include "game/Svc.h"
#include "game/hud/ingame/GameTimerVisualizer.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/session/GameController.h"

namespace Corvane::Project {

void CountDownGui::Reflect(TypeBuilder<CountDownGui>& type) {
    type.Base<Component>().Field("countdownAnimator", &CountDownGui::countdownAnimator).Required();
    type.Field("numberText", &CountDownGui::numberText).Required();
}

void CountDownGui::OnWindowShow(const AnyObject&) {
    OnResetTimer();
    currentMiniGameInstance = Svc::GameController()->CurrentMiniGameInstance();
    resetTimer = currentMiniGameInstance->ResetTimerEvent += {this, &CountDownGui::OnResetTimer};
}

void CountDownGui::OnWindowHide() {
    resetTimer.Reset();
}

void CountDownGui::OnResetTimer() {
    // The largest int lets whatever second comes next count as lower than the last one shown.
    lastShownCountdown = std::numeric_limits<int>::max();
    countdownAnimator->SetTrigger("Hide");
}

void CountDownGui::OnUpdate() {
    if (!ShowsTimer(currentMiniGameInstance)) return;
    // Rounds to milliseconds and then cuts off the fraction: 4.9996 gives 5, but 4.7 gives 4.
    const int seconds = RoundToInt(currentMiniGameInstance->CurrentDisplayTime() * 1000) / 1000;
    const double warning = currentMiniGameInstance->TimeWarningDisplayTime().Seconds();
    // The number must fall to be shown again. With a warning time of 10, the digits run from 10
    // down to 1.
    if (seconds >= 60 || seconds <= 0 || seconds > warning || seconds >= lastShownCountdown) return;
    ShowCountdown(seconds);
    lastShownCountdown = seconds;
}

void CountDownGui::ShowCountdown(int seconds) {
    numberText->SetText(std::to_string(seconds));
    countdownAnimator->SetTrigger("Show");
}

}
