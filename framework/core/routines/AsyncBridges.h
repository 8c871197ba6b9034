#pragma once

#include "engine/core/tasks/Cancellation.h"
#include "engine/core/tasks/Promise.h"

namespace Corvane::Framework {

/// Runs the steps, the first one at once and across scene loads, and ends with them or with what they throw. Cancelling
/// stops them and cancels the task.
Task<> ToTask(Steps sequence, CancellationToken cancellationToken = {});

/// Lets a task `co_await` steps.
inline Task<> operator co_await(Steps sequence) {
    return ToTask(std::move(sequence));
}

/// Ends once the promise is resolved or rejected; the caller reads which.
template <class T> Steps WaitForResultEnumerator(const Promise<T>& promise) {
    return promise.AsSteps();
}

}
