#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/tasks/MainThread.h"

namespace Corvane::Engine {

// Work given to other threads must not touch scene objects, `Ref`s, delegates or anything of the application's.

/// Calls `body` for every index below `count`, on all cores, in batches of about `batchSize`, and returns when all are
/// done. Callable from any thread. What `body` throws comes out here.
void ParallelFor(int count, FunctionRef<void(int)> body, int batchSize = 64);

/// Work running on a worker thread. Dropping or replacing the job waits for it.
class Job {
public:
    /// A job that is done.
    Job();
    explicit Job(std::function<void()> work);
    Job(Job&&) noexcept;
    Job& operator=(Job other) noexcept;
    ~Job();

    /// With a fixed frame time this waits for the work, so that a test sees it end in the same frame on every run.
    bool IsCompleted() const;
    /// Waits for the work and throws what it threw.
    void Complete();

private:
    struct Work;
    std::unique_ptr<Work> work;
};

/// Runs `function` on a worker thread. The task ends on the main thread, in a later drain, with its result.
template <class Function, class T = std::invoke_result_t<Function&>> Task<T> RunOnWorker(Function function) {
    std::optional<TaskValue<T>> result;
    Job job([&] {
        if constexpr (std::is_void_v<T>)
            function();
        else
            result.emplace(function());
    });
    do co_await NextTurn();
    while (!job.IsCompleted());
    job.Complete();
    if constexpr (!std::is_void_v<T>) co_return std::move(*result);
}

}
