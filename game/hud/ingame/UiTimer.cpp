/*
 * Shows a number of seconds and counts it down in a routine, of which one runs at a time.
 */
#include "game/hud/ingame/UiTimer.h"

#include "engine/core/Reflection.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {

void UiTimer::Reflect(TypeBuilder<UiTimer>& type) {
    type.Base<Component>().Field("timeText", &UiTimer::timeText).Required().Shorthand();
}

void UiTimer::SetSeconds(int seconds) {
    startSeconds = seconds;
    timeText->SetText(std::to_string(seconds));
}

void UiTimer::StartCountdown(Action<> onCompleteCallback) {
    // Stops a running countdown first, so two never write to the label in turn; the replaced one
    // does not call back.
    Routine::StopAndStart(countdownRoutine, Countdown(std::move(onCompleteCallback)), this);
}

void UiTimer::StopCountdown() {
    Routine::StopAndClear(countdownRoutine);
}

Steps UiTimer::Countdown(Action<> onComplete) {
    // Zero is shown for a full second too: from 3 the label reads 3, 2, 1, 0 and the callback
    // comes after four seconds. A negative start skips the loop and calls back at once.
    for (int seconds = startSeconds; seconds >= 0; seconds -= ONE_SECOND) {
        timeText->SetText(std::to_string(seconds));
        co_yield WaitForSeconds(ONE_SECOND);
    }
    onComplete();
}

}
