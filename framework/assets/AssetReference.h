#pragma once

#include "engine/scene/SceneObject.h"
#include "framework/assets/Request.h"

#include <ranges>

namespace Corvane::Engine {
class AudioClip;
class Material;
class Mesh;
class Sprite;
class Texture;
class ValueReader;
struct Value;
template <class T> const TypeInfo& TypeOf();
}

namespace Corvane::Framework {

/// What every kind of asset reference has. References are equal when their GUIDs are.
class AssetReferenceBase {
public:
    static void Reflect(TypeBuilder<AssetReferenceBase>& type);

    AssetReferenceBase() = default;
    explicit AssetReferenceBase(std::string guid) : guid(std::move(guid)) {}

    const std::string& Guid() const { return guid; }
    bool IsValid() const { return !guid.empty(); }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const AssetReferenceBase& other) const { return guid == other.guid; }

    /// These three are empty for a GUID that the database does not hold.
    std::string AssetPath() const;
    std::string AssetBundleName() const;
    std::string FileNameWithoutExtension() const;
    std::string ToString() const { return AssetPath(); }

    /// The request ends when the bundle has arrived or failed.
    RequestBase Preload() const;
    RequestBase PreloadAsync() const;
    bool IsBundleLoaded() const;
    /// Gives up the hold on the bundle. The next `Get` loads again.
    void Unload() const;

protected:
    /// Takes the name that content wrote, which must be that of a `wanted`.
    bool ReadName(const Value& name, const TypeInfo& wanted);
    Ref<Object> GetObject(const std::type_info& type) const;
    Request<Ref<Object>> LoadObjectAsync(const std::type_info& type) const;
    [[noreturn]] static void ThrowCastError(const Object& asset, const std::type_info& wanted);

private:
    std::string guid;
    /// Doesn't count as a use: the asset may be given back once nothing else refers to it, and then loads again.
    mutable WeakToken cachedAsset;
};

/// A field that names an asset without loading it, where a `Ref` field would load it with its owner. Content writes the
/// asset's name, and the baker checks it. `T` is an asset class, `SceneObject` for a template, or a component on a
/// template's root.
///
///     AssetReference<Sprite> logo;
///     image->SetSprite(logo.Get());
template <class T = Object> class AssetReference : public AssetReferenceBase {
public:
    using AssetReferenceBase::AssetReferenceBase;

    static void Reflect(TypeBuilder<AssetReference>& type) {
        type.template Base<AssetReferenceBase>().Parser(
            [](ValueReader&, const Value& name, AssetReference& into) { return into.ReadName(name, TypeOf<T>()); });
    }

    /// Loads it on the spot the first time, and again if it has been unloaded since. Hold on to what it gives for as
    /// long as it is needed. Empty, with an error logged, if that fails. For a template, `U` may be a component of its
    /// root.
    template <class U = T> Ref<U> Get() const { return Convert<U>(GetObject(typeid(U))); }
    /// Does not fill the cache.
    template <class U = T> Request<Ref<U>> LoadAsync() const {
        return LoadObjectAsync(typeid(U)).template WaitFor<Ref<U>>(&Convert<U>);
    }

    void Load() {
        Get();
        isLoaded = true;
    }
    /// `Load` has been called, whatever happened since.
    bool IsLoaded() const { return isLoaded; }

private:
    template <class U> static Ref<U> Convert(const Ref<Object>& asset) {
        if (!asset || asset.Is<U>()) return asset.As<U>();
        if (const auto root = asset.As<SceneObject>()) return root->template GetComponent<U>();
        ThrowCastError(*asset, typeid(U));
    }

    bool isLoaded = false;
};

using AssetReferenceGameObject = AssetReference<SceneObject>;
using AssetReferenceSprite = AssetReference<Sprite>;
using AssetReferenceMaterial = AssetReference<Material>;
using AssetReferenceMesh = AssetReference<Mesh>;
using AssetReferenceTexture = AssetReference<Texture>;
using AssetReferenceAudioClip = AssetReference<AudioClip>;

/// The assets of a list of references, each loaded as the loop reaches it.
template <class T> auto GetAll(const std::vector<AssetReference<T>>& references) {
    return references | std::views::transform([](const AssetReference<T>& reference) { return reference.Get(); });
}

}

template <std::derived_from<Corvane::Framework::AssetReferenceBase> Reference> struct std::hash<Reference> {
    size_t operator()(const Reference& reference) const { return std::hash<std::string>()(reference.Guid()); }
};
