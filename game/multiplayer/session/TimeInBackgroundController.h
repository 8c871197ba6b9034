#pragma once

#include "app/device/TimeInBackgroundCounter.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Project {

/// Watches the local player during a multiplayer mini-game: one who stays away in the background for too long has
/// missed too much of the shared game, and is disconnected and offered to come back.
class ITimeInBackgroundController {
public:
    virtual ~ITimeInBackgroundController() = default;
    /// While it takes the player out of the room.
    virtual bool IsDisconnecting() const = 0;
    /// In seconds.
    virtual void Start(double timeout) = 0;
    virtual void Stop() = 0;
};

class TimeInBackgroundController final : public Object, public ITimeInBackgroundController {
public:
    TimeInBackgroundController() : counter(std::make_shared<TimeInBackgroundCounter>()) {}
    ~TimeInBackgroundController() override { Stop(); }

    bool IsDisconnecting() const override { return isDisconnecting; }
    void Start(double timeout) override;
    void Stop() override;

    /// For a test that plays the time spent away.
    TimeInBackgroundCounter& Counter() { return *counter; }

private:
    void OnTotalSecondsChanged(double totalSeconds);
    Steps Disconnect();

    std::shared_ptr<TimeInBackgroundCounter> counter;
    double timeout = 0;
    bool isDisconnecting = false;
    Routine disconnectRoutine;
};

}
