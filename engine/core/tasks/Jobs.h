#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/tasks/MainThread.h"

namespace Corvane::Engine {

// Work given to other threads must not touch scene objects, `Ref`s, delegates or anything of the application's.

/// Calls `body` for every index below `count`, on all cores, in batches of about `batchSize`, and returns when all are
/// done. Callable from any thread. What `body` throws comes out here.
void ParallelFor(int count, FunctionRef<void(int)> body, int batchSize = 64);

class JobLane;

/// Work running on a worker thread. Dropping or replacing the job waits for it.
class Job {
public:
    /// A job that is done.
    Job();
    explicit Job(std::function<void()> work);
    /// Work for `lane`, which runs it after the work given to it before.
    Job(std::function<void()> work, JobLane& lane);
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

/// A thread of its own, which runs its jobs one at a time in the order they were given. Each worker keeps the memory
/// that its work once freed, for the next, so a series of jobs that each need much of it for a while, as a mesh's
/// coarser copies do, is given a lane: it then holds what the largest of them needed, once, and not on every core.
class JobLane {
public:
    JobLane();
    JobLane(const JobLane&) = delete;
    /// Runs the jobs still waiting, then ends its thread.
    ~JobLane();

private:
    friend Job;
    struct Thread;
    std::unique_ptr<Thread> thread;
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
