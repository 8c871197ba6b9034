/*
 * Checks tasks, promises, cancellation, worker jobs and lanes. Continuations that wait for a turn,
 * and results coming from workers, arrive only when the main thread runs the Continuations phase,
 * which Drain does once; a promise resolved on the main thread resumes its waiters at once. Tests
 * call Drain by hand, so they decide when time moves on. The fixture resets the app statics after
 * each of its tests, since the loop is shared.
 */
#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/tasks/HandOver.h"
#include "engine/core/tasks/Jobs.h"
#include "engine/core/tasks/Promise.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <numeric>
#include <optional>
#include <set>
#include <thread>

namespace Corvane::Engine {
namespace {

struct Tasks : testing::Test {
    ~Tasks() override { ResetAppStatics(); }
    static void Drain() { FrameLoop::Run(Phase::Continuations); }
};

struct Oven : Object {
    // steps counts how far the body got: 1 before the dough is awaited, 2 once it has arrived. The
    // coroutine keeps its own copy of the pointer, so the use count also shows whether its frame
    // still exists.
    Task<int> Bake(Task<int> dough, std::shared_ptr<int> steps) {
        ++*steps;
        const int weight = co_await dough;
        ++*steps;
        co_await NextTurn();
        co_await NextTurn();
        co_return weight * 2;
    }
};

TEST_F(Tasks, StartAtOnceAndTakeOneDrainPerTurn) {
    Oven oven;
    const Promise<int> dough;
    const auto steps = std::make_shared<int>();
    const Task<int> cake = oven.Bake(dough, steps);
    EXPECT_EQ(*steps, 1);
    dough.Resolve(21);
    // Resolve itself has run the coroutine up to its first NextTurn, without a drain.
    EXPECT_EQ(*steps, 2);
    Drain();
    // The body awaits two turns in a row and a drain grants only one of them.
    EXPECT_FALSE(cake.IsCompleted());
    Drain();
    EXPECT_EQ(cake.Result(), 42);
    EXPECT_EQ(steps.use_count(), 1) << "the coroutine was freed";
}

TEST_F(Tasks, AreCancelledInsteadOfResumedOnceTheirOwnerIsGone) {
    // The owner dies while the task waits. The task must end both when the dough arrives later and
    // when it never does, or whoever awaits the cake would wait for ever.
    for (const bool doughArrives : {true, false}) {
        auto oven = std::make_unique<Oven>();
        const Promise<int> dough;
        const auto steps = std::make_shared<int>();
        const Task<int> cake = oven->Bake(dough, steps);
        oven.reset();
        doughArrives ? dough.Resolve(1) : Drain();
        EXPECT_TRUE(cake.IsCancelled());
        // Still 1: the body was not entered again, so it cannot touch the destroyed oven.
        EXPECT_EQ(*steps, 1);
    }
}

TEST_F(Tasks, PassErrorsOnAndLogThoseNobodySaw) {
    std::vector<std::string> lines;
    const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); },
                               LogListener::Console::Silence);
    Oven oven;
    const auto bakeBadDough = [&] { return oven.Bake(Promise<int>::Rejected(Error("sour")), std::make_shared<int>()); };
    // Asking for the exception counts as seeing it, so nothing is logged when this task is let go.
    EXPECT_EQ(MessageOf(bakeBadDough().Exception()), "sour");
    EXPECT_TRUE(lines.empty());
    Ignore(bakeBadDough(), "what this checks: that a task let go does not fail in silence");
    EXPECT_EQ(lines, std::vector<std::string>{"A task failed unobserved: sour"});
}

// A call that would not compile makes the concept false instead of stopping the build, which lets
// the test assert that something is refused. That works only for types that are template
// parameters.
template <class T>
concept YieldedInSteps = requires(T& value) { value.AsSteps(); };
template <class W>
concept YieldedAsATemporary = requires(Steps::Promise& promise, W wait) { promise.yield_value(std::move(wait)); };

