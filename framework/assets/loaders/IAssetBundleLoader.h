#pragma once

#include "framework/assets/Request.h"

#include <map>

namespace Corvane::Engine {
class AssetBundle;
}

namespace Corvane::Framework {

enum class SyncMode { Sync, Async };

using BundleRequest = Request<Ref<AssetBundle>>;
using BundleRequests = std::map<std::string, BundleRequest>;

/// Opens and closes bundles by name for the asset database. A bundle that is open or opening has one request.
class IAssetBundleLoader {
public:
    virtual ~IAssetBundleLoader() = default;

    /// The bundles that callers may see as loading or loaded.
    virtual const BundleRequests& ExistingAssetBundleRequests() const = 0;
    virtual BundleRequest LoadAssetBundle(const std::string& name, SyncMode syncMode) = 0;
    /// Closes it now, or as soon as it arrives. False when the loader does not have it.
    virtual bool UnloadAssetBundle(const std::string& name) = 0;

    bool IsLoadingOrLoaded(const std::string& name) const { return ExistingAssetBundleRequests().contains(name); }
    virtual bool IsLoaded(const std::string& name) const {
        const std::optional<BundleRequest> request = TryGetExistingRequest(name);
        return request && request->IsResolved();
    }
    std::optional<BundleRequest> TryGetExistingRequest(const std::string& name) const {
        const auto found = ExistingAssetBundleRequests().find(name);
        return found == ExistingAssetBundleRequests().end() ? std::nullopt : std::optional(found->second);
    }
};

}
