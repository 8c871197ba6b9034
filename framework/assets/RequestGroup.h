#pragma once

#include "framework/assets/Request.h"

#include <vector>

namespace Corvane::Framework {

/// Makes `group` follow the requests; see `RequestGroup`.
void FollowRequests(const Request<>& group, const std::vector<Request<>>& requests, float optimizedUpdateInterval);

/// Resolves when all its requests have, which for none is at once, and fails with the first that fails. Its progress is
/// their mean, recomputed every `optimizedUpdateInterval` real seconds or, when that is 0 or less, at every change.
template <class T> class RequestGroup : public Request<> {
public:
    RequestGroup(const std::vector<Request<T>>& requests, float optimizedUpdateInterval) : Request(State::Waiting) {
        std::vector<Request<>> outcomes;
        for (const Request<T>& request : requests) outcomes.push_back(OutcomeOf(request));
        FollowRequests(*this, outcomes, optimizedUpdateInterval);
    }

private:
    static Request<> OutcomeOf(const Request<T>& request) {
        const auto outcome = Request<>::Waiting();
        outcome.SetProgress(request.Progress());
        request.MonitorProgress({Unowned, [outcome](float progress) { outcome.SetProgress(progress); }});
        request.WhenComplete(
            {Unowned, [outcome](const Request<T>& done) { done.IsResolved() ? outcome.Resolve() : outcome.Fail(); }});
        return outcome;
    }
};

/// Resolves with the main request's value once that and all its dependencies have resolved.
template <class T> class RequestDependenciesGroup : public Request<T> {
public:
    RequestDependenciesGroup(const Request<T>& mainRequest, std::vector<Request<T>> dependencyRequests,
                             float optimizedUpdateInterval)
        : Request<T>(RequestBase::State::Waiting) {
        const Request<T> whole = *this;
        const auto value = std::make_shared<T>();
        mainRequest.WaitFor({Unowned, [value](const T& arrived) { *value = arrived; }});

        dependencyRequests.push_back(mainRequest);
        const RequestGroup<T> group(dependencyRequests, optimizedUpdateInterval);
        group.WhenComplete({Unowned, [whole, value](const Request<>& done) {
                                done.IsResolved() ? whole.Resolve(*value) : whole.Fail();
                            }});
        group.MonitorProgress({Unowned, [whole](float progress) { whole.SetProgress(progress); }});
    }
};

}
