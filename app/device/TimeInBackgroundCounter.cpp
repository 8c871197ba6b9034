/*
 * Turns pause and resume notices into a running total of background seconds.
 */
#include "app/device/TimeInBackgroundCounter.h"

#include "framework/core/app/ApplicationUtility.h"

namespace Corvane::Project {

void TimeInBackgroundCounter::Start() {
    pauses = ApplicationUtility::OnApplicationPauseEvent() += {this, &TimeInBackgroundCounter::OnApplicationPause};
}

void TimeInBackgroundCounter::Stop() {
    pauses.Reset();
    // Drops a stay in the background that is still open, so it is not counted after a later
    // `Start`.
    startStamp.reset();
}

void TimeInBackgroundCounter::SetTotalSeconds(double seconds) {
    if (std::abs(seconds - totalSeconds) < 0.001) return;
    totalSeconds = seconds;
    TotalSecondsChanged.Dispatch(seconds);
}

// Taking the stamp out on resume means that a second resume in a row adds nothing.
void TimeInBackgroundCounter::OnApplicationPause(bool isPaused) {
    if (isPaused) {
        startStamp = DateTime::UtcNow();
    } else if (const auto start = std::exchange(startStamp, std::nullopt)) {
        SetTotalSeconds(totalSeconds + (DateTime::UtcNow() - *start).TotalSeconds());
    }
}

}
