/*
 * Stores import results on disk and gives them back while nothing they came from has changed. What
 * is known before an import, such as its body and the importer's code, goes into the file name;
 * what the importer read on the way is listed inside and compared again on restoring.
 */
#include "tools/bake/ImportCache.h"

#include "engine/core/Hash.h"
#include "tools/bake/source/SourceFiles.h"

namespace Corvane::Bake {

namespace fs = std::filesystem;

ImportCache::ImportCache(fs::path folder, const fs::path& sourceRoot, std::span<const Importer> importers)
    : folder(std::move(folder)) {
    // The parameter has been moved from, so the member is tested. Without hashes `FileOf` answers
    // empty for every kind.
    if (this->folder.empty()) return;
    for (const Importer& importer : importers) {
        for (const std::string& code : importer.cachedBy) {
            uint64_t& hash = codeHashes[importer.kind];
            const auto files = FilesBelow(sourceRoot / code);
            if (files.empty())
                Log::Error("The importer of {} is cached by {}, which has no files", importer.kind, code);
            // Each hash seeds the next, so one number covers all the files and their order.
            for (const fs::path& file : files) hash = StableHash(ReadWholeFile(file).value_or(""), hash + 1);
        }
    }
}

fs::path ImportCache::FileOf(const Import& import) const {
    const auto code = codeHashes.find(import.kind);
    if (code == codeHashes.end()) return {};
    // The guid is named separately because `Import` has taken it out of the body.
    const std::string identity =
        fmt::format("{} {}/{} {} {} ", import.kind, import.folder, import.name, import.givenGuid, code->second);
    return folder / DeriveGuid(identity + import.body.Encode(false));
}

bool ImportCache::Restore(Import& import) const {
    const fs::path file = FileOf(import);
    const auto bytes = ReadWholeFile(file);
    if (!bytes) return false;
    try {
        Value cached = Value::Decode(*bytes);
        for (const Value& input : cached["inputs"].items) {
            // An input is a row of kind, name and hash. An empty kind means a file, "Wordings" a
            // term, and anything else an entry of that kind.
            const std::string& kind = input.items.at(0).text;
            const Value& name = input.items.at(1);
            const auto now = kind.empty()         ? ReadWholeFile(import.Locate(name.text))
                             : kind == "Wordings" ? import.EncodedWordings(name.text)
                                                  : import.ReadEntry(kind, name).value_or(Value()).Encode(false);
            if (!now || std::to_string(FileHash(*now)) != input.items.at(2).text) return false;
        }
        // Filled apart from the import, so a damaged file leaves its assets untouched. In a row,
        // the entry's own values come first, then the fields at 4 and the payload at 5, as `Store`
        // writes them.
        std::vector<StoredAsset> assets;
        for (Value& row : cached.Take("assets").items) {
            assets.push_back({AssetEntry::FromValue(row), std::move(row.items.at(4)), std::move(row.items.at(5).text)});
        }
        import.assets = std::move(assets);
    } catch (const std::exception&) {
        return false;
    }
    std::error_code ignored;
    // The new date marks the result as used for `Prune`; failing to set it does no harm to the
    // restore.
    fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
    return true;
}

void ImportCache::Store(const Import& import, const fs::path& file) const {
    if (file.empty()) return;
    Value cached;
    cached.Set("inputs", import.inputs);
    Value& rows = cached.Set("assets", Value::List());
    for (const StoredAsset& asset : import.assets) {
        Value& row = rows.items.emplace_back(asset.entry.ToValue());
        row.items.push_back(asset.fields);
        row.items.push_back(Value::Text(asset.payload));
    }
    WriteIfChanged(file, cached.Encode());
}

void ImportCache::Prune() const {
    const auto oldest = fs::file_time_type::clock::now() - std::chrono::days(30);
    std::error_code ignored;
    for (const fs::path& file : FilesBelow(folder)) {
        // If the date can't be read, the call returns the earliest time, so the file counts as
        // old.
        if (fs::last_write_time(file, ignored) < oldest) fs::remove(file, ignored);
    }
}

}
