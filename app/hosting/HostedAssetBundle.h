#pragma once

#include "framework/assets/loaders/IAssetBundleLoader.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Project {

enum class HostedAssetBundleState { NotLoaded, Loading, LoadingFailed, Loaded, UnloadPending, Unloaded };

std::string_view NameOf(HostedAssetBundleState state);

/// A bundle that has to be fetched before it can be opened. One that has failed or was unloaded is not used again.
class IHostedAssetBundle {
public:
    virtual ~IHostedAssetBundle() = default;

    virtual SafeEvent<Ref<IHostedAssetBundle>, HostedAssetBundleState>& StateChangedEvent() = 0;
    virtual const std::string& Name() const = 0;
    virtual const BundleRequest& Request() const = 0;
    virtual HostedAssetBundleState State() const = 0;

    /// Starts loading, or calls a pending unload off.
    virtual void Load() = 0;
    /// False unless it is loading or loaded. While it loads, the unload waits for the attempt to end.
    virtual bool Unload() = 0;
};

/// The attempts, the pauses between them and the unloading. A subclass supplies one attempt.
class HostedAssetBundleBase : public Object,
                              public IHostedAssetBundle,
                              public std::enable_shared_from_this<HostedAssetBundleBase> {
public:
    HostedAssetBundleBase(std::string name, BundleRequest request)
        : name(std::move(name)), request(std::move(request)) {}

    SafeEvent<Ref<IHostedAssetBundle>, HostedAssetBundleState>& StateChangedEvent() override {
        return stateChangedEvent;
    }
    const std::string& Name() const override { return name; }
    const BundleRequest& Request() const override { return request; }
    HostedAssetBundleState State() const override { return state; }

    void Load() override;
    bool Unload() override;

protected:
    /// Real seconds.
    virtual float RetryDelay() const { return 1; }
    virtual int MaxAttemptCount() const { return 3; }
    /// One attempt. It must end with `Deliver`, `RetryOrFail` or `Fail`.
    virtual Steps LoadEnumerator() = 0;
    /// Drops whatever the present attempt holds of the hosting service.
    virtual void CleanUpPlatformSpecificObjects() = 0;

    /// Resolves the request and logs `successMessage`, or closes the bundle if an unload is pending.
    void Deliver(Ref<AssetBundle> bundle, std::string_view successMessage);
    void RetryOrFail(const std::string& message, bool reportIssueOnFailure);
    void Fail(const std::string& message, bool reportIssue);

private:
    Steps DelayLoadAttemptEnumerator();
    void CompletePendingUnload();
    void SetState(HostedAssetBundleState newState);

    SafeEvent<Ref<IHostedAssetBundle>, HostedAssetBundleState> stateChangedEvent;
    std::string name;
    BundleRequest request;
    int attemptCount = 0;
    Routine loadRoutine;
    HostedAssetBundleState state = HostedAssetBundleState::NotLoaded;
};

}
