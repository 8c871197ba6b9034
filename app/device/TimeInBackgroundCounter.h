#pragma once

#include "engine/core/DateTime.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

/// Adds up the time that the application spends in the background between `Start` and `Stop`.
class TimeInBackgroundCounter : public Object {
public:
    void Start();
    void Stop();
    void Reset() { SetTotalSeconds(0); }

    double TotalSeconds() const { return totalSeconds; }
    /// A change of less than a millisecond is ignored.
    void SetTotalSeconds(double seconds);

    SafeEvent<double> TotalSecondsChanged;

private:
    void OnApplicationPause(bool isPaused);

    /// Set while in the background.
    std::optional<DateTime> startStamp;
    double totalSeconds = 0;
    Subscription pauses;
};

}
