/*
 * Hands out requests for bundles by name and keeps them in two maps: existingRequests also holds
 * cancelled openings, publiclyExistingRequests does not. Unloading does not interrupt an opening
 * but marks its name, and the coroutine closes the bundle when it arrives. Loading the name again
 * before then passes through Remember, which lifts the mark.
 */
#include "framework/assets/loaders/DefaultAssetBundleLoader.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "framework/assets/loaders/AssetBundlePaths.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Framework {

BundleRequest DefaultAssetBundleLoader::LoadAssetBundle(const std::string& name, SyncMode syncMode) {
    const auto existing = existingRequests.find(name);
    // An asynchronous caller can share a request that still waits. A synchronous one needs its
    // result now, so it takes only a resolved request and otherwise opens the file itself.
    if (existing != existingRequests.end() && (syncMode == SyncMode::Async || existing->second.IsResolved())) {
        return Remember(name, existing->second);
    }
    if (syncMode == SyncMode::Sync) return LoadAssetBundleSync(name);

    const BundleRequest request = Remember(name, BundleRequest::Waiting());
    Routine::Start(LoadAssetBundleAsyncEnumerator(name, request));
    return request;
}

bool DefaultAssetBundleLoader::UnloadAssetBundle(const std::string& name) {
    const std::optional<BundleRequest> request = TryGetExistingRequest(name);
    if (!request) {
        Log::Warning("Trying to unload assetBundle '{}', but it is not loaded.", name);
        return false;
    }
    if (request->IsWaiting()) {
        cancelledRequests.insert(name);
    } else {
        if (request->Value()) request->Value()->Close();
        existingRequests.erase(name);
    }
    publiclyExistingRequests.erase(name);
    return true;
}

BundleRequest DefaultAssetBundleLoader::LoadAssetBundleSync(const std::string& name) {
    Log::Info("loading from file: {}", name);
    const Ref<AssetBundle> bundle = AssetBundle::Open(AssetBundlePaths::GetAssetBundlePath(name));
    return bundle ? Remember(name, BundleRequest::Resolved(bundle)) : BundleRequest::Failed();
}

Steps DefaultAssetBundleLoader::LoadAssetBundleAsyncEnumerator(std::string name, BundleRequest request) {
    const auto opening = AssetBundle::OpenAsync(AssetBundlePaths::GetAssetBundlePath(name));
    const Routine progressRoutine = Routine::Start(MonitorProgress(opening, request));
    co_yield opening;
    progressRoutine.Stop();

    // A synchronous load may have taken the name over meanwhile, and may even have been unloaded again.
    const auto stored = existingRequests.find(name);
    const bool isStored = stored != existingRequests.end() && stored->second == request;
    // While this request is the stored one, the mark is about it and is used up here. Once another
    // has replaced it, only the presence of the name counts: after an async load, a sync load and
    // an unload, no entry is left and the arriving bundle is closed.
    const bool isWanted = isStored ? cancelledRequests.erase(name) == 0 : stored != existingRequests.end();
    if (isStored && (!isWanted || !opening->result)) {
        existingRequests.erase(name);
        publiclyExistingRequests.erase(name);
    }

    // The maps are settled before the request completes, so whatever reacts to a failure can load
    // the name again without meeting the old entry.
    if (!opening->result) co_return request.Fail();
    if (!isWanted) opening->result->Close();
    // A cancelled opening resolves with null instead of failing, so a resolved request need not
    // hold a bundle.
    request.Resolve(isWanted ? opening->result : nullptr);
}

Steps DefaultAssetBundleLoader::MonitorProgress(std::shared_ptr<AsyncOperation> opening, BundleRequest request) {
    while (!opening->IsDone()) {
        request.SetProgress(opening->Progress());
        co_yield WaitForRealSeconds(PROGRESS_UPDATE_INTERVAL);
    }
}

BundleRequest DefaultAssetBundleLoader::Remember(const std::string& name, BundleRequest request) {
    cancelledRequests.erase(name);
    existingRequests.insert_or_assign(name, request);
    publiclyExistingRequests.insert_or_assign(name, request);
    return request;
}

}
