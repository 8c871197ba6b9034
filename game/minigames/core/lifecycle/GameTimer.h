#pragma once

#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

/// A countdown in seconds of game time.
class GameTimer final : public Object {
public:
    /// Neither starts nor stops it.
    void Initialize(float currentTime, float maxTime);
    /// From `MaxTime`. Ignored while it runs.
    void Start();
    /// Back to `MaxTime` and not finished, whether it runs or not.
    void Reset();
    void Stop();
    /// From where it stopped. A finished one stays finished.
    void Resume();
    void Tick();
    void DispatchFinished() { Finished.Dispatch(); }

    bool IsRunning() const { return isRunning; }
    bool IsFinished() const { return isFinished; }

    float CurrentTime = 0;
    float MaxTime = 0;
    /// Once, when it reaches zero and has stopped.
    SafeEvent<> Finished;

private:
    bool isRunning = false;
    bool isFinished = false;
    Subscription update;
};

}
