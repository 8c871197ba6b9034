#pragma once

#include "engine/core/Signal.h"
#include "framework/core/routines/RoutineYields.h"

#include <memory>
#include <vector>

namespace Corvane::Framework {

class Timer;

/// When an update loop runs again: next frame, after the next physics step, or at the end of the frame.
enum class UpdateType { Normal, Fixed, EndOfFrame };

/// One of a routine's end events. A callback added after the event was raised is called at once.
class RoutineEvent {
public:
    /// The callback stays until the handle goes.
    Subscription operator+=(Action<> callback);
    /// Stays until its target goes.
    void Subscribe(Action<> callback);

private:
    friend class Routine;
    void Raise();

    Signal<> callbacks;
    bool raised = false;
};

/// A shared handle to steps that can be stopped, paused and waited for. It starts empty, and an empty one is simply not
/// running. Dropping the handle does not stop the steps.
///
///     Routine::StopAndStart(baking, Bake(tin), this);
///     co_yield baking;
///     Routine::StopAndClear(baking);
///
/// With a `host`, the routine is abandoned without any event when the host is gone. Without one it runs on across scene
/// loads. Steps whose own object is gone end as stopped.
class Routine {
public:
    Routine() = default;
    Routine(std::nullptr_t) {}
    /// Not started yet.
    explicit Routine(Steps enumerator, Ref<Object> host = nullptr);

    /// Runs the first step before it returns.
    void Start() const;
    static Routine Start(Steps enumerator, Ref<Object> host = nullptr);
    /// The first step still sees the old routine in `field`.
    static void StopAndStart(Routine& field, Steps enumerator);
    /// The first step already sees the new routine in `field`.
    static void StopAndStart(Routine& field, Steps enumerator, Ref<Object> host);
    static void StopAndClear(Routine& field);

    /// The steps do not run again. The routine ends, and raises its events, when it is next resumed.
    void Stop() const;
    /// A wait that has begun is not paused.
    void Pause() const;
    void Resume() const;

    explicit operator bool() const { return bool(state); }
    bool operator==(const Routine&) const = default;
    bool Running() const;
    /// Finished or stopped.
    bool Ended() const;
    bool Finished() const { return Ended(); }
    bool Stopped() const;
    bool Paused() const;

    // Raised in this order: one of the first two, then the other two.
    RoutineEvent& OnStoppedEvent() const;
    RoutineEvent& OnFinishedEvent() const;
    RoutineEvent& OnEndedEvent() const;
    Signal<Routine>& OnRoutineEndedEvent() const;

    /// Lets a coroutine yield the routine. An empty one takes a frame.
    Steps AsSteps() const;

    // Ready-made routines. Each also has a form without a host.

    static Routine WaitForNumberOfFrames(Ref<Object> host, int nFrames, Action<> callback);
    static Routine WaitForNumberOfFrames(int nFrames, Action<> callback);

    static Routine WaitForSeconds(Ref<Object> host, float seconds, Action<> callback, bool useRealTime = false);
    static Routine WaitForSeconds(float seconds, Action<> callback = nullptr, bool useRealTime = false);

    /// Calls `update` at every step until the timer has finished, once more after that, and then `finish`.
    static Routine UpdateSeconds(Ref<Object> host, float seconds, Action<const Timer&> update,
                                 Action<> finish = nullptr, bool useRealTime = false, UpdateType type = {});
    static Routine UpdateSeconds(float seconds, Action<const Timer&> update, Action<> finish = nullptr,
                                 bool useRealTime = false, UpdateType type = {});

    /// Calls `update` with 0 to `nFrames` - 1, and `finish` in the same step as the last.
    static Routine UpdateFrames(Ref<Object> host, int nFrames, Action<int> update, Action<> finish = nullptr,
                                UpdateType type = {});
    static Routine UpdateFrames(int nFrames, Action<int> update, Action<> finish = nullptr, UpdateType type = {});

    /// Calls `update` at every step until it is stopped.
    static Routine Update(Ref<Object> host, Action<> update, UpdateType type = {});
    static Routine Update(Action<> update, UpdateType type = {});

    // Their steps, to be yielded.

    static Steps WaitForNumberOfFramesRoutine(int nFrames, Action<> callback = nullptr);
    static Steps WaitForSecondsRoutine(float seconds, bool useRealTime, Action<> callback = nullptr);
    static Steps UpdateRoutine(float seconds, bool useRealTime, UpdateType type, Action<const Timer&> update,
                               Action<> finish = nullptr);
    static Steps UpdateRoutine(int nFrames, UpdateType type, Action<int> update, Action<> finish = nullptr);
    static Steps UpdateRoutine(UpdateType type, Action<> update);

private:
    class State;

    State& Checked() const;
    static Steps Drive(Routine routine, Steps enumerator);
    void Link(const Routine& other) const;
    void End() const;

    std::shared_ptr<State> state;
};

/// Yield it to have `routine` stopped whenever the yielding routine is. It takes no time.
struct LinkToStopRoutine : Wait {
    explicit LinkToStopRoutine(Routine routine) : routine(std::move(routine)) {}
    bool KeepWaiting() override { return false; }

    Routine routine;
};

/// Waits until all have ended. Stopping the wait leaves them running.
class WaitForRoutines : public IRoutineYield {
public:
    explicit WaitForRoutines(std::vector<Routine> routines) : routines(std::move(routines)) {}

    bool Running() const override;
    bool Stopped() const override { return stopped; }
    void Stop() override { stopped = true; }

private:
    std::vector<Routine> routines;
    bool stopped = false;
};

}
