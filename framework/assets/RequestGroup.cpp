/*
 * Makes one request stand for many: it resolves when they have all resolved, fails with the first
 * failure, and shows their mean progress. FollowRequests hangs continuations on the children, and
 * these report to a shared Tally that drives the group.
 */
#include "framework/assets/RequestGroup.h"

#include "framework/core/routines/Routine.h"

#include <numeric>

namespace Corvane::Framework {
namespace {

/// Kept alive by the continuations on the children, which it does not hold in turn.
struct Tally : Object {
    Tally(Request<> group, size_t count, float interval)
        : group(std::move(group)), progress(count), unresolvedChildCount(count), interval(interval) {}

    void OnChildProgress(size_t index, float value) {
        progress[index] = value;
        // With a positive interval the value is just stored here, and the mean is taken
        // periodically.
        if (interval <= 0) UpdateProgress();
    }

    void OnChildComplete(const Request<>& child) {
        // After a failure, children that finish later are ignored.
        if (!group.IsWaiting()) return;
        if (child.IsFailed()) return group.Fail();
        if (--unresolvedChildCount == 0) Finish();
    }

    void Finish() {
        // Set first, so the group reads 1 by the time its continuations run.
        group.SetProgress(1);
        group.Resolve();
    }

    void UpdateProgress() {
        // Children at 1, 0.5 and 0 give 0.5.
        if (group.IsWaiting()) group.SetProgress(std::reduce(progress.begin(), progress.end()) / progress.size());
    }

    Steps UpdatePeriodically() {
        while (group.IsWaiting()) {
            UpdateProgress();
            co_yield WaitForRealSeconds(interval);
        }
    }

    Request<> group;
    std::vector<float> progress;
    size_t unresolvedChildCount;
    float interval;
};

}

void FollowRequests(const Request<>& group, const std::vector<Request<>>& requests, float optimizedUpdateInterval) {
    const auto tally = std::make_shared<Tally>(group, requests.size(), optimizedUpdateInterval);
    // Must come before UpdateProgress, which would divide by a size of zero.
    if (requests.empty()) return tally->Finish();

    for (size_t index = 0; index < requests.size(); ++index) {
        // MonitorProgress does not report what a waiting child has already reached, so it is read
        // here.
        tally->progress[index] = requests[index].Progress();
        requests[index].MonitorProgress(
            {Unowned, [tally, index](float value) { tally->OnChildProgress(index, value); }});
        requests[index].WhenComplete({Unowned, [tally](const Request<>& child) { tally->OnChildComplete(child); }});
    }
    tally->UpdateProgress();
    if (optimizedUpdateInterval > 0) Routine::Start(tally->UpdatePeriodically());
}

}
