#pragma once

#include "engine/core/Log.h"
#include "engine/core/tasks/Task.h"

namespace Corvane::Project {

/// Lets a routine wait for a task, and logs it if that fails.
///
///     auto code = Functions::GetRoomCode("europe");
///     co_yield code;
///     if (code.IsSuccess()) Host(code.Result());
template <class T = void> class WaitForTask : public Wait {
public:
    /// A wait for a task of a `Result` is kept and read after: yielded as a temporary, it does not compile.
    static constexpr bool HoldsAResult = IsResult<T>;

    explicit WaitForTask(Task<T> task) : task(std::move(task)) {}

    bool KeepWaiting() override {
        if (!task.IsCompleted()) return true;
        if (task.IsFaulted()) Log::Error("Task failed with exception: {}\n", ErrorMessage());
        if (task.IsCancelled()) Log::Error("Task cancelled\n");
        return false;
    }

    bool IsSuccess() const { return task.IsSuccess(); }
    std::exception_ptr Exception() const { return task.Exception(); }
    /// Empty when there is no error.
    std::string ErrorMessage() const { return MessageOf(Exception()); }
    /// Throws the task's error if it failed.
    const TaskValue<T>& Result() const { return task.Result(); }
    /// For a task of a `Result`: its value, or a failure with the message of a task that threw.
    T ResultOrFailure() const { return IsSuccess() ? Result() : T(ResultError(ErrorMessage())); }

private:
    Task<T> task;
};

template <class T> WaitForTask<T> WaitForCompleted(Task<T> task) {
    return WaitForTask<T>(std::move(task));
}

}
