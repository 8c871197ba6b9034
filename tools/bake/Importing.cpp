/*
 * Turns source entries into assets: first each entry by itself in a parallel loop, then in groups
 * for importers that want all entries of their kind, and last by gathering the results. Each loop
 * index writes only its own slot of `imports`, so the slots need no lock and the assets come out
 * in entry order whatever the timing. Results of a run that logged an error on its thread are kept
 * out of the cache.
 */
#include "engine/assets/Asset.h"
#include "engine/core/Reflection.h"
#include "engine/core/tasks/HandOver.h"
#include "tools/bake/Baker.h"

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

namespace Corvane::Bake {
namespace {

/// The errors logged on this thread.
thread_local int errorCount = 0;

// The first importer of a kind wins. The pointer leads into `pipeline.importers`, which must not
// change while it is in use.
const Importer* FindImporter(const Pipeline& pipeline, const std::string& kind) {
    const auto found = std::ranges::find(pipeline.importers, kind, &Importer::kind);
    return found != pipeline.importers.end() ? &*found : nullptr;
}

void StoreAsWritten(Import& import, const Pipeline& pipeline) {
    const TypeInfo* type = Types::Find(import.kind);
    // Hierarchies are recognised by name alone and need no registered asset class.
    const bool isHierarchy = import.kind == AssetEntry::TemplateType || import.kind == AssetEntry::SceneType;
    if (isHierarchy || (type && type->createObject && type->IsA(TypeOf<Asset>()))) {
        import.Emit(import.kind, std::move(import.body));
        return;
    }
    std::vector<std::string> kinds{"Template", "Scene", "Fragment", "Constants", "Bundle"};
    for (const Importer& importer : pipeline.importers) kinds.push_back(importer.kind);
    for (const TypeInfo* asset : Types::DerivedFrom(TypeOf<Asset>())) kinds.push_back(asset->name);
    import.body.location.Error("there is no kind of asset called '{}'.{}", import.kind, Suggestion(import.kind, kinds));
}

void RunImporter(Import& import, const Importer& importer, const ImportCache& cache) {
    if (cache.Restore(import)) return;
    // File and location are taken before the run, because an importer may take fields out of the
    // body or move it away, as `ImportEnum` does.
    const std::filesystem::path cacheFile = cache.FileOf(import);
    const SourceLocation location = import.body.location;
    const int errorsBefore = errorCount;
    try {
        // Isolated, so that while its own parallel loops wait this thread takes up no other import.
        tbb::this_task_arena::isolate([&] { importer.run(import); });
    } catch (const std::exception& error) {
        // Caught here, an exception becomes an error at this entry and does not cancel the
        // parallel loop around it.
        location.Error("{}", error.what());
    }
    if (errorCount == errorsBefore) cache.Store(import, cacheFile);
}

}

std::deque<StoredAsset> ImportEntries(const Sources& sources, std::span<const SourceEntry> entries,
                                      const Pipeline& pipeline, const ImportCache& cache) {
    const LogListener counter([](LogLevel level, std::string_view) { errorCount += level == LogLevel::Error; });
    // The registry is made on first use, which must be on this thread.
    Types::All();

    std::vector<std::unique_ptr<Import>> imports(entries.size());
    const Engine::HandedOver import([&](size_t i) {
        if (!entries[i].IsAsset()) return;
        const Importer* importer = FindImporter(pipeline, entries[i].kind);
        imports[i] = std::make_unique<Import>(sources, entries[i], !importer || importer->expands);
        if (!importer) StoreAsWritten(*imports[i], pipeline);
        if (importer && importer->run) RunImporter(*imports[i], *importer, cache);
    });
    import.Give();
    // The simple partitioner splits down to single entries, so a slow one does not hold back
    // neighbours in its chunk.
    tbb::parallel_for(size_t(0), entries.size(), import, tbb::simple_partitioner());
    import.Collect();
    // Entries that are no assets left their slots null; the others keep their order.
    std::erase(imports, nullptr);

    for (const Importer& importer : pipeline.importers) {
        std::vector<Import*> group;
        for (const auto& import : imports) {
            if (importer.runTogether && import->kind == importer.kind) group.push_back(import.get());
        }
        if (!group.empty()) Log::Guarded(importer.kind, [&] { importer.runTogether(group); });
    }

    std::deque<StoredAsset> assets;
    for (const auto& import : imports) {
        for (StoredAsset& asset : import->assets) {
            // A bundle that is already set stays; otherwise the entry's folder decides.
            if (asset.entry.bundle.empty()) asset.entry.bundle = sources.BundleOf(import->folder);
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

}
