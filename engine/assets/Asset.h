#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Engine {

/// Data with a name and a GUID. One from content is loaded once and lasts while its bundle is open, or, if it was
/// loaded for something other than `Assets`, until nothing refers to it after `Assets::UnloadUnusedSince`; one made
/// with `MakeAsset` lasts while any `Ref` to it does.
class Asset : public Object {
public:
    static void Reflect(TypeBuilder<Asset>& type);

    const std::string& AssetName() const { return assetName; }
    void SetAssetName(std::string value) { assetName = std::move(value); }
    /// 32 hexadecimal digits; empty for an asset made at run time.
    const std::string& AssetGuid() const { return assetGuid; }
    std::string Describe() const override;
    /// One from content stays while its bundle is open, even once nothing refers to it: for what is dear to make again.
    virtual bool StaysLoaded() const { return false; }

protected:
    /// Receives the bytes that its importer made, if any, after the fields. Throw if they make no sense.
    virtual void ReadPayload(std::string bytes) {}
    /// Runs once it and everything it refers to are filled. Also in the baker; not for an asset made at run time.
    virtual void OnLoad() {}

private:
    friend class AssetLibrary;

    std::string assetName, assetGuid;
};

/// Hands an object over to its `Ref`s: it is freed with the last of them, or earlier by `Destroy`.
Ref<Object> AdoptAsset(std::unique_ptr<Object> asset);

/// An asset made at run time, such as a generated mesh. It is freed with its last `Ref`.
template <class T, class... Args> Ref<T> MakeAsset(Args&&... args) {
    return AdoptAsset(std::make_unique<T>(std::forward<Args>(args)...)).template As<T>();
}

/// A run-time asset of the same class with a copy of the stored fields.
Ref<Asset> CloneAsset(const Asset& original);
template <class T> Ref<T> CloneAsset(const Ref<T>& original) {
    return CloneAsset(*original).template As<T>();
}

}
