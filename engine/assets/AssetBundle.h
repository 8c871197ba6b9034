#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/AsyncOperation.h"

#include <filesystem>
#include <map>
#include <set>

namespace Corvane::Engine {

class BundleFile;
class Scene;

/// An operation that ends with an object, or with none if it failed.
template <class T> class LoadOperation : public AsyncOperation {
public:
    Ref<T> result;
};

/// An open bundle file, and the owner of what has been loaded from it.
class AssetBundle final : public Object {
public:
    /// Empty, with an error in the log, for a file that is missing or damaged. Opening an open bundle gives it again.
    static Ref<AssetBundle> Open(const std::filesystem::path& file);
    static std::shared_ptr<LoadOperation<AssetBundle>> OpenAsync(std::filesystem::path file);

    /// Use `Open`.
    explicit AssetBundle(std::unique_ptr<BundleFile> file);
    ~AssetBundle() override;

    const std::string& Name() const;
    std::string Describe() const override { return "bundle " + Name(); }

    /// By path, or by name alone. A template gives its root object. Empty if the bundle has no such asset, and, with an
    /// error in the log, if it is damaged.
    Ref<Object> Load(std::string_view pathOrName);
    std::shared_ptr<LoadOperation<Object>> LoadAsync(std::string pathOrName);
    /// The asset and then those that were baked from the same entry, such as an atlas and its sprites.
    std::vector<Ref<Object>> LoadWithSubAssets(std::string_view path);

    /// At the end of the frame, destroys it with all that was loaded from it; or later, once no bundle in use refers to
    /// its assets. A bundle that the game has loaded from through `Assets` stays open for good.
    void Close();

private:
    friend class AssetLibrary;

    /// An asset loaded from the file, and what the library needs to tell when nothing uses it any more.
    struct Loaded {
        Ref<Object> asset;
        /// The asset, or the scene that holds a template.
        std::unique_ptr<Object> owned;
        /// When it was loaded, in the library's count of loads.
        uint64_t order = 0;
        /// The `Ref`s to it, or to any object of a template, that it and this entry hold themselves.
        uint32_t ownRefs = 0;
        /// Loaded through `Assets`, or named by what it named while it was read: it stays while the bundle is open.
        bool forGood = false;
        bool reading = true;
    };

    std::unique_ptr<BundleFile> file;
    /// By index in the file.
    std::map<size_t, Loaded> loaded;
    /// The bundles whose assets its own refer to.
    std::set<std::string> uses;
    bool opened = false, pinned = false;
};

/// The asset "AssetBundleManifest" of the bundle "manifest".
class AssetBundleManifest final : public Asset {
public:
    static void Reflect(TypeBuilder<AssetBundleManifest>& type);

    /// In alphabetical order.
    std::vector<std::string> AllBundles() const;
    /// The bundles whose assets this one's refer to. They may form cycles.
    std::vector<std::string> DirectDependencies(const std::string& bundle) const;

private:
    std::map<std::string, std::vector<std::string>> dependencies;
};

}
