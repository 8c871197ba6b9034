/*
 * Opens bundles and finds assets in them, while AssetLibrary does the actual loading and closing.
 * Lookups turn a path or name into an index in the file, which is what the library loads by. The
 * async forms run the same functions a frame later, in one go.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scheduler.h"

namespace Corvane::Engine {
namespace {

// The parameters are taken by value because the coroutine outlives the call that starts it.
template <class T> Steps LoadNextFrame(std::shared_ptr<LoadOperation<T>> operation, Delegate<Ref<T>()> load) {
    co_yield NextFrame;
    // Set before Complete, so that whoever is waiting finds the result there.
    operation->result = load();
    operation->Complete();
}

template <class T> std::shared_ptr<LoadOperation<T>> StartLoad(Delegate<Ref<T>()> load) {
    auto operation = std::make_shared<LoadOperation<T>>();
    Scheduler::Start(LoadNextFrame(operation, std::move(load)));
    return operation;
}

}

Ref<AssetBundle> AssetBundle::Open(const std::filesystem::path& file) {
    const Ref<AssetBundle> bundle = AssetLibrary::Get().Open(file);
    if (bundle) bundle->opened = true;
    return bundle;
}

std::shared_ptr<LoadOperation<AssetBundle>> AssetBundle::OpenAsync(std::filesystem::path file) {
    return StartLoad<AssetBundle>({Unowned, [file] { return Open(file); }});
}

AssetBundle::AssetBundle(std::unique_ptr<BundleFile> file) : file(std::move(file)) {}

// Defined here because the header only declares BundleFile, and the unique_ptr needs the whole
// type to delete it.
AssetBundle::~AssetBundle() = default;

const std::string& AssetBundle::Name() const {
    return file->Name();
}

Ref<Object> AssetBundle::Load(std::string_view pathOrName) {
    const auto& entries = file->Entries();
    // A full path wins over a name. Among entries with the same name, the first in the file is
    // taken.
    auto found = std::ranges::find(entries, pathOrName, &AssetEntry::path);
    if (found == entries.end()) found = std::ranges::find(entries, pathOrName, &AssetEntry::Name);
    return found != entries.end() ? AssetLibrary::Get().Load(*this, size_t(found - entries.begin())) : nullptr;
}

std::shared_ptr<LoadOperation<Object>> AssetBundle::LoadAsync(std::string pathOrName) {
    // The function uses `this`, so the bundle is named as the delegate's owner; OpenAsync has no
    // object to name.
    return StartLoad<Object>({this, [this, pathOrName] { return Load(pathOrName); }});
}

std::vector<Ref<Object>> AssetBundle::LoadWithSubAssets(std::string_view path) {
    const Ref<Object> main = Load(path);
    if (!main) return {};
    std::vector<Ref<Object>> assets{main};
    // "ui/atlas.png" gives "ui/atlas/", and entries below that folder count as parts. The closing
    // slash keeps "ui/atlas2.png" out.
    const std::string folder = fmt::format("{}/", path.substr(0, path.rfind('.')));
    for (const AssetEntry& entry : file->Entries()) {
        if (!entry.path.starts_with(folder)) continue;
        // A part that fails to load is left out without failing the rest.
        if (const Ref<Object> part = Load(entry.path)) assets.push_back(part);
    }
    return assets;
}

void AssetBundle::Close() {
    // Only takes back the mark that Open sets; the library decides when the bundle goes.
    opened = false;
    AssetLibrary::Get().CloseUnusedSoon();
}

void AssetBundleManifest::Reflect(TypeBuilder<AssetBundleManifest>& type) {
    type.Base<Asset>().Field("dependencies", &AssetBundleManifest::dependencies);
}

std::vector<std::string> AssetBundleManifest::AllBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, uses] : dependencies) names.push_back(name);
    return names;
}

std::vector<std::string> AssetBundleManifest::DirectDependencies(const std::string& bundle) const {
    const auto found = dependencies.find(bundle);
    // An unknown bundle gives the same empty list as one without dependencies.
    return found != dependencies.end() ? found->second : std::vector<std::string>();
}

}
