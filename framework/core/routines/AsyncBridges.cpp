/*
 * Lets a task wait for steps: the scheduler runs them inside `Report`, which records how they
 * ended in a shared `Outcome`, and `ToTask` polls that once per turn.
 */
#include "framework/core/routines/AsyncBridges.h"

#include "engine/core/Scheduler.h"
#include "engine/core/tasks/MainThread.h"

namespace Corvane::Framework {
namespace {

struct Outcome {
    bool hasFinished = false;
    std::exception_ptr exception;
};

Steps Report(Steps sequence, std::shared_ptr<Outcome> outcome) {
    try {
        co_yield std::move(sequence);
    } catch (...) {
        // Kept for the task to rethrow, so its awaiter receives it.
        outcome->exception = std::current_exception();
    }
    outcome->hasFinished = true;
}

}

Task<> ToTask(Steps sequence, CancellationToken cancellationToken) {
    const auto outcome = std::make_shared<Outcome>();
    const Ref<Coroutine> coroutine = Scheduler::Start(Report(std::move(sequence), outcome));
    while (!outcome->hasFinished && !cancellationToken.IsCancellationRequested()) co_await NextTurn();
    if (coroutine) coroutine->Stop();
    // Checked first, so cancellation wins over an exception from the steps.
    cancellationToken.ThrowIfCancellationRequested();
    if (outcome->exception) std::rethrow_exception(outcome->exception);
}

}
