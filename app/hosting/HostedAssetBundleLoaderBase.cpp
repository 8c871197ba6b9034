/*
 * Keeps one hosted bundle for each name, so that repeated loads share its request. State changes
 * maintain two maps: the public requests, and the bundles themselves. Once a bundle has failed or
 * was unloaded its name is forgotten, and the next load creates a new one.
 */
#include "app/hosting/HostedAssetBundleLoaderBase.h"

#include "engine/core/Log.h"

namespace Corvane::Project {

using enum HostedAssetBundleState;

BundleRequest HostedAssetBundleLoaderBase::LoadAssetBundle(const std::string& name, SyncMode syncMode) {
    if (syncMode != SyncMode::Async && !IsLoaded(name)) {
        Log::Error("Loading an AssetBundle that is not already cached, with a syncMode other than async. This is not "
                   "supported for Play Asset Delivery");
    }
    if (!hostedAssetBundles.contains(name)) {
        const auto created = CreateHostedAssetBundle(name, BundleRequest::Waiting());
        // Subscribed before loading starts, as the change to `Loading` is what makes the request
        // public.
        created->StateChangedEvent().Subscribe({this, &HostedAssetBundleLoaderBase::OnHostedAssetBundleStateChanged});
        hostedAssetBundles[name] = created;
    }
    // A copy of the pointer: if loading ends at once, the map entry is erased, yet the request is
    // still read below.
    const auto bundle = hostedAssetBundles.at(name);
    StartLoading(bundle);
    return bundle->Request();
}

bool HostedAssetBundleLoaderBase::UnloadAssetBundle(const std::string& name) {
    if (const auto found = hostedAssetBundles.find(name); found != hostedAssetBundles.end())
        return found->second->Unload();
    Log::Warning("Trying to unload assetBundle '{}', but it is not loaded.", name);
    return false;
}

bool HostedAssetBundleLoaderBase::IsLoaded(const std::string& name) const {
    const auto found = hostedAssetBundles.find(name);
    return found != hostedAssetBundles.end() && found->second->State() == Loaded;
}

void HostedAssetBundleLoaderBase::OnHostedAssetBundleStateChanged(Ref<IHostedAssetBundle> bundle,
                                                                  HostedAssetBundleState state) {
    const std::string name = bundle->Name();
    // Also reached when a pending unload is called off, which puts back the request that
    // `UnloadPending` removed.
    if (state == Loading) publicAssetBundleRequests.insert_or_assign(name, bundle->Request());
    if (state == LoadingFailed || state == Unloaded || state == UnloadPending) publicAssetBundleRequests.erase(name);
    if (state == LoadingFailed || state == Unloaded) hostedAssetBundles.erase(name);
}

}