/// A wait that holds what it waited for, as a wait for a task of a result does.
struct HeldAnswer : Wait {
    static constexpr bool HoldsAResult = true;
    // Never run here: the test only asks the compiler whether such a wait could be yielded.
    bool KeepWaiting() override { return false; }
};

TEST_F(Tasks, StepsWaitForATaskOfAResultOnlyBySayingWhatBecomesOfAFailure) {
    // A task of a result yielded as it is, or a wait that holds one yielded as a temporary, would drop the result.
    static_assert(YieldedInSteps<Task<int>> && YieldedInSteps<Task<>>);
    static_assert(!YieldedInSteps<Task<Result<>>> && !YieldedInSteps<Task<Result<int>>>);
    static_assert(YieldedAsATemporary<WaitUntil<bool (*)()>> && !YieldedAsATemporary<HeldAnswer>);

    std::vector<std::string> lines;
    const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); },
                               LogListener::Console::Silence);
    struct Case {
        bool warns;
        // Without a value the promise is rejected with an error, as opposed to answering with a
        // failed result.
        std::optional<Result<>> answer;
        std::vector<std::string> logged;
    };
    // Ignoring drops a failed result in silence, but an exception is still logged as unobserved;
    // warning covers both under the given name.
    const std::vector<Case> cases = {
        {true, Result<>(ResultError("the room is full")), {"Joining failed: the room is full"}},
        {true, Result<>(), {}},
        {true, std::nullopt, {"Joining failed: no answer"}},
        {false, Result<>(ResultError("the room is full")), {}},
        {false, std::nullopt, {"A task failed unobserved: no answer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.warns ? "warned" : "ignored") << ", answered " << c.answer.has_value());
        // The inner block lets the promise and the steps go before the lines are compared, since
        // an unobserved error may be logged only when its task is released.
        lines.clear();
        {
            const Promise<Result<>> answer;
            Steps steps = c.warns ? WarnIfFailed(answer, "Joining") : Ignoring(answer, "a test");
            // Runs the steps to their first yield, which hands out the wait that is polled below.
            ASSERT_TRUE(steps.MoveNext());
            EXPECT_TRUE(steps.Current().wait->KeepWaiting()) << "it waits for the task";
            c.answer ? answer.Resolve(*c.answer) : answer.Reject(Error("no answer"));
            EXPECT_FALSE(steps.Current().wait->KeepWaiting());
            // The answer is in, so the steps run to their end, where a warning would be written.
            EXPECT_FALSE(steps.MoveNext());
        }
        EXPECT_EQ(lines, c.logged);
    }
}

TEST_F(Tasks, PromiseChainsRunTheMatchingHandlers) {
    for (const bool resolves : {true, false}) {
        std::string heard;
        const Promise<int> promise;
        // Then is passed over on an error and Catch on a value, while Finally runs either way.
        const Promise<int> chained = promise.Then({Unowned, [&](int value) { heard += std::to_string(value); }})
                                         .Catch({Unowned, [&](std::exception_ptr error) { heard += MessageOf(error); }})
                                         .Finally({Unowned, [&] { heard += "!"; }});
        EXPECT_EQ(chained.CurrentState(), PromiseState::Pending);
        resolves ? promise.Resolve(7) : promise.Reject(Error("no"));
        EXPECT_EQ(heard, resolves ? "7!" : "no!");
        // Catch hears the error but does not mend the chain: what follows it is rejected too.
        EXPECT_EQ(chained.CurrentState(), resolves ? PromiseState::Resolved : PromiseState::Rejected);
        // A promise settles once, whether it was resolved or rejected.
        EXPECT_THROW(promise.Resolve(8), InvalidOperationError);
    }
}

TEST_F(Tasks, CancellationFlowsDownLinksOnlyAndReachesLateCallbacks) {
    const CancellationSource parent;
    const auto child = CancellationSource::Linked(parent.Token());
    // A second child is cancelled to show that its cancellation does not climb to the parent.
    CancellationSource::Linked(parent.Token()).Cancel();
    EXPECT_FALSE(parent.IsCancellationRequested());

    int calls = 0;
    child.Token().Register({Unowned, [&] { ++calls; }});
    parent.Cancel();
    // Cancelling again does nothing, so the first callback has run once.
    parent.Cancel();
    // Registered after the cancellation, this one runs at once and makes the count 2.
    child.Token().Register({Unowned, [&] { ++calls; }});
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(CancellationSource::Linked(parent.Token()).IsCancellationRequested());
}

TEST_F(Tasks, WorkersDeliverResultsAndErrorsInADrain) {
    const Task<int> sum = RunOnWorker([] {
        std::vector<int> numbers(1000);
        // Each index writes only its own element, so the parts need no lock.
        ParallelFor(1000, [&](int index) { numbers[index] = index; });
        return std::reduce(numbers.begin(), numbers.end());
    });
    const Task<> all = WhenAll(std::vector{sum, RunOnWorker([]() -> int { throw Error("burnt"); })});
    // However fast the worker is, its result is handed over in a drain, and none has run yet.
    EXPECT_FALSE(sum.IsCompleted());
    while (!all.IsCompleted()) Drain();
    // 0 to 999 add up to 999 × 1000 / 2. The sum is readable because WhenAll completes only after
    // both tasks, even though one failed.
    EXPECT_EQ(sum.Result(), 499500);
    EXPECT_EQ(MessageOf(all.Exception()), "burnt");
}

#ifdef CREMIO_THREAD_SANITIZER
// A race between two parts of a loop's body, which the thread sanitizer must report through the hand-overs that the
// loops mark and the task library's own reports that are listed as none. Left out of the shards, it runs on its own, as
// the entry engine-loop-race-is-reported, which passes when the report comes.
TEST(DISABLED_RaceInALoop, IsReported) {
    std::atomic<int> arrived = 0;
    // Left a plain int on purpose: an atomic would leave no race to report.
    int shared = 0;
    ParallelFor(
        2,
        [&](int) {
            // Both parts are under way on two threads before either counts.
            ++arrived;
            // The time limit ends the wait if both parts are run by one thread, one after the
            // other.
            for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                 arrived < 2 && std::chrono::steady_clock::now() < until;)
                std::this_thread::yield();
            ++shared;
        },
        1);
    EXPECT_EQ(arrived, 2);
    // Two unsynchronised increments can lose one, so 1 is as valid as 2.
    EXPECT_GE(shared, 1);
}
#endif

