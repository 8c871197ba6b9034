#pragma once

#include "framework/assets/loaders/IAssetBundleLoader.h"

#include <set>

namespace Corvane::Engine {
class AsyncOperation;
}

namespace Corvane::Framework {

/// Opens the bundle files of the content folder. One that cannot be opened fails its request and is forgotten, so the
/// next load tries again.
class DefaultAssetBundleLoader : public Object, public IAssetBundleLoader {
public:
    /// Real seconds between the progress updates of an opening.
    static constexpr float PROGRESS_UPDATE_INTERVAL = 0.25f;

    const BundleRequests& ExistingAssetBundleRequests() const override { return publiclyExistingRequests; }
    BundleRequest LoadAssetBundle(const std::string& name, SyncMode syncMode) override;
    bool UnloadAssetBundle(const std::string& name) override;

private:
    BundleRequest LoadAssetBundleSync(const std::string& name);
    Steps LoadAssetBundleAsyncEnumerator(std::string name, BundleRequest request);
    static Steps MonitorProgress(std::shared_ptr<AsyncOperation> opening, BundleRequest request);
    BundleRequest Remember(const std::string& name, BundleRequest request);

    BundleRequests existingRequests;
    /// Those of them that are not cancelled.
    BundleRequests publiclyExistingRequests;
    /// Openings in flight whose bundles are to be closed on arrival.
    std::set<std::string> cancelledRequests;
};

}
