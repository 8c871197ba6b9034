#pragma once

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/reflection/ValueReader.h"

namespace Corvane::Engine {

/// Keeps the open bundles and loads from them. For this module and the baker; the game uses Assets.h and AssetBundle.h.
class AssetLibrary final : public Object {
public:
    /// The path, in the resources bundle, of the table of all assets.
    static constexpr std::string_view CatalogPath = "AssetCatalog.table";

    static AssetLibrary& Get();
    AssetLibrary();

    const AssetCatalog& Catalog() const { return catalog; }
    /// Where a bundle lies in a data folder.
    static std::filesystem::path FileOf(const std::filesystem::path& dataFolder, std::string_view bundle);

    /// Also adds the bundle's assets to the table.
    Ref<AssetBundle> Open(const std::filesystem::path& file);
    void CloseUnusedSoon() { mayHaveUnused = true; }
    /// The bundles that the assets loaded so far from `bundle` refer to.
    std::set<std::string> UsedBy(const std::string& bundle) const;

    /// Opens the entry's bundle from the data folder if need be. It stays open while `user` is, or for good without
    /// one, and so does the asset.
    Ref<Object> Load(const AssetEntry& entry, AssetBundle* user);
    Ref<Object> Load(AssetBundle& bundle, size_t index);
    /// As a field of `user` would load it: it lasts while something refers to it. Empty if it can't be loaded.
    Ref<Object> LoadFor(const AssetEntry& entry, const AssetEntry& user);

    /// The count of loads so far, for `UnloadUnusedSince`.
    uint64_t LoadMark() const { return loads; }
    /// Frees the assets loaded since `mark`, and before `until`, that nothing refers to any more, and then those of
    /// them that only they referred to; the number freed.
    size_t UnloadUnusedSince(uint64_t mark, uint64_t until);
    /// The assets that the open bundles hold.
    size_t LoadedCount() const;
    /// The asset that a name in content means; null after logging why there is none.
    Object* Resolve(const Value& name, const ValueType& reference, AssetBundle* user);
    /// `object`, or if it is a scene object its first component, whichever `reference` accepts.
    static Object* Adapt(Object* object, const ValueType& reference);

    /// Builds the objects of a scene asset in `scene`, then gives `finish` the means to wake them. False if it can't be
    /// read.
    bool FillScene(const AssetEntry& entry, Scene& scene, FunctionRef<void(FunctionRef<void()> awaken)> finish);

    /// Called with each asset and component that is read, and where it was written. The baker validates them.
    Action<Object&, SourceLocation> onRead;

private:
    /// Holds back the load hooks until the outermost load has filled everything.
    class LoadScope;

    /// The `Ref`s to the asset, or to any object of a template.
    static uint32_t RefsInto(const AssetBundle::Loaded& loaded);
    static bool IsUnused(const AssetBundle::Loaded& loaded);
    AssetBundle* Require(const std::string& name);
    std::optional<StoredAsset> Read(AssetBundle& bundle, size_t index);
    void CloseUnused();
    void CloseAll();

    AssetCatalog catalog;
    std::map<std::string, std::unique_ptr<AssetBundle>> bundles;
    std::vector<Ref<Asset>> awaitingLoadHook;
    int loadDepth = 0;
    uint64_t loads = 0;
    bool mayHaveUnused = false;
};

/// Reads the fields of an asset, whose references name other assets.
class AssetReader : public ValueReader {
public:
    explicit AssetReader(AssetBundle& bundle) : bundle(bundle) {}

    void ReadObject(const Value& fields, Object& object);
    Object* Subject() const override { return subject.Get(); }

protected:
    Object* Resolve(const Value& name, const ValueType& reference) override;

private:
    AssetBundle& bundle;
    Ref<Object> subject;
};

}
