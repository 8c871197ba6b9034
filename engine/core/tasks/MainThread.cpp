/*
 * Queues continuations and runs them in posting order at the frame loop's continuation phase,
 * which `Delay` uses to check its clock.
 */
#include "engine/core/tasks/MainThread.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Corvane::Engine {
namespace {

struct PostedContinuations : Object {
    PostedContinuations() { FrameLoop::Add(Phase::Continuations, {this, &PostedContinuations::Drain}); }

    void Drain() {
        // The queue is swapped out first, since a continuation may post again while this loop
        // runs.
        for (const Action<>& continuation : std::exchange(queue, {})) Log::Guarded("a continuation", continuation);
    }

    std::vector<Action<>> queue;
};

}

void MainThread::Post(Action<> continuation) {
    Singleton<PostedContinuations>().queue.push_back(std::move(continuation));
}

Task<> Delay(float seconds, CancellationToken token) {
    // Zero or negative seconds never suspend.
    const float end = Time::UnscaledNow() + seconds;
    while (Time::UnscaledNow() < end && !token.IsCancellationRequested()) co_await NextTurn();
    token.ThrowIfCancellationRequested();
}

}
