#pragma once

#include "engine/assets/BundleFile.h"
#include "engine/core/reflection/Value.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>

namespace Corvane::Bake {

using namespace Engine;

class Sources;
struct SourceEntry;

/// 32 hexadecimal digits that depend on `stableId` alone.
std::string DeriveGuid(std::string_view stableId);

/// One `Kind Name: body` entry of content on its way to becoming assets. Report mistakes with `location.Error` on the
/// nearest value; read parts of the body into reflected structs with a `ValueReader`.
class Import {
public:
    Import(const Sources& sources, const SourceEntry& entry, bool expand);

    const std::string kind, name;
    /// The folder of its file, below content/.
    const std::string folder;
    /// With templates, parameters, constants and repeats expanded, and without its `guid`.
    Value body;
    /// The `guid` that the entry gave, if any.
    std::string givenGuid;
    std::vector<StoredAsset> assets;

    /// Adds an asset of a registered class and lends it until the next call. Its name is the entry's own, or with
    /// `part` "Name/part". Its GUID is derived from its path, unless the entry gives one for the main asset.
    StoredAsset& Emit(std::string_view type, Value fields, std::string payload = {}, std::string_view part = {});

    /// The bytes of a file, by an absolute path or one relative to the entry's folder; nothing after logging an error
    /// at `path`. The entry is baked again when the file changes.
    std::optional<std::string> ReadFile(const Value& path);

    /// The expanded body of another entry, for recipes made of others; nothing after logging an error.
    std::optional<Value> ReadEntry(std::string_view otherKind, const Value& otherName);

    /// A term's own text in each language that gives one, by language code, from any of the `Terms` entries; empty for
    /// an unknown term. The entry is baked again when any of them changes.
    std::map<std::string, std::string> Wordings(const std::string& term);

    /// Where a path that is absolute, or relative to the entry's folder, lies on disk.
    std::filesystem::path Locate(const std::string& path) const;

private:
    friend class ImportCache;

    /// `Wordings` as its row of `inputs` hashes them.
    std::string EncodedWordings(const std::string& term);

    const Sources& sources;
    /// What `ReadFile` and `ReadEntry` were asked for, as rows of kind (empty for a file), name and the answer's hash.
    Value inputs = Value::List();
};

/// Turns the entries of one kind into assets. A kind without an importer is an asset class, stored as it is written.
struct Importer {
    /// As content writes it: "Model".
    std::string kind;
    /// Runs on any thread, beside others, so it must not touch objects or application statics.
    std::function<void(Import&)> run;
    /// For a slow importer: the source folders or files whose code decides its output, such as "tools/bake/models". Its
    /// results are then kept between bakes until the entry, its inputs or that code changes.
    std::vector<std::string> cachedBy;
    /// False to get the body exactly as written, `$` and all.
    bool expands = true;
    /// Instead of `run`: called once, on the main thread, with every entry of the kind. Such entries may share a name.
    std::function<void(std::span<Import* const>)> runTogether;
};

/// What the later stages of the bake can see and add to.
struct BakedContent {
    /// Every asset so far, in the order of the files and their entries.
    std::deque<StoredAsset> assets;
    /// Tag to bundle names, from the `Bundle` entries.
    std::map<std::string, std::vector<std::string>> bundleTags;
    /// Empty when nothing is to be cached.
    std::filesystem::path cacheFolder;
    /// The folder above content/.
    std::filesystem::path sourceRoot;

    StoredAsset& AddResource(std::string_view type, std::string_view name, Value fields);
};

struct Pipeline {
    std::vector<Importer> importers;
    /// Run after all imports, on the main thread, to add tables that cover all content.
    std::vector<std::function<void(BakedContent&)>> tables;
    /// Run once the bundles are written and can be loaded from, each in a playing application of its own, to change or
    /// add assets that are made from loaded ones, such as icons. They return whether anything changed.
    std::vector<std::function<bool(BakedContent&)>> derivations;
    /// Run last, with every asset loaded, for checks that span assets. An error in the log fails the bake.
    std::vector<std::function<void()>> checks;
};

/// The game's importers and stages.
Pipeline MakePipeline();

}
