/*
 * Takes one bundle from its request to its end. `Load` starts a routine that runs the subclass's
 * attempt, which reports back through `Deliver`, `RetryOrFail` or `Fail`. Listeners told of a
 * state change may let go of the bundle, so methods that go on afterwards hold a shared pointer to
 * it.
 */
#include "app/hosting/HostedAssetBundle.h"

#include "app/reports/IssueReporter.h"
#include "engine/assets/AssetBundle.h"

namespace Corvane::Project {

using enum HostedAssetBundleState;

std::string_view NameOf(HostedAssetBundleState state) {
    constexpr std::string_view Names[] = {"NotLoaded", "Loading",       "LoadingFailed",
                                          "Loaded",    "UnloadPending", "Unloaded"};
    return Names[int(state)];
}

void HostedAssetBundleBase::Load() {
    // Calling an unload off only puts the state back; the running attempt carries on, and the next
    // line keeps a second one from starting.
    if (state == UnloadPending) SetState(Loading);
    if (state != NotLoaded) return;
    const auto kept = shared_from_this();
    ++attemptCount;
    SetState(Loading);
    loadRoutine = Routine::Start(LoadEnumerator());
}

bool HostedAssetBundleBase::Unload() {
    if (state == Loading) {
        SetState(UnloadPending);
        return true;
    }
    if (state != Loaded) return false;
    if (request.Value()) request.Value()->Close();
    CleanUpPlatformSpecificObjects();
    SetState(Unloaded);
    return true;
}

void HostedAssetBundleBase::Deliver(Ref<AssetBundle> bundle, std::string_view successMessage) {
    if (state == UnloadPending) {
        // The request never receives this bundle, so it has to be closed here.
        bundle->Close();
        return CompletePendingUnload();
    }
    const auto kept = shared_from_this();
    Log::Info(successMessage);
    request.SetProgress(1);
    // Listeners hear `Loaded` before the request resolves, and whoever waits for the request finds
    // the state already set.
    SetState(Loaded);
    request.Resolve(bundle);
}

void HostedAssetBundleBase::RetryOrFail(const std::string& message, bool reportIssueOnFailure) {
    // The count is 1 during the first attempt. With a limit of 3, the first two failures lead to a
    // retry and the third is final.
    if (attemptCount >= MaxAttemptCount()) return Fail(message, reportIssueOnFailure);
    Log::Error(message);
    CleanUpPlatformSpecificObjects();
    Log::Info("[Content Hosting] failed --> starting attempt {}, for asset bundle: {}.", ++attemptCount, name);
    Routine::StopAndStart(loadRoutine, DelayLoadAttemptEnumerator());
}

void HostedAssetBundleBase::Fail(const std::string& message, bool reportIssue) {
    // The loader lets go of a bundle as soon as it hears of its end.
    const auto kept = shared_from_this();
    CleanUpPlatformSpecificObjects();
    if (reportIssue) IssueReporter::ReportIssue("Assets Preload Failure", message, false);
    SetState(LoadingFailed);
    request.Fail();
}

Steps HostedAssetBundleBase::DelayLoadAttemptEnumerator() {
    co_yield WaitForRealSeconds(RetryDelay());
    // During the pause the state stays `Loading`, so an `Unload` made then is merely marked, and
    // is carried out here instead of a new attempt.
    if (state == UnloadPending) co_return CompletePendingUnload();
    co_yield LoadEnumerator();
}

void HostedAssetBundleBase::CompletePendingUnload() {
    const auto kept = shared_from_this();
    Log::Error("[Content Hosting] Unload called before fully loaded for bundle: {}", name);
    CleanUpPlatformSpecificObjects();
    SetState(Unloaded);
    request.Fail();
}

void HostedAssetBundleBase::SetState(HostedAssetBundleState newState) {
    const auto kept = shared_from_this();
    if (std::exchange(state, newState) != newState) stateChangedEvent.Dispatch(this, newState);
}

}
