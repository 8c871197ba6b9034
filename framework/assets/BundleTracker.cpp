/*
 * Opens bundles together with their dependencies through an exchangeable loader, and decides when
 * they may be closed. A load first gets the manifest, then walks the dependencies depth first,
 * making each bundle a user of those it needs, and stores one grouped request per bundle for
 * reuse. Named users or a positive retain count hold a bundle; closing one withdraws it from its
 * dependencies, which may close them too.
 */
#include "framework/assets/BundleTracker.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/assets/AssetBundleTagDatabase.h"
#include "framework/assets/LoadingDebugger.h"
#include "framework/assets/RequestGroup.h"
#include "framework/assets/loaders/AssetBundlePaths.h"
#include "framework/assets/loaders/DefaultAssetBundleLoader.h"

namespace Corvane::Framework {
namespace {

using LoadingDebugger::LoadingType;

constexpr float OnEveryChange = -1;

/// Keeps a name on the chain for as long as it lives.
struct ChainLink {
    ChainLink(std::vector<std::string>& chain, const std::string& name) : chain(chain) { chain.push_back(name); }
    // Removes whichever name is last, so links must end in the reverse order of their making, as
    // nested scopes do.
    ~ChainLink() { chain.pop_back(); }

    std::vector<std::string>& chain;
};

}

BundleTracker::BundleTracker() : loader(std::make_shared<DefaultAssetBundleLoader>()) {}

BundleRequest BundleTracker::LoadAssetBundle(const std::string& name, SyncMode syncMode) {
    // Comes before the report, so a reused request does not show up as a new root in the debugger.
    if (const auto existing = FindReusableRequest(name, syncMode)) return *existing;

    LoadingDebugger::ReportRootStart(name, LoadingType::AssetBundleRoot);
    const ManifestRequest manifestLoad = LoadManifest(syncMode);
    // The dependencies are unknown without a manifest. If it is not there yet, the caller gets a
    // waiting request, which the callback below settles.
    const BundleRequest root = manifest ? LoadAssetBundleWithDependencies(name, syncMode) : BundleRequest::Waiting();
    if (!manifest) {
        manifestLoad.WhenComplete({this, [=, this] {
                                       // Asks again, because the manifest's load may have ended in
                                       // failure.
                                       const BundleRequest load = manifest
                                                                      ? LoadAssetBundleWithDependencies(name, syncMode)
                                                                      : BundleRequest::Failed();
                                       load.WhenComplete({Unowned, [root](const BundleRequest& done) {
                                                              done.IsResolved() ? root.Resolve(done.Value())
                                                                                : root.Fail();
                                                          }});
                                   }});
    }
    root.WhenComplete({Unowned, [name] { LoadingDebugger::ReportRootComplete(name, LoadingType::AssetBundleRoot); }});
    return root;
}

void BundleTracker::UnloadBundle(const std::string& name) {
    LoadingDebugger::ReportUnloadStart(name, LoadingType::AssetBundle);
    // If the loader refuses, the stored request and the dependencies' users stay as they are.
    if (loader->UnloadAssetBundle(name) && manifest) {
        existingAssetBundleRequests.erase(name);
        for (const std::string& dependency : manifest->DirectDependencies(name)) {
            // Say A and B both depend on C. Closing A leaves B as a user, so C stays open; closing
            // B then leaves C without users and closes it as well.
            if (RemoveBundleUser(dependency, name)) UnloadBundle(dependency);
        }
    }
    LoadingDebugger::ReportUnloadComplete(name, LoadingType::AssetBundle);
}

void BundleTracker::UnLoadBundlesWithTag(const std::string& tag) {
    for (const std::string& name : AssetBundleTagDatabase::GetBundlesWithTag(tag)) UnloadBundle(name);
}

bool BundleTracker::RemoveBundleUser(const std::string& bundle, const std::string& user) {
    bundleToUsers[bundle].erase(user);
    // Indexing creates missing entries, so a bundle that was never used or retained counts as
    // free.
    return bundleToUsers[bundle].empty() && bundleToRetainCount[bundle] <= 0;
}

Request<> BundleTracker::LoadAllBundlesAsync() {
    const auto answer = Request<>::Waiting();
    // The start time is taken here, so the logged duration includes the manifest's load.
    const auto finish = [answer, start = Time::RealSinceStartup()](const Request<>& all) {
        if (all.IsFailed()) {
            Log::Error("Loading all bundles failed.");
            return answer.Fail();
        }
        Log::Info("Done loaded all bundles {:.4f}", Time::RealSinceStartup() - start);
        answer.Resolve();
    };

    LoadManifest(SyncMode::Async).WhenComplete({this, [=, this] {
                                                    if (!manifest) return finish(Request<>::Failed());
                                                    std::vector<BundleRequest> loads;
                                                    for (const std::string& name : manifest->AllBundles()) {
                                                        ++bundleToRetainCount[name];
                                                        // Dependencies need no walk here, since the loop
                                                        // covers every bundle in the manifest.
                                                        loads.push_back(LoadAssetBundleFromFile(name, SyncMode::Async));
                                                    }
                                                    const RequestGroup all(loads, OnEveryChange);
                                                    all.MonitorProgress({Unowned, [answer](float progress) {
                                                                             answer.SetProgress(progress);
                                                                         }});
                                                    all.WhenComplete({Unowned, finish});
                                                }});
    return answer;
}

void BundleTracker::LoadAllBundles() {
    const float start = Time::RealSinceStartup();
    if (!LoadManifest(SyncMode::Sync).IsResolved()) return Log::Error("Loading all bundles failed.");
    // `LoadManifest` resolves only with a manifest in place, so it can be used here without
    // another check.
    for (const std::string& name : manifest->AllBundles()) LoadAssetBundleFromFile(name, SyncMode::Sync);
    Log::Info("Done loading all bundles {:.4f}", Time::RealSinceStartup() - start);
}

void BundleTracker::ReleaseAllBundles() {
    if (!manifest) return;
    for (const std::string& name : manifest->AllBundles()) {
        const int count = --bundleToRetainCount[name];
        if (count < 0)
            Log::Error("AssetBundle retainCount lower than zero for bundle: {}. Retain / Release calls should always "
                       "be balanced.",
                       name);
        // Users outlast the retain count: a bundle whose count drops from 1 to 0 stays open while
        // an asset's GUID is still registered for it.
        if (count <= 0 && bundleToUsers[name].empty()) UnloadBundle(name);
    }
}

BundleTracker::ManifestRequest BundleTracker::LoadManifest(SyncMode syncMode) {
    if (manifest) return ManifestRequest::Resolved(manifest);
    // Async callers share a load under way. A sync caller cannot wait for it and starts its own,
    // as does any caller after a failure.
    if (manifestRequest.IsWaiting() && syncMode == SyncMode::Async) return manifestRequest;

    const ManifestRequest request = manifestRequest = ManifestRequest::Waiting();
    // The callback settles the request it captured, not the member, which a later call may have
    // replaced. Earlier callers thus still get their answer.
    LoadAssetBundleFromFile(std::string(AssetBundlePaths::ManifestName), syncMode)
        .WhenComplete({this, [request, this](const BundleRequest& done) {
                           if (done.Value())
                               manifest = done.Value()->Load("AssetBundleManifest").As<AssetBundleManifest>();
                           manifest ? request.Resolve(manifest) : request.Fail();
                       }});
    return request;
}

std::optional<BundleRequest> BundleTracker::FindReusableRequest(const std::string& name, SyncMode syncMode) const {
    const auto found = existingAssetBundleRequests.find(name);
    if (found == existingAssetBundleRequests.end()) return std::nullopt;
    const BundleRequest& request = found->second;
    // A failed load is tried again, and a sync caller gets no request that is still waiting.
    if (request.IsFailed() || (request.IsWaiting() && syncMode == SyncMode::Sync)) return std::nullopt;
    return request;
}

BundleRequest BundleTracker::LoadAssetBundleWithDependencies(const std::string& name, SyncMode syncMode) {
    // The recursion enters here directly, so this check lets two bundles with a common dependency
    // share one request.
    if (const auto existing = FindReusableRequest(name, syncMode)) return *existing;

    // Stays on the chain until this function returns, so the dependencies' loads see it, and so
    // does the report of its own file.
    const ChainLink link(loadingBundles, name);
    std::vector<BundleRequest> dependencies;
    for (const std::string& dependency : manifest->DirectDependencies(name)) {
        // Done before the check for cycles, so a skipped dependency still counts as used. If A
        // needs B and B needs A, then loading A reaches B, which registers as a user of A but does
        // not wait for it.
        AddBundleUser(dependency, name);
        // One that is on the chain already would be waiting for this one in turn.
        if (std::ranges::count(loadingBundles, dependency) > 0) continue;
        dependencies.push_back(LoadAssetBundleWithDependencies(dependency, syncMode));
    }
    const RequestDependenciesGroup group(LoadAssetBundleFromFile(name, syncMode), dependencies, OnEveryChange);
    // Replaces a failed request, or a waiting one that a sync load has overtaken.
    existingAssetBundleRequests.insert_or_assign(name, group);
    return group;
}

BundleRequest BundleTracker::LoadAssetBundleFromFile(const std::string& name, SyncMode syncMode) {
    LoadingDebugger::ReportLoadStart(name, loadingBundles, LoadingType::AssetBundle);
    const BundleRequest request = loader->LoadAssetBundle(name, syncMode);
    request.WhenComplete({Unowned, [name] { LoadingDebugger::ReportLoadComplete(name, LoadingType::AssetBundle); }});
    return request;
}

}
