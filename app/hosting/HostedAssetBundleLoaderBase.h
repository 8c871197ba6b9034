#pragma once

#include "app/hosting/HostedAssetBundle.h"

namespace Corvane::Project {

/// A loader whose bundles are fetched. It cannot load synchronously: such a request is answered still waiting.
class HostedAssetBundleLoaderBase : public Object, public IAssetBundleLoader {
public:
    const BundleRequests& ExistingAssetBundleRequests() const override { return publicAssetBundleRequests; }
    BundleRequest LoadAssetBundle(const std::string& name, SyncMode syncMode) override;
    bool UnloadAssetBundle(const std::string& name) override;
    bool IsLoaded(const std::string& name) const override;

protected:
    virtual std::shared_ptr<IHostedAssetBundle> CreateHostedAssetBundle(const std::string& assetBundleName,
                                                                        BundleRequest request) = 0;
    /// Called for every load of a bundle, new or not.
    virtual void StartLoading(const std::shared_ptr<IHostedAssetBundle>& bundle) { bundle->Load(); }
    virtual void OnHostedAssetBundleStateChanged(Ref<IHostedAssetBundle> bundle, HostedAssetBundleState state);

    std::map<std::string, std::shared_ptr<IHostedAssetBundle>> hostedAssetBundles;

private:
    BundleRequests publicAssetBundleRequests;
};

}