TEST_F(Tasks, ALaneRunsItsJobsOneAtATimeInOrderOnOneThreadAndEndsThemAll) {
    std::vector<int> order;
    std::atomic<int> running = 0, mostRunning = 0;
    std::set<std::thread::id> threads;
    std::vector<Job> jobs;
    {
        JobLane lane;
        for (int i = 0; i < 20; ++i) {
            jobs.emplace_back(
                [&, i] {
                    // Counts itself in and keeps the highest number seen together, so any overlap
                    // would leave more than 1.
                    mostRunning = std::max(mostRunning.load(), ++running);
                    // The short sleep gives a wrongly parallel job time to overlap.
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    // Neither order nor threads has a lock; they rely on the lane running one job
                    // at a time.
                    order.push_back(i);
                    threads.insert(std::this_thread::get_id());
                    --running;
                    // Thrown after the job has recorded itself, so the order stays whole and the
                    // later jobs show that the lane carries on.
                    if (i == 3) throw Error("burnt");
                },
                lane);
        }
        // Waiting for the last job is enough, because the lane keeps the order.
        jobs.back().Complete();
        EXPECT_EQ(order.size(), 20u) << "the last is done once all before it are";
        // Those given as the lane ends are run before it goes.
        for (int i = 20; i < 30; ++i) jobs.emplace_back([&, i] { order.push_back(i); }, lane);
    }
    std::vector<int> expected(30);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(mostRunning, 1);
    EXPECT_EQ(threads.size(), 1u);
    // The jobs do not run on the waiting thread, not even while it blocks in Complete.
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    // The error is kept in the job, which outlives the lane, and is thrown where the job is
    // completed.
    EXPECT_THROW(jobs[3].Complete(), Error) << "what a job throws comes out of it";
}

}
}
