#pragma once

#include "framework/assets/loaders/IAssetBundleLoader.h"

#include <set>

namespace Corvane::Engine {
class AssetBundleManifest;
}

namespace Corvane::Framework {

/// The asset database's bundles: opens each with its dependencies, and closes it when it has neither users nor retains.
/// A user is the GUID of something loaded from the bundle, or the name of a bundle that depends on it.
class BundleTracker : public Object {
public:
    BundleTracker();

    IAssetBundleLoader& Loader() const { return *loader; }
    void SetLoader(std::shared_ptr<IAssetBundleLoader> newLoader) { loader = std::move(newLoader); }
    const BundleRequests& LoadedBundles() const { return loader->ExistingAssetBundleRequests(); }

    /// Fails if the manifest, the bundle or a dependency does; the next call then tries again.
    BundleRequest LoadAssetBundle(const std::string& assetBundleName, SyncMode syncMode);
    /// Whatever its own users; its dependencies follow if nothing else needs them.
    void UnloadBundle(const std::string& assetBundleName);
    void UnLoadBundlesWithTag(const std::string& tag);

    void AddBundleUser(const std::string& bundle, const std::string& user) { bundleToUsers[bundle].insert(user); }
    /// True when the bundle may now be unloaded.
    bool RemoveBundleUser(const std::string& bundle, const std::string& user);

    /// Opens every bundle and retains each once.
    Request<> LoadAllBundlesAsync();
    /// Opens every bundle without retaining it.
    void LoadAllBundles();
    void ReleaseAllBundles();

private:
    using ManifestRequest = Request<Ref<AssetBundleManifest>>;

    ManifestRequest LoadManifest(SyncMode syncMode);
    std::optional<BundleRequest> FindReusableRequest(const std::string& name, SyncMode syncMode) const;
    BundleRequest LoadAssetBundleWithDependencies(const std::string& name, SyncMode syncMode);
    BundleRequest LoadAssetBundleFromFile(const std::string& name, SyncMode syncMode);

    std::shared_ptr<IAssetBundleLoader> loader;
    ManifestRequest manifestRequest = ManifestRequest::Failed();
    Ref<AssetBundleManifest> manifest;
    /// Each stands for a bundle together with its dependencies.
    BundleRequests existingAssetBundleRequests;
    std::map<std::string, std::set<std::string>> bundleToUsers;
    std::map<std::string, int> bundleToRetainCount;
    /// The chain whose dependencies are being resolved right now, outermost first.
    std::vector<std::string> loadingBundles;
};

}
