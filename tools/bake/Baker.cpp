/*
 * Bakes a content folder in stages: import the sources, write the bundles, run the derivations,
 * then load everything back to check it and write the manifest. Stages share the baked content in
 * memory, but each runs in its own application that reads the output folder, so bundles are
 * written again whenever a derivation changes something. Mistakes arrive through the log, and the
 * list they form both stops later stages and is the result.
 */
#include "tools/bake/Baker.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "tools/bake/source/SourceFiles.h"

namespace Corvane::Bake {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view ManifestBundle = "manifest";

class Baker {
public:
    explicit Baker(const BakeOptions& options) : options(options) {
        content.cacheFolder = options.cache;
        content.sourceRoot = options.content / "..";
    }

    std::vector<std::string> Run() {
        // The listener must live through all stages, since logged errors are the only way `errors`
        // fills. Repeated messages are kept once, and lower levels are dropped.
        const LogListener collector(
            [this](LogLevel level, std::string_view message) {
                if (level == LogLevel::Error && std::ranges::find(errors, message) == errors.end())
                    errors.emplace_back(message);
            },
            LogListener::Console::Silence);

        Stage(false, [&] { ImportAll(); });
        Stage(false, [&] { WriteBundles(); });
        for (const auto& derive : options.pipeline.derivations) {
            // Stays false if the stage is skipped because of an earlier mistake.
            bool changed = false;
            Stage(true, [&] { changed = derive(content); });
            if (changed) Stage(false, [&] { WriteBundles(); });
        }
        Stage(false, [&] { CheckAndWriteManifest(); });
        return errors;
    }

private:
    /// Each stage gets a new application, which reads the bundles as they are by then. The first mistake ends the bake.
    void Stage(bool playing, FunctionRef<void()> work) {
        if (!errors.empty()) return;
        const Application application(
            {.dataFolder = options.output, .fixedFrameTime = 0.02f, .seed = 0, .isPlaying = playing});
        Log::Guarded("the bake", [&] {
            options.registerTypes();
            work();
        });
    }

    void ImportAll() {
        const Sources sources(options.content);
        // Reading the sources can log mistakes, and importing from faulty ones would only add
        // more.
        if (!errors.empty()) return;
        const ImportCache cache(options.cache, options.content / "..", options.pipeline.importers);
        content.assets = ImportEntries(sources, sources.Entries(), options.pipeline, cache);
        content.bundleTags = sources.BundleTags();
        // Tables come after the bundle tags, which they may read, and before the identity check,
        // so the assets they add are checked too.
        for (const auto& addTable : options.pipeline.tables) addTable(content);
        // Pruning follows the import because a restored result gets a new date, which saves it
        // from removal.
        cache.Prune();
        CheckIdentities();
    }

    void CheckIdentities() const {
        std::map<std::string, const StoredAsset*> taken;
        for (const StoredAsset& asset : content.assets) {
            // Paths and guids share one map, so a path can't equal another asset's guid either.
            // One mistake per asset is enough, hence the `break`.
            for (const std::string& identity : {asset.entry.path, asset.entry.guid}) {
                const auto [first, added] = taken.emplace(identity, &asset);
                if (added) continue;
                asset.fields.location.Error("{} is already taken at {}", identity,
                                            first->second->fields.location.ToString());
                break;
            }
        }
    }

    void WriteBundles() {
        // The catalog lists the assets of all bundles but not itself. It is put in the resources
        // bundle before it is filled, which works because only its address is kept until packing.
        // That bundle is therefore written even when no asset belongs to it.
        StoredAsset catalog{.entry = {.path = std::string(AssetLibrary::CatalogPath)}, .fields = Value::List()};
        std::map<std::string, std::vector<const StoredAsset*>> bundles{
            {std::string(Assets::ResourcesBundle), {&catalog}}};
        for (const StoredAsset& asset : content.assets) {
            catalog.fields.items.push_back(asset.entry.ToValue());
            bundles[asset.entry.bundle].push_back(&asset);
        }

        std::set<fs::path> written;
        for (const auto& [name, assets] : bundles) {
            WriteIfChanged(*written.insert(AssetLibrary::FileOf(options.output, name)).first,
                           BundleFile::Pack(name, assets));
        }
        // The manifest is written in the last stage, so its name is added here to keep the
        // clean-up from removing it.
        written.insert(AssetLibrary::FileOf(options.output, ManifestBundle));
        for (const fs::path& file : FilesBelow(options.output / "AssetBundles")) {
            if (!written.contains(file)) fs::remove(file);
        }
        for (const fs::path& file : FilesBelow(options.content / "data")) {
            WriteIfChanged(options.output / file.lexically_relative(options.content / "data"),
                           ReadWholeFile(file).value());
        }
    }

    void CheckAndWriteManifest() {
        const std::vector<AssetEntry> entries(Assets::Entries().begin(), Assets::Entries().end());
        ValidateAssets(entries);
        // The pipeline's checks run only on assets that passed validation.
        if (!errors.empty()) return;
        for (const auto& check : options.pipeline.checks) check();

        std::map<std::string, Value> dependencies;
        for (const AssetEntry& entry : entries) dependencies.emplace(entry.bundle, Value::List());
        dependencies.erase(std::string(Assets::ResourcesBundle));
        StoredAsset manifest{.entry = {.path = "AssetBundleManifest.manifest", .type = "AssetBundleManifest"}};
        Value& table = manifest.fields.Set("dependencies", Value::Map());
        // `used` is a copy, so the filled list reaches the manifest only through `Set`. Names
        // outside the map are dropped: if bundle a uses b and the resources bundle, its list is
        // just b.
        for (auto [bundle, used] : dependencies) {
            for (const std::string& name : AssetLibrary::Get().UsedBy(bundle)) {
                if (dependencies.contains(name)) used.items.push_back(Value::Text(name));
            }
            table.Set(bundle, used);
        }
        WriteIfChanged(AssetLibrary::FileOf(options.output, ManifestBundle),
                       BundleFile::Pack(ManifestBundle, std::array{&std::as_const(manifest)}));
    }

    // Held by reference, so the options must outlive the baker.
    const BakeOptions& options;
    BakedContent content;
    std::vector<std::string> errors;
};

}

std::vector<std::string> BakeContent(const BakeOptions& options) {
    return Baker(options).Run();
}

void ValidateAssets(std::span<const AssetEntry> entries) {
    AssetLibrary& library = AssetLibrary::Get();
    std::vector<std::pair<Ref<Object>, SourceLocation>> subjects;
    // Collects each object read, with its source location, for the validation after loading.
    library.onRead = {Unowned,
                      [&](Object& object, SourceLocation location) { subjects.emplace_back(&object, location); }};

    // A deque, because the scenes are pointed to later and must not move as more are added.
    std::deque<Scene> scenes;
    for (const AssetEntry& entry : entries) {
        if (entry.type != AssetEntry::SceneType) {
            Assets::Load(entry);
            continue;
        }
        Scene& scene = scenes.emplace_back(std::string(entry.Name()), entry.path, Scene::State::Template);
        // The callback drops the work it is given instead of running it.
        library.FillScene(entry, scene, [](FunctionRef<void()>) {});
    }
    // The hook refers to the local `subjects`, so it is removed once loading is over. Validation
    // waits until all scenes are loaded, since a check may look up any of them.
    library.onRead = nullptr;
    std::vector<Ref<Scene>> built;
    for (Scene& scene : scenes) built.push_back(&scene);
    const Scenes::TemplatesInCheck lookable(std::move(built));
    for (const auto& [object, location] : subjects) {
        if (object) Validation::Run(*object, location);
    }
}

}
