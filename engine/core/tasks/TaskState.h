#pragma once

#include "engine/core/Error.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Corvane::Engine {

enum class TaskStatus { Running, Succeeded, Faulted, Cancelled };

/// Thrown by awaiting a cancelled task. A task that lets it escape ends as cancelled.
struct CancelledError : Error {
    CancelledError() : Error("The operation was cancelled") {}
};

/// The text of a caught exception; empty for none.
std::string MessageOf(const std::exception_ptr& error);

/// What the handles to one task or promise share.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    /// Logs an error that nobody looked at, so that a forgotten task cannot fail in silence.
    ~TaskStateBase();

    bool IsCompleted() const { return status != TaskStatus::Running; }
    TaskStatus Status();
    std::exception_ptr Exception();
    /// Throws the error, or `InvalidOperationError` while it still runs.
    void ThrowUnlessSucceeded();

    /// Ends it, with an error or without, and runs the continuations. Throws if it has ended before.
    void Complete(std::exception_ptr outcome);
    /// Runs `continuation` when it ends, or now if it has.
    void WhenCompleted(std::function<void()> continuation);

private:
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    bool errorWasSeen = false;
    std::vector<std::function<void()>> continuations;
};

/// `T`, or a stand-in for `void` that can be stored.
template <class T> using TaskValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T> struct TaskState : TaskStateBase {
    std::optional<TaskValue<T>> value;
};

}
