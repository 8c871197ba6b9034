#pragma once

#include "engine/assets/AssetBundle.h"
#include "engine/scene/Scene.h"
#include "framework/assets/BundleTracker.h"

namespace Corvane::Framework {

class AssetReferenceScene;

using SceneOperation = std::shared_ptr<LoadOperation<Scene>>;

/// Loads assets and scenes by GUID, through whichever bundle loader the boot chose. Game code reaches it through
/// `AssetReference`. Every failure is logged, and gives an empty asset or a failed request.
namespace AssetBundleDatabase {

BundleTracker& Bundles();
/// An empty loader leaves the present one.
void Initialize(std::shared_ptr<IAssetBundleLoader> customAssetBundleLoader);

/// Both are empty for an unknown GUID.
std::string GetAssetBundleName(const std::string& guid);
std::string GetAssetPath(const std::string& guid);

/// Warms an asset without becoming a user of its bundle. The request ends when the bundle has arrived or failed.
RequestBase Preload(const std::string& guid, SyncMode syncMode = SyncMode::Sync);
inline RequestBase PreloadAsync(const std::string& guid) {
    return Preload(guid, SyncMode::Async);
}
/// Whether its bundle is open.
bool IsLoaded(const std::string& guid);

/// The asset stays loaded until `UnloadAsset`. `type` only names it in messages.
Request<Ref<Object>> LoadAsset(const std::string& guid, const std::type_info& type, SyncMode syncMode);
template <class T> Ref<T> LoadAsset(const std::string& guid) {
    return LoadAsset(guid, typeid(T), SyncMode::Sync).Value().template As<T>();
}
template <class T> Request<Ref<T>> LoadAssetAsync(const std::string& guid) {
    return LoadAsset(guid, typeid(T), SyncMode::Async).template WaitFor<Ref<T>>([](const Ref<Object>& asset) {
        return asset.As<T>();
    });
}
/// The asset and its sub-assets, such as an atlas and its sprites.
std::vector<Ref<Object>> LoadAllAssets(const std::string& guid);
Request<std::vector<Ref<Object>>> LoadAllAssetAsync(const std::string& guid);
void UnloadAsset(const std::string& guid);

Request<> LoadScene(const std::string& guid, LoadSceneMode mode);
/// Resolves when the scene has begun to load; wait for the operation it carries.
Request<SceneOperation> LoadSceneAsync(const std::string& guid, LoadSceneMode mode, bool allowActivation);
/// Not valid for a path that is no scene in a bundle.
AssetReferenceScene FindScene(std::string_view path);
std::vector<AssetReferenceScene> Scenes();

}
}
