/*
 * Handles the side of a request that does not depend on its value type: progress, failure, waiting
 * and completion. Handles share one state, which Complete changes before it runs the continuations
 * in the same call.
 */
#include "framework/assets/Request.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Corvane::Framework {
namespace {

// Taken by value, so the waiting steps hold the shared state themselves.
Steps WaitUntilComplete(RequestBase request) {
    while (request.IsWaiting()) co_yield NextFrame;
}

}

std::string RequestBase::ToString() const {
    return IsWaiting() ? "Waiting" : IsResolved() ? "Resolved" : "Failed";
}

void RequestBase::SetProgress(float progress) const {
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (Approximately(progress, shared->progress)) return;
    shared->progress = progress;
    // The copied pointer keeps the state alive while listeners run, as one may drop the last
    // handle.
    std::shared_ptr(shared)->onProgress.Dispatch(progress);
}

void RequestBase::Fail() const {
    if (!IsWaiting()) return Log::Error("Request cannot fail when it has already resolved or failed");
    Complete(State::Failed);
}

void RequestBase::MonitorProgress(Action<float> action) const {
    if (IsResolved()) action(1);
    // Reports changes from here on, not the progress already made; a failed request reports
    // nothing.
    if (IsWaiting()) OnProgress().Subscribe(std::move(action));
}

Steps RequestBase::WaitFor() const {
    return WaitUntilComplete(*this);
}

Request<> RequestBase::WaitFor(Action<> action) const {
    if (!IsWaiting()) {
        // Made before `action` runs, which may drop the handle this was called on.
        const auto answer = IsResolved() ? Request<>::Resolved() : Request<>::Failed();
        action();
        return answer;
    }
    const auto answer = Request<>::Waiting();
    OnComplete().Subscribe({Unowned, [action, answer] {
                                action();
                                answer.Resolve();
                            }});
    return answer;
}

void RequestBase::Complete(State state) const {
    // A continuation may drop the handle this was called on.
    const std::shared_ptr<Shared> kept = shared;
    kept->state = state;
    kept->onComplete.Dispatch();
}

}
