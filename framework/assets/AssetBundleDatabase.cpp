/*
 * Turns GUIDs into loaded assets and scenes. A GUID is looked up in `Assets`, and `UseBundle` then
 * makes it a user of its entry's bundle in the shared tracker, has the bundle opened and runs a
 * continuation that settles the waiting answer. Entries that need no bundle skip the tracker and
 * are loaded directly. `UnloadAsset` withdraws the user and closes the bundle if nothing else
 * holds it, whereas `Preload` opens a bundle without adding a user.
 */
#include "framework/assets/AssetBundleDatabase.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/AppStatic.h"
#include "engine/scene/Application.h"
#include "framework/assets/AssetReferenceScene.h"
#include "framework/assets/LoadingDebugger.h"

namespace Corvane::Framework::AssetBundleDatabase {
namespace {

using LoadingDebugger::LoadingType;
using AssetList = std::vector<Ref<Object>>;

/// Built-in resources are always at hand, and so is everything while the baker checks it.
bool NeedsNoBundle(const AssetEntry& entry) {
    return entry.bundle == Assets::ResourcesBundle || !Application::IsPlaying();
}

// Scenes among the built-in resources don't count, so `FindScene` gives an invalid reference for
// them and `Scenes` leaves them out.
bool IsSceneInBundle(const AssetEntry& entry) {
    return entry.type == AssetEntry::SceneType && entry.bundle != Assets::ResourcesBundle;
}

// A GUID that belongs to some other kind of asset is refused just like an unknown one, with the
// same message.
const AssetEntry* FindSceneEntry(const std::string& guid) {
    const AssetEntry* entry = Assets::FindByGuid(guid);
    if (entry && entry->type == AssetEntry::SceneType) return entry;
    Log::Error("Could not find scene with guid: {}", guid);
    return nullptr;
}

const AssetEntry* FindEntryToPreload(const std::string& guid) {
    const AssetEntry* entry = Assets::FindByGuid(guid);
    if (!entry) Log::Error("Could not find bundle to preload for guid: {}", guid);
    return entry;
}

/// Makes the entry a user of its bundle and calls `use` once that is open, or fails `answer` if it cannot be had.
/// `use` gets no bundle for an entry that needs none.
void UseBundle(const AssetEntry& entry, SyncMode syncMode, RequestBase answer,
               std::function<void(Ref<AssetBundle>)> use) {
    if (NeedsNoBundle(entry)) return use(nullptr);
    Bundles().AddBundleUser(entry.bundle, entry.guid);
    // Copies the answer, the continuation and the bundle's name, because in async mode it runs
    // after this call has returned.
    const auto proceed = [answer, use, name = entry.bundle](const BundleRequest& request) {
        if (request.Value()) return use(request.Value());
        Log::Error("Could not load asset bundle {} request {}", name, request.ToString());
        answer.Fail();
    };
    const BundleRequest request = Bundles().LoadAssetBundle(entry.bundle, syncMode);
    // In sync mode the outcome is judged before returning, so that a caller such as
    // `LoadAllAssets` can read the answer's value at once.
    syncMode == SyncMode::Sync ? proceed(request) : request.WhenComplete({Unowned, proceed});
}

Request<AssetList> LoadWithSubAssets(const std::string& guid, SyncMode syncMode) {
    const AssetEntry* entry = Assets::FindByGuid(guid);
    if (!entry) {
        Log::Error("Could not find assets with guid: {}", guid);
        return Request<AssetList>::Failed();
    }
    const auto answer = Request<AssetList>::Waiting();
    // The entry is copied into the continuation, which may run long after the lookup.
    UseBundle(*entry, syncMode, answer, [answer, entry = *entry](Ref<AssetBundle> bundle) {
        // Without a bundle the list has exactly one element, the asset itself, and no sub-assets.
        answer.Resolve(bundle ? bundle->LoadWithSubAssets(entry.path) : AssetList{Assets::Load(entry)});
    });
    return answer;
}

}

// All functions here share this one tracker, so the users that a load adds are the ones that
// `UnloadAsset` finds.
BundleTracker& Bundles() {
    return Singleton<BundleTracker>();
}

void Initialize(std::shared_ptr<IAssetBundleLoader> customAssetBundleLoader) {
    if (customAssetBundleLoader) Bundles().SetLoader(std::move(customAssetBundleLoader));
}

std::string GetAssetBundleName(const std::string& guid) {
    const AssetEntry* entry = Assets::FindByGuid(guid);
    return entry ? entry->bundle : "";
}

std::string GetAssetPath(const std::string& guid) {
    const AssetEntry* entry = Assets::FindByGuid(guid);
    return entry ? entry->path : "";
}

RequestBase Preload(const std::string& guid, SyncMode syncMode) {
    const AssetEntry* entry = FindEntryToPreload(guid);
    if (!entry) return Request<>::Failed();
    if (NeedsNoBundle(*entry)) return Request<>::Resolved();

    const BundleRequest request = Bundles().LoadAssetBundle(entry->bundle, syncMode);
    // For a scene the open bundle is all there is to warm; the scene itself is loaded by its path
    // later.
    if (entry->type == AssetEntry::SceneType) return request;
    // The asset's load is started and its result dropped. The caller gets the bundle's request, so
    // in async mode that may end while the asset is still loading.
    request.WaitFor({Unowned, [syncMode, path = entry->path](const Ref<AssetBundle>& bundle) {
                         if (bundle)
                             syncMode == SyncMode::Sync ? void(bundle->Load(path)) : void(bundle->LoadAsync(path));
                     }});
    return request;
}

bool IsLoaded(const std::string& guid) {
    const AssetEntry* entry = FindEntryToPreload(guid);
    // An entry that needs no bundle counts as loaded; an unknown GUID is logged and does not.
    return entry && (NeedsNoBundle(*entry) || Bundles().Loader().IsLoaded(entry->bundle));
}

Request<Ref<Object>> LoadAsset(const std::string& guid, const std::type_info& type, SyncMode syncMode) {
    const AssetEntry* entry = Assets::FindByGuid(guid);
    if (!entry) {
        Log::Error("Could not find asset of type {} with guid: {}", ShortTypeName(type), guid);
        return Request<Ref<Object>>::Failed();
    }
    const auto answer = Request<Ref<Object>>::Waiting();
    UseBundle(*entry, syncMode, answer, [answer, syncMode, entry = *entry](Ref<AssetBundle> bundle) {
        // An empty asset fails the request, so one that has resolved does hold an asset.
        const auto finish = [answer](const Ref<Object>& asset) { asset ? answer.Resolve(asset) : answer.Fail(); };
        if (!bundle) return finish(Assets::Load(entry));
        if (syncMode == SyncMode::Sync) return finish(bundle->Load(entry.path));
        const Ref<LoadOperation<Object>> load = bundle->LoadAsync(entry.path);
        // The handler holds the operation, as it reads the result from it on completion.
        load->completed.Subscribe({Unowned, [finish, load] { finish(load->result); }});
    });
    return answer;
}

AssetList LoadAllAssets(const std::string& guid) {
    return LoadWithSubAssets(guid, SyncMode::Sync).Value();
}

Request<AssetList> LoadAllAssetAsync(const std::string& guid) {
    return LoadWithSubAssets(guid, SyncMode::Async);
}

void UnloadAsset(const std::string& guid) {
    const AssetEntry* entry = Assets::FindByGuid(guid);
    if (!entry) return Log::Error("Could not find asset with guid: {}", guid);
    // Entries without a bundle were never made users, so there is nothing to withdraw. Otherwise
    // the bundle stays while another user or a retain count holds it: with two GUIDs loaded from
    // one bundle, the first unload ends here and the second closes it. Users are erased by GUID,
    // so one unload undoes any number of loads of the same asset.
    if (NeedsNoBundle(*entry) || !Bundles().RemoveBundleUser(entry->bundle, guid)) return;
    LoadingDebugger::ReportUnloadStart(entry->bundle, LoadingType::AssetBundleRoot);
    Bundles().UnloadBundle(entry->bundle);
    LoadingDebugger::ReportUnloadComplete(entry->bundle, LoadingType::AssetBundleRoot);
}

Request<> LoadScene(const std::string& guid, LoadSceneMode mode) {
    const AssetEntry* entry = FindSceneEntry(guid);
    if (!entry) return Request<>::Failed();
    const auto answer = Request<>::Waiting();
    // The bundle itself goes unused: `UseBundle` sees to it that it is open, and the engine then
    // finds the scene by path.
    UseBundle(*entry, SyncMode::Sync, answer, [answer, mode, path = entry->path](Ref<AssetBundle>) {
        LoadingDebugger::ReportRootStart(path, LoadingType::Scene);
        const bool isLoaded = bool(Engine::LoadScene(path, mode));
        LoadingDebugger::ReportRootComplete(path, LoadingType::Scene);
        isLoaded ? answer.Resolve() : answer.Fail();
    });
    return answer;
}

Request<SceneOperation> LoadSceneAsync(const std::string& guid, LoadSceneMode mode, bool allowActivation) {
    const AssetEntry* entry = FindSceneEntry(guid);
    if (!entry) return Request<SceneOperation>::Failed();
    const auto answer = Request<SceneOperation>::Waiting();
    UseBundle(*entry, SyncMode::Async, answer, [=, path = entry->path](Ref<AssetBundle>) {
        LoadingDebugger::ReportRootStart(path, LoadingType::Scene);
        const SceneOperation operation = Engine::LoadSceneAsync(path, mode);
        operation->allowActivation = allowActivation;
        // The completion is reported from the operation and not from the answer, which resolves
        // earlier, so the reported span covers the scene's whole load.
        operation->completed.Subscribe(
            {Unowned, [path] { LoadingDebugger::ReportRootComplete(path, LoadingType::Scene); }});
        answer.Resolve(operation);
    });
    return answer;
}

AssetReferenceScene FindScene(std::string_view path) {
    const AssetEntry* entry = Assets::FindByPath(path);
    return entry && IsSceneInBundle(*entry) ? AssetReferenceScene(entry->guid) : AssetReferenceScene();
}

std::vector<AssetReferenceScene> Scenes() {
    std::vector<AssetReferenceScene> scenes;
    for (const AssetEntry& entry : Assets::Entries()) {
        if (IsSceneInBundle(entry)) scenes.emplace_back(entry.guid);
    }
    return scenes;
}

}
