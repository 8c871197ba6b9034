#pragma once

#include "engine/core/tasks/Cancellation.h"
#include "engine/core/tasks/Task.h"

namespace Corvane::Engine {

/// The queue of posted continuations, drained once a frame in `Phase::Continuations`, whatever the time scale.
namespace MainThread {

/// What is posted during a drain waits for the next one.
void Post(Action<> continuation);

}

/// `co_await NextTurn();` continues a task at the next drain.
struct NextTurn : std::suspend_always {
    template <class Awaiter> void await_suspend(std::coroutine_handle<Awaiter> awaiter) const {
        MainThread::Post({Unowned, awaiter.promise().Suspend()});
    }
};

/// Ends after that much real time, or as cancelled.
Task<> Delay(float seconds, CancellationToken token = {});

}
