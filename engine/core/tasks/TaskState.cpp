/*
 * Settles a task's shared state once and passes the outcome on. Completion derives a status from
 * the exception, stores both, then runs the waiting continuations in the order they were added.
 * Reading the outcome afterwards marks an error as seen, which the destructor checks.
 */
#include "engine/core/tasks/TaskState.h"

#include "engine/core/Log.h"

#include <utility>

namespace Corvane::Engine {
namespace {

TaskStatus StatusOf(const std::exception_ptr& error) {
    if (!error) return TaskStatus::Succeeded;
    try {
        std::rethrow_exception(error);
    } catch (const CancelledError&) {
        return TaskStatus::Cancelled;
    } catch (...) {
        return TaskStatus::Faulted;
    }
}

}

std::string MessageOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "Unknown error";
    }
}

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !errorWasSeen) Log::Error("A task failed unobserved: {}", MessageOf(error));
}

TaskStatus TaskStateBase::Status() {
    // Asking while it still runs does not count as looking, so a later failure is still logged.
    errorWasSeen = IsCompleted();
    return status;
}

std::exception_ptr TaskStateBase::Exception() {
    errorWasSeen = IsCompleted();
    return error;
}

void TaskStateBase::ThrowUnlessSucceeded() {
    if (!IsCompleted()) throw InvalidOperationError("The task has not completed");
    // Goes through `Exception()` so that the rethrown error counts as seen.
    if (error) std::rethrow_exception(Exception());
}

void TaskStateBase::Complete(std::exception_ptr outcome) {
    if (IsCompleted()) throw InvalidOperationError("The task has already completed");
    // Stored before the continuations run, so they find the final outcome.
    status = StatusOf(outcome);
    error = std::move(outcome);
    for (const auto& continuation : std::exchange(continuations, {})) Log::Guarded("a continuation", continuation);
}

void TaskStateBase::WhenCompleted(std::function<void()> continuation) {
    if (IsCompleted()) return continuation();
    continuations.push_back(std::move(continuation));
}

}
