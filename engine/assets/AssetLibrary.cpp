/*
 * Turns names and table entries into loaded assets, keeping each instance for later requests. A
 * load finds or opens the bundle, creates the object and fills its fields through a reader, which
 * calls back into the library for references to other assets and so loads whole graphs
 * recursively. Load hooks wait in a shared queue until the outermost load ends. Assets and bundles
 * are let go separately: an asset on request, once its count of `Ref`s is back at the baseline
 * taken at load, and a bundle at the end of a frame, once no opened or pinned bundle reaches it.
 */
#include "engine/assets/AssetLibrary.h"

#include "engine/assets/Assets.h"
#include "engine/assets/HierarchyReader.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

namespace Corvane::Engine {
namespace {

// Gives the number of entries when the path is absent, an index past the end that the reading code
// rejects with an exception, so callers need no check of their own.
size_t IndexOf(const BundleFile& file, std::string_view path) {
    return size_t(std::ranges::find(file.Entries(), path, &AssetEntry::path) - file.Entries().begin());
}

}

class AssetLibrary::LoadScope {
public:
    explicit LoadScope(AssetLibrary& library) : library(library) { ++library.loadDepth; }
    ~LoadScope() {
        if (--library.loadDepth > 0) return;
        // The queue is emptied before the hooks run, so a hook that loads something opens a fresh
        // outermost scope with a queue of its own and can't disturb this loop.
        for (const Ref<Asset>& asset : std::exchange(library.awaitingLoadHook, {})) {
            Log::Guarded(asset->Describe(), [&] { asset->OnLoad(); });
        }
    }

private:
    AssetLibrary& library;
};

AssetLibrary& AssetLibrary::Get() {
    return Singleton<AssetLibrary>();
}

AssetLibrary::AssetLibrary() {
    FrameLoop::Add(Phase::End, {this, &AssetLibrary::CloseUnused});
    Application::Ending().Subscribe({this, &AssetLibrary::CloseAll});

    const std::filesystem::path path = FileOf(Application::DataFolder(), Assets::ResourcesBundle);
    try {
        BundleFile resources(path);
        // The bundle is open only for this read. A row that throws ends the loop, and the rows
        // added before it stay in the table.
        for (const Value& row : resources.Read(IndexOf(resources, CatalogPath)).fields.items) {
            catalog.Add(AssetEntry::FromValue(row));
        }
    } catch (const std::exception& error) {
        Log::Error("Could not read the table of assets in {}: {}", path.string(), error.what());
    }
}

std::filesystem::path AssetLibrary::FileOf(const std::filesystem::path& dataFolder, std::string_view bundle) {
    const std::string file = fmt::format("{}{}", bundle, BundleFile::Extension);
    return bundle == Assets::ResourcesBundle ? dataFolder / file : dataFolder / "AssetBundles" / file;
}

Ref<AssetBundle> AssetLibrary::Open(const std::filesystem::path& path) {
    try {
        auto file = std::make_unique<BundleFile>(path);
        // Keyed by the name stored in the file, not by the path: a second file with the same name
        // yields the bundle already open, and the file just read is dropped.
        std::unique_ptr<AssetBundle>& bundle = bundles[file->Name()];
        if (bundle) return bundle.get();
        for (const AssetEntry& entry : file->Entries()) {
            if (!entry.guid.empty()) catalog.Add(entry);
        }
        bundle = std::make_unique<AssetBundle>(std::move(file));
        return bundle.get();
    } catch (const std::exception& error) {
        Log::Error("Could not open the bundle {}: {}", path.string(), error.what());
        return nullptr;
    }
}

AssetBundle* AssetLibrary::Require(const std::string& name) {
    const auto open = bundles.find(name);
    return open != bundles.end() ? open->second.get() : Open(FileOf(Application::DataFolder(), name)).Get();
}

std::set<std::string> AssetLibrary::UsedBy(const std::string& bundle) const {
    const auto open = bundles.find(bundle);
    return open != bundles.end() ? open->second->uses : std::set<std::string>();
}

std::optional<StoredAsset> AssetLibrary::Read(AssetBundle& bundle, size_t index) {
    const auto& entries = bundle.file->Entries();
    try {
        if (index >= entries.size()) throw Error("it is not there");
        return bundle.file->Read(index);
    } catch (const std::exception& error) {
        Log::Error("Could not load {} from the bundle {}: {}",
                   index < entries.size() ? entries[index].path : "an asset", bundle.Name(), error.what());
        return std::nullopt;
    }
}

Ref<Object> AssetLibrary::Load(const AssetEntry& entry, AssetBundle* user) {
    AssetBundle* bundle = Require(entry.bundle);
    if (!bundle) return nullptr;
    if (!user) bundle->pinned = true;
    // Recorded so that closing spares the other bundle while the user stays: an asset of `kitchen`
    // that loads one from `common` puts `common` in the set of `kitchen`.
    if (user && user != bundle) user->uses.insert(entry.bundle);
    const size_t index = IndexOf(*bundle->file, entry.path);
    Ref<Object> asset = Load(*bundle, index);
    // Looked up afterwards because a load that failed early leaves no record to mark.
    if (const auto loaded = bundle->loaded.find(index); !user && loaded != bundle->loaded.end()) {
        loaded->second.forGood = true;
    }
    return asset;
}

Ref<Object> AssetLibrary::LoadFor(const AssetEntry& entry, const AssetEntry& user) {
    AssetBundle* bundle = Require(user.bundle);
    return bundle ? Load(entry, bundle) : nullptr;
}

Ref<Object> AssetLibrary::Load(AssetBundle& bundle, size_t index) {
    if (const auto known = bundle.loaded.find(index); known != bundle.loaded.end()) {
        // Named back by what it names: which of the two holds the other can no longer be told.
        if (known->second.reading) known->second.forGood = true;
        return known->second.asset;
    }
    std::optional<StoredAsset> stored = Read(bundle, index);
    // A scene has no shared instance; `FillScene` builds it into a scene that the caller provides.
    if (!stored || stored->entry.type == AssetEntry::SceneType) return nullptr;
    const AssetEntry& entry = stored->entry;
    const TypeInfo* type = entry.type == AssetEntry::TemplateType ? nullptr : Types::Find(entry.type);
    if (entry.type != AssetEntry::TemplateType && (!type || !type->createObject || !type->IsA(TypeOf<Asset>()))) {
        stored->fields.location.Error("{} is not a registered asset class", entry.type);
        return nullptr;
    }
    const LoadScope scope(*this);
    // This reference stays in use while nested loads add to the same container, which therefore
    // must not move its elements.
    AssetBundle::Loaded& loaded = bundle.loaded[index];
    // Numbered before its fields are read, so what it refers to gets higher numbers: after a mark
    // of 5, the asset takes 5 and the first one it loads takes 6, and both count as loaded since
    // the mark.
    loaded.order = loads++;

    // An object is known before its fields are read, so assets may refer to each other in circles.
    if (!type) {
        auto holder = std::make_unique<Scene>(std::string(entry.Name()), entry.path, Scene::State::Template);
        {
            // The reader holds its components while it lives.
            HierarchyReader reader(bundle, *holder);
            loaded.asset = &reader.AddObject(std::string(entry.Name()), stored->fields, nullptr);
            reader.ReadComponents();
        }
        loaded.owned = std::move(holder);
        // Counted once the reader is gone, since its queue of components holds `Ref`s that would
        // otherwise raise the baseline.
        loaded.ownRefs = RefsInto(loaded);
        loaded.reading = false;
        return loaded.asset;
    }

    auto& asset = static_cast<Asset&>(*(loaded.owned = type->createObject()));
    asset.assetName = entry.Name();
    asset.assetGuid = entry.guid;
    loaded.asset = &asset;
    const bool filled = Log::Guarded(entry.path, [&] {
        AssetReader(bundle).ReadObject(stored->fields, asset);
        if (!stored->payload.empty()) asset.ReadPayload(std::move(stored->payload));
    });
    // Counts the library's own `Ref` and any that the asset has to itself, but not the one that
    // the hook queue takes next, which is gone once the hooks have run. A `Ref` held elsewhere
    // then lifts the count above this baseline.
    loaded.ownRefs = RefsInto(loaded);
    loaded.reading = false;
    if (filled) awaitingLoadHook.push_back(&asset);
    // A failed asset misses its load hook but keeps its record, so asking for it again doesn't
    // read the data a second time.
    if (!filled) asset.Expire();
    return &asset;
}

// A template counts as one unit: the sum runs over its holder scene, its root, and the components
// and children below, so a `Ref` to one nested component keeps the whole template.
uint32_t AssetLibrary::RefsInto(const AssetBundle::Loaded& loaded) {
    const auto* holder = dynamic_cast<const Scene*>(loaded.owned.get());
    if (!holder) return loaded.owned->RefCount();
    const auto within = [](const auto& self, const SceneObject& object) -> uint32_t {
        uint32_t refs = object.RefCount();
        for (const auto& component : object.OwnedComponents()) refs += component->RefCount();
        for (const auto& child : object.OwnedChildren()) refs += self(self, *child);
        return refs;
    };
    const auto* root = dynamic_cast<const SceneObject*>(loaded.asset.GetObject());
    return holder->RefCount() + (root ? within(within, *root) : 0);
}

bool AssetLibrary::IsUnused(const AssetBundle::Loaded& loaded) {
    if (loaded.forGood || loaded.reading) return false;
    const auto* asset = dynamic_cast<const Asset*>(loaded.owned.get());
    // A count below the baseline also means unused, because `Ref`s that were counted as its own
    // may have been dropped since the load.
    return !(asset && asset->StaysLoaded()) && RefsInto(loaded) <= loaded.ownRefs;
}

// The range includes `mark` but not `until`: 5 and 8 cover the loads 5, 6 and 7. Refused during a
// load, when a reader may hold a bare pointer to an asset that no `Ref` counts yet.
size_t AssetLibrary::UnloadUnusedSince(uint64_t mark, uint64_t until) {
    if (loadDepth > 0) throw InvalidOperationError("Assets can't be unloaded while others load");
    size_t freed = 0;
    // What goes may have been all that held others, which go in the next round.
    for (bool again = true; again;) {
        again = false;
        for (const auto& [name, bundle] : bundles) {
            for (auto loaded = bundle->loaded.begin(); loaded != bundle->loaded.end();) {
                if (loaded->second.order < mark || loaded->second.order >= until || !IsUnused(loaded->second)) {
                    ++loaded;
                    continue;
                }
                // Freeing an asset releases the `Ref`s in its fields. If a material was the last
                // to hold a texture that this round has already passed, only another round finds
                // the texture unused.
                loaded = bundle->loaded.erase(loaded);
                ++freed;
                again = true;
            }
        }
    }
    return freed;
}

size_t AssetLibrary::LoadedCount() const {
    size_t count = 0;
    for (const auto& [name, bundle] : bundles) count += bundle->loaded.size();
    return count;
}

// Only the object's own components are tried, in their stored order, not those of its children.
Object* AssetLibrary::Adapt(Object* object, const ValueType& reference) {
    if (!object || reference.Accepts(object)) return object;
    if (const auto* root = dynamic_cast<SceneObject*>(object)) {
        for (const auto& component : root->OwnedComponents()) {
            if (reference.Accepts(component.get())) return component.get();
        }
    }
    return nullptr;
}

Object* AssetLibrary::Resolve(const Value& name, const ValueType& reference, AssetBundle* user) {
    const TypeInfo& wanted = reference.type();
    std::vector<const AssetEntry*> candidates = catalog.Candidates(name.text, wanted);
    // A table row doesn't tell which components a template has, so that shows only by loading it.
    // Each candidate is loaded here, rejected ones too, and their bundles count as used by `user`.
    if (!wanted.IsA(TypeOf<Asset>()) && &wanted != &TypeOf<SceneObject>()) {
        std::erase_if(candidates, [&](const AssetEntry* entry) { return !Adapt(Load(*entry, user).Get(), reference); });
    }
    const AssetEntry* entry = catalog.Choose(name, wanted, std::move(candidates));
    // The bare pointer outlives the temporary `Ref` because the bundle's record keeps the asset.
    return entry ? Adapt(Load(*entry, user).Get(), reference) : nullptr;
}

bool AssetLibrary::FillScene(const AssetEntry& entry, Scene& scene, FunctionRef<void(FunctionRef<void()>)> finish) {
    AssetBundle* bundle = Require(entry.bundle);
    const auto stored = bundle ? Read(*bundle, IndexOf(*bundle->file, entry.path)) : std::nullopt;
    if (!stored) return false;
    // Nothing else records that the scene needs this bundle, so one not marked as opened is
    // pinned; otherwise the next closing could take it and its assets away.
    if (!bundle->opened) bundle->pinned = true;

    HierarchyReader reader(*bundle, scene);
    {
        // Ends before `finish`, so unless an outer load is under way, the hooks of newly loaded
        // assets have run before the scene's components wake.
        const LoadScope scope(*this);
        reader.AddRoots(stored->fields);
        reader.ReadComponents();
    }
    // The callback refers to the local reader, so `finish` must call it before returning and not
    // store it.
    finish([&] { reader.Awaken(); });
    return true;
}

void AssetLibrary::CloseUnused() {
    if (!std::exchange(mayHaveUnused, false)) return;
    std::set<std::string> needed;
    const auto keep = [&](const auto& self, const std::string& name) -> void {
        // Inserting first ends the recursion on circles: with `a` using `b` and `b` using `a`, the
        // second visit to `a` returns at once.
        if (!needed.insert(name).second) return;
        for (const std::string& used : UsedBy(name)) self(self, used);
    };
    for (const auto& [name, bundle] : bundles) {
        if (bundle->opened || bundle->pinned) keep(keep, name);
    }
    std::erase_if(bundles, [&](const auto& entry) { return !needed.contains(entry.first); });
}

void AssetLibrary::CloseAll() {
    // The map is emptied before the old bundles are destroyed, so code that runs as they go finds
    // none open.
    std::exchange(bundles, {});
}

void AssetReader::ReadObject(const Value& fields, Object& object) {
    // Set before the fields are read, because resolving a reference may ask which object is being
    // filled.
    subject = &object;
    ReadRecord(fields, InstanceOf(object));
    AssetLibrary::Get().onRead(object, fields.location);
}

Object* AssetReader::Resolve(const Value& name, const ValueType& reference) {
    // Passing the bundle as the user records what it uses and leaves the asset free to be
    // unloaded, where a null user would keep it for good.
    return AssetLibrary::Get().Resolve(name, reference, &bundle);
}

}
