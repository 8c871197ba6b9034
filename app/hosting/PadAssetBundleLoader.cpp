/*
 * Lets one bundle load at a time. `StartLoading` queues a bundle, `LoadNextPadAssetBundle` moves
 * the front one into the empty slot, and the state change that ends its load clears the slot for
 * the next. The loader also owns the packs and retrievals that its bundles ask for.
 */
#include "app/hosting/PadAssetBundleLoader.h"

#include "engine/core/Log.h"

namespace Corvane::Project {

using enum HostedAssetBundleState;

BundleRequest PadAssetBundleLoader::LoadAssetBundle(const std::string& name, SyncMode syncMode) {
    Log::Info("[Content Hosting] LoadAssetBundle call for: {}, with syncMode: {}", name,
              syncMode == SyncMode::Sync ? "Sync" : "Async");
    return HostedAssetBundleLoaderBase::LoadAssetBundle(name, syncMode);
}

bool PadAssetBundleLoader::UnloadAssetBundle(const std::string& name) {
    const auto found = hostedAssetBundles.find(name);
    // The base would refuse a queued bundle, since `Unload` returns false for one that is
    // `NotLoaded`.
    if (found == hostedAssetBundles.end() || found->second->State() != NotLoaded)
        return HostedAssetBundleLoaderBase::UnloadAssetBundle(name);

    // Keeps the bundle alive after its map entry is gone, as its request has yet to be failed.
    const auto queued = found->second;
    hostedAssetBundles.erase(found);
    std::erase(padAssetBundleQueue, Ref<IHostedAssetBundle>(queued));
    // No state change ends a queued bundle, so its request is failed directly.
    queued->Request().Fail();
    return true;
}

Ref<PadAssetPack> PadAssetBundleLoader::GetOrCreatePadAssetPack(const std::string& assetPackName) {
    // An existing pack is left as it is. Elements of a `std::map` do not move when others are
    // added, so the pointer stays valid.
    return &padAssetPacks.try_emplace(assetPackName, assetPackName).first->second;
}

Ref<Services::AssetPackRequest>
PadAssetBundleLoader::GetOrCreatePlayAssetBundleRequest(const std::string& assetBundleName) {
    return playAssetBundleRequests[assetBundleName] =
               Services::AssetPackDelivery::Instance().RetrieveAssetBundle(assetBundleName);
}

std::shared_ptr<IHostedAssetBundle> PadAssetBundleLoader::CreateHostedAssetBundle(const std::string& assetBundleName,
                                                                                  BundleRequest request) {
    if (assetBundleName.find('/') == std::string::npos)
        return std::make_shared<PadSingleAssetBundle>(assetBundleName, request, this);
    return std::make_shared<PadGroupedAssetBundle>(assetBundleName, request, this);
}

void PadAssetBundleLoader::StartLoading(const std::shared_ptr<IHostedAssetBundle>& bundle) {
    const Ref<IHostedAssetBundle> handle = bundle;
    // Passed on so that the load can call off a pending unload. For a bundle that is simply
    // loading it has no effect.
    if (handle == padAssetBundleBeingLoaded) return bundle->Load();
    if (bundle->State() != NotLoaded || std::ranges::count(padAssetBundleQueue, handle) > 0) return;
    padAssetBundleQueue.push_back(handle);
    LoadNextPadAssetBundle();
}

void PadAssetBundleLoader::OnHostedAssetBundleStateChanged(Ref<IHostedAssetBundle> bundle,
                                                           HostedAssetBundleState state) {
    // Forgotten first: what the next bundle sets off may ask for this one again.
    HostedAssetBundleLoaderBase::OnHostedAssetBundleStateChanged(bundle, state);
    if (state != LoadingFailed && state != Loaded && state != Unloaded) return;

    if (bundle == padAssetBundleBeingLoaded) {
        // The slot must be empty first, or `LoadNextPadAssetBundle` would return without starting
        // anything.
        padAssetBundleBeingLoaded = nullptr;
        LoadNextPadAssetBundle();
    } else if (state != Unloaded) {
        Log::Error("[Content Hosting] HostedAssetBundle with name: {} illegally changed its state to {} as it should "
                   "not currently be loading.",
                   bundle->Name(), NameOf(state));
    }
}

void PadAssetBundleLoader::LoadNextPadAssetBundle() {
    // With A, B and C asked for in turn, A starts at once and B and C wait here until the one
    // before has ended.
    if (padAssetBundleBeingLoaded || padAssetBundleQueue.empty()) return;
    padAssetBundleBeingLoaded = padAssetBundleQueue.front();
    padAssetBundleQueue.pop_front();
    // Slot and queue are updated before this call, because the load reports state changes that are
    // compared with the slot.
    padAssetBundleBeingLoaded->Load();
}

}
