#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Steps.h"

#include <vector>

namespace Corvane::Engine {

/// Steps that the scheduler is running. Its `Ref` is empty once they have ended or been stopped.
class Coroutine : public Object {
public:
    /// They will not be resumed again. Safe from inside them.
    void Stop() { Expire(); }

private:
    friend class Scheduler;

    Steps steps;
    WeakToken host;
    Yield waitingFor;
    double wakeTime = 0;
    int suspendedInFrame = 0;
};

/// Runs coroutines, resuming them in the order they were started. What one throws is logged and ends it.
class Scheduler {
public:
    /// Runs the first step at once. The steps are abandoned when `host`, if given, is gone.
    static Ref<Coroutine> Start(Steps steps, const Object* host = nullptr);

private:
    friend class Application;

    /// Resumes those that wait for `moment`; `NextFrame` includes the waits for seconds and custom waits.
    static void Resume(Yield::Kind moment);
    static void Clear();
    static bool IsDue(Coroutine& coroutine, Yield::Kind moment);
    static void Step(Coroutine& coroutine);
};

}
