#pragma once

#include "engine/core/Steps.h"

namespace Corvane::Framework {

/// A wait that takes part in stopping: a routine that waits on it stops when it is stopped, and stops it in turn.
class IRoutineYield : public Wait {
public:
    virtual bool Running() const = 0;
    virtual bool Stopped() const = 0;
    virtual void Stop() = 0;

    bool KeepWaiting() final { return Running(); }
};

/// Counts real time from its construction, so it also ends while the game is paused.
class WaitForRealSeconds : public IRoutineYield {
public:
    explicit WaitForRealSeconds(float seconds);

    bool Running() const override;
    bool Stopped() const override { return stopped; }
    void Stop() override { stopped = true; }

private:
    float endTime;
    bool stopped = false;
};

}
