#pragma once

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/core/Steps.h"
#include "engine/core/tasks/TaskFrame.h"

namespace Corvane::Engine {

/// A handle to work that ends later with a value, an error or a cancellation. Main thread only; copies share the work.
///
///     Task<int> Oven::Preheat() { co_await Delay(2); co_return 180; }
///
/// Such a coroutine starts at once and runs on whether or not its task is kept. Whoever awaits it continues the moment
/// it ends. A member coroutine is never resumed after its object has gone: its task ends as cancelled. A task is kept,
/// awaited or let go with `Ignore` and a reason; one let go still logs an error that nobody looked at.
template <class T = void> class [[nodiscard]] Task {
public:
    /// No task; only `operator bool` may be used.
    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> state) : state(std::move(state)) {}

    static Task FromResult(TaskValue<T> value = {}) {
        Task task(std::make_shared<TaskState<T>>());
        task.state->value = std::move(value);
        task.state->Complete(nullptr);
        return task;
    }

    explicit operator bool() const { return bool(state); }

    TaskStatus Status() const { return State().Status(); }
    bool IsCompleted() const { return State().IsCompleted(); }
    bool IsSuccess() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }
    /// Null unless it faulted or was cancelled; see `MessageOf`.
    std::exception_ptr Exception() const { return State().Exception(); }
    /// Throws the task's error if it has one.
    TaskValue<T>& Result() const {
        State().ThrowUnlessSucceeded();
        return *state->value;
    }

    /// `co_yield task` in `Steps` waits until it has ended, however it ends. A task of a `Result` is not yielded so,
    /// which would drop its result: yield `WarnIfFailed(task, what)` or `Ignoring(task, why)`, or keep the task and
    /// read it after.
    Steps AsSteps() const
        requires(!IsResult<T>)
    {
        return WaitUntilCompleted(*this);
    }

    bool await_ready() const { return IsCompleted(); }
    template <class Awaiter> void await_suspend(std::coroutine_handle<Awaiter> awaiter) const {
        state->WhenCompleted(awaiter.promise().Suspend());
    }
    T await_resume() const {
        if constexpr (std::is_copy_constructible_v<TaskValue<T>>)
            return static_cast<T>(Result());
        else
            return std::move(Result());
    }

protected:
    TaskState<T>& State() const {
        if (!state) throw InvalidOperationError("An empty task was used");
        return *state;
    }

private:
    static Steps WaitUntilCompleted(Task task) {
        co_yield WaitUntil([&task] { return task.IsCompleted(); });
    }

    std::shared_ptr<TaskState<T>> state;
};

/// Waits in `Steps` for a task of a `Result`, and tells a failure as a warning about `what`, and an error that it threw
/// as an error.
///
///     co_yield WarnIfFailed(network->LeaveLobbyAsync(), "Leaving the room");
template <class T> Steps WarnIfFailed(Task<Result<T>> task, std::string what) {
    co_yield WaitUntil([&task] { return task.IsCompleted(); });
    if (task.IsFaulted())
        Log::Error("{} failed: {}", what, MessageOf(task.Exception()));
    else if (task.IsSuccess())
        task.Result().WarnIfFailed(what);
}

/// Waits in `Steps` for a task and lets its result go, for the reason written at the call. A task that throws is still
/// logged as one that nobody looked at.
///
///     co_yield Ignoring(network->DisconnectAsync(), "the game leaves the room whatever the service answers");
template <class T> Steps Ignoring(Task<T> task, std::string_view why) {
    co_yield WaitUntil([&task] { return task.IsCompleted(); });
}

/// The compiler's side of a `Task` coroutine.
template <class T> class TaskCoroutine;

template <class T> class TaskCoroutineBase {
public:
    TaskCoroutineBase() = default;
    template <class First, class... Rest> explicit TaskCoroutineBase(First& first, Rest&...) {
        if constexpr (std::is_base_of_v<Object, First>) owner = WeakToken(first);
    }

    Task<T> get_return_object() {
        const auto handle =
            std::coroutine_handle<TaskCoroutine<T>>::from_promise(static_cast<TaskCoroutine<T>&>(*this));
        frame = &TaskFrame::Start(handle, std::move(owner), state);
        return Task<T>(state);
    }

    struct Ending : std::suspend_always {
        void await_suspend(std::coroutine_handle<TaskCoroutine<T>> handle) const noexcept {
            handle.promise().frame->End(std::move(handle.promise().error));
        }
    };

    std::suspend_never initial_suspend() { return {}; }
    Ending final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    /// For awaitables: the call that continues this coroutine.
    std::function<void()> Suspend() { return frame->Suspend(); }

protected:
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

private:
    WeakToken owner;
    /// Owns this coroutine, and so outlives it.
    TaskFrame* frame = nullptr;
    std::exception_ptr error;
};

template <class T> class TaskCoroutine : public TaskCoroutineBase<T> {
public:
    using TaskCoroutineBase<T>::TaskCoroutineBase;
    void return_value(T value) { this->state->value.emplace(std::move(value)); }
};

template <> class TaskCoroutine<void> : public TaskCoroutineBase<void> {
public:
    using TaskCoroutineBase::TaskCoroutineBase;
    void return_void() { state->value.emplace(); }
};

}

template <class T, class... Parameters> struct std::coroutine_traits<Corvane::Engine::Task<T>, Parameters...> {
    static_assert(Corvane::Engine::SafeCoroutineParameters<Parameters...>,
                  "A coroutine takes its parameters by value, is a member only of an Object, and is never a lambda "
                  "with captures");
    using promise_type = Corvane::Engine::TaskCoroutine<T>;
};

namespace Corvane::Engine {

/// Ends when all of them have, with the first error in the list if there is one.
template <class T> Task<> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr firstError;
    for (const Task<T>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

}
