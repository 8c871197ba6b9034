#pragma once

#include "app/hosting/HostedAssetBundleLoaderBase.h"
#include "app/hosting/PadAssetBundles.h"

#include <deque>

namespace Corvane::Project {

/// Fetches bundles from the store's asset packs, one at a time and in the order they were asked for.
class PadAssetBundleLoader : public HostedAssetBundleLoaderBase, public IPadObjectProvider {
public:
    BundleRequest LoadAssetBundle(const std::string& name, SyncMode syncMode) override;
    /// A bundle that is still queued is forgotten, and its request fails.
    bool UnloadAssetBundle(const std::string& name) override;

    Ref<PadAssetPack> GetOrCreatePadAssetPack(const std::string& assetPackName) override;
    Ref<Services::AssetPackRequest> GetOrCreatePlayAssetBundleRequest(const std::string& assetBundleName) override;

private:
    std::shared_ptr<IHostedAssetBundle> CreateHostedAssetBundle(const std::string& assetBundleName,
                                                                BundleRequest request) override;
    void StartLoading(const std::shared_ptr<IHostedAssetBundle>& bundle) override;
    void OnHostedAssetBundleStateChanged(Ref<IHostedAssetBundle> bundle, HostedAssetBundleState state) override;
    void LoadNextPadAssetBundle();

    std::map<std::string, PadAssetPack> padAssetPacks;
    std::map<std::string, std::shared_ptr<Services::AssetPackRequest>> playAssetBundleRequests;
    std::deque<Ref<IHostedAssetBundle>> padAssetBundleQueue;
    Ref<IHostedAssetBundle> padAssetBundleBeingLoaded;
};

}
