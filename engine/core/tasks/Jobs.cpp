#include "engine/core/tasks/Jobs.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"
#include "engine/core/tasks/HandOver.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#include <thread>

namespace Corvane::Engine {

void ParallelFor(int count, FunctionRef<void(int)> body, int batchSize) {
    if (count <= 0) return;
    const int size = std::max(batchSize, 1);
    const HandedOver batch([&](int first) {
        for (int index = first, end = std::min(count - first, size) + first; index != end; ++index) body(index);
    });
    batch.Give();
    // Isolated, so that a caller waiting for its batches does not pick up somebody's long job meanwhile.
    tbb::this_task_arena::isolate([&] { tbb::parallel_for(0, count, size, batch); });
    batch.Collect();
}

struct Job::Work {
    ~Work() {
        if (done.valid()) done.wait();
    }

    /// What a worker calls. The task library keeps its own copy of it, which the worker reads before the hand-over
    /// is seen; what it points to was made before.
    struct Start {
        std::shared_ptr<std::packaged_task<void()>> task;
        const HandOver* handOver = nullptr;
        void operator()() const {
            handOver->Begin();
            (*task)();
        }
    };

    /// Keeps `work`, and returns what runs it, for a worker to call.
    Start Begin(std::function<void()> work) {
        function = std::move(work);
        Start start{std::make_shared<std::packaged_task<void()>>(std::ref(function)), &handOver};
        // The future orders the end of the work before whoever waits for it.
        done = start.task->get_future();
        handOver.Give();
        return start;
    }

    /// Kept here, so that what it captured is destroyed by the job's owner and not on the worker.
    std::function<void()> function;
    std::future<void> done;
    HandOver handOver;
};

Job::Job() = default;
Job::Job(Job&&) noexcept = default;
Job::~Job() = default;

Job::Job(std::function<void()> function) : work(std::make_unique<Work>()) {
    tbb::this_task_arena::enqueue(work->Begin(std::move(function)));
}

struct JobLane::Thread {
    std::mutex mutex;
    std::condition_variable woken;
    std::deque<std::function<void()>> waiting;
    bool isEnding = false;
    std::thread runner{[this] { Run(); }};

    void Add(std::function<void()> work) {
        {
            const std::scoped_lock lock(mutex);
            waiting.push_back(std::move(work));
        }
        woken.notify_one();
    }

    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            woken.wait(lock, [this] { return isEnding || !waiting.empty(); });
            if (waiting.empty()) return;
            const std::function<void()> work = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            work();
            lock.lock();
        }
    }

    ~Thread() {
        {
            const std::scoped_lock lock(mutex);
            isEnding = true;
        }
        woken.notify_one();
        runner.join();
    }
};

JobLane::JobLane() : thread(std::make_unique<Thread>()) {}
JobLane::~JobLane() = default;

Job::Job(std::function<void()> function, JobLane& lane) : work(std::make_unique<Work>()) {
    lane.thread->Add(work->Begin(std::move(function)));
}

Job& Job::operator=(Job other) noexcept {
    std::swap(work, other.work);
    return *this;
}

bool Job::IsCompleted() const {
    if (!work) return true;
    if (work->done.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return true;
    if (!Time::IsFixed()) return false;
    const FrameSection section("waiting for a job, as a fixed clock asks");
    work->done.wait();
    return true;
}

void Job::Complete() {
    if (const auto finishing = std::move(work)) finishing->done.get();
}

}
