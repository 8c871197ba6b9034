/*
 * Does the untyped work behind the typed references: each holds a GUID and hands it to
 * `AssetBundleDatabase` for paths, preloading, loading and unloading. Synchronous loads leave a
 * weak token, which `GetObject` tries first and `Unload` clears; asynchronous loads neither read
 * nor fill it.
 */
#include "framework/assets/AssetReference.h"

#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"
#include "framework/assets/AssetBundleDatabase.h"

namespace Corvane::Framework {

void AssetReferenceBase::Reflect(TypeBuilder<AssetReferenceBase>& type) {
    type.Field("guid", &AssetReferenceBase::guid).Shorthand();
}

std::string AssetReferenceBase::AssetPath() const {
    return AssetBundleDatabase::GetAssetPath(guid);
}

std::string AssetReferenceBase::AssetBundleName() const {
    return AssetBundleDatabase::GetAssetBundleName(guid);
}

std::string AssetReferenceBase::FileNameWithoutExtension() const {
    // A path such as `ui/logo.png` gives `logo`; an empty path gives an empty name.
    return std::filesystem::path(AssetPath()).stem();
}

RequestBase AssetReferenceBase::Preload() const {
    return AssetBundleDatabase::Preload(guid);
}

RequestBase AssetReferenceBase::PreloadAsync() const {
    return AssetBundleDatabase::PreloadAsync(guid);
}

bool AssetReferenceBase::IsBundleLoaded() const {
    return AssetBundleDatabase::IsLoaded(guid);
}

void AssetReferenceBase::Unload() const {
    AssetBundleDatabase::UnloadAsset(guid);
    cachedAsset = {};
}

bool AssetReferenceBase::ReadName(const Value& name, const TypeInfo& wanted) {
    if (!name.IsText() && !name.IsNull()) name.location.Error("expected the name of a {}", wanted.name);
    // An empty name is not looked up. Like a name that is not found, it leaves the reference
    // invalid.
    const AssetEntry* entry = name.text.empty() ? nullptr : Assets::Find(name, wanted);
    *this = AssetReferenceBase(entry ? entry->guid : "");
    return true;
}

Ref<Object> AssetReferenceBase::GetObject(const std::type_info& type) const {
    // The token gives nothing once the asset is gone, and the load below then runs again.
    if (Object* const cached = cachedAsset.Get()) return cached;
    const Ref<Object> asset = AssetBundleDatabase::LoadAsset(guid, type, SyncMode::Sync).Value();
    cachedAsset = asset ? WeakToken(*asset) : WeakToken();
    return asset;
}

Request<Ref<Object>> AssetReferenceBase::LoadObjectAsync(const std::type_info& type) const {
    return AssetBundleDatabase::LoadAsset(guid, type, SyncMode::Async);
}

void AssetReferenceBase::ThrowCastError(const Object& asset, const std::type_info& wanted) {
    throw InvalidOperationError("{} is not a {}", asset.Describe(), ShortTypeName(wanted));
}

}
