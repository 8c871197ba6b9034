#pragma once

#include "engine/core/Object.h"
#include "engine/core/tasks/TaskState.h"

#include <coroutine>
#include <memory>

namespace Corvane::Engine {

/// The coroutine behind a task. The application keeps it until it ends, so that nobody has to hold the task.
class TaskFrame : public std::enable_shared_from_this<TaskFrame> {
public:
    static TaskFrame& Start(std::coroutine_handle<> handle, WeakToken owner, std::shared_ptr<TaskStateBase> state);

    /// Marks it as waiting, and gives the call that continues it if it and its owner still exist by then.
    std::function<void()> Suspend();
    /// Frees the coroutine, then completes its task.
    void End(std::exception_ptr error);

private:
    friend class TaskFrames;

    void Resume();

    std::coroutine_handle<> handle;
    WeakToken owner;
    std::shared_ptr<TaskStateBase> state;
    bool isSuspended = false;
};

}
