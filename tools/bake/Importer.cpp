/*
 * Gives importers their view of one source entry and collects the assets they emit. Everything
 * read through an import, be it a file, another entry or a term's wordings, is recorded with a
 * hash in `inputs`, which the import cache later compares. Guids are derived from paths unless the
 * source gives one, so they stay the same from bake to bake.
 */
#include "tools/bake/Importer.h"

#include "engine/assets/Assets.h"
#include "engine/core/Hash.h"
#include "engine/core/Random.h"
#include "tools/bake/source/Expansion.h"
#include "tools/bake/source/SourceFiles.h"

namespace Corvane::Bake {
namespace {

std::string AssetPath(std::string_view folder, std::string_view name, std::string type) {
    // The type becomes the extension in lower case: folder "sounds", name "Door" and type "Clip"
    // give "sounds/Door.clip".
    std::ranges::transform(type, type.begin(), [](uint8_t c) { return char(std::tolower(c)); });
    return fmt::format("{}{}{}.{}", folder, folder.empty() ? "" : "/", name, type);
}

}

std::string DeriveGuid(std::string_view stableId) {
    // Two hashes of the same text, the second seeded from the first, each give 16 of the 32
    // digits.
    const uint64_t first = StableHash(stableId);
    return fmt::format("{:016x}{:016x}", Random(first).Next(), Random(StableHash(stableId, ~first)).Next());
}

Import::Import(const Sources& sources, const SourceEntry& entry, bool expand)
    : kind(entry.kind), name(entry.name), folder(entry.folder), body(expand ? Expand(sources, entry) : entry.body),
      sources(sources) {
    // Taken out of the body, so importers don't meet it as a field. A malformed guid is reported
    // but kept.
    const Value guid = body.Take("guid");
    givenGuid = guid.text;
    if (!guid.IsNull() &&
        (givenGuid.size() != 32 || givenGuid.find_first_not_of("0123456789abcdef") != std::string::npos)) {
        guid.location.Error("a guid is 32 lower-case hexadecimal digits");
    }
}

StoredAsset& Import::Emit(std::string_view type, Value fields, std::string payload, std::string_view part) {
    const std::string path =
        AssetPath(folder, part.empty() ? name : fmt::format("{}/{}", name, part), std::string(type));
    // Fields made by the importer have no place in a source, so they take the entry's for later
    // messages.
    if (!fields.location.file) fields.location = body.location;
    fields.key.clear();
    // Only the main asset can have the given guid; parts derive theirs from paths such as
    // "name/part", or they would all share it.
    const std::string guid = part.empty() && !givenGuid.empty() ? givenGuid : DeriveGuid(path);
    return assets.emplace_back(StoredAsset{{guid, path, std::string(type), ""}, std::move(fields), std::move(payload)});
}

std::filesystem::path Import::Locate(const std::string& path) const {
    return sources.Root() / folder / path;
}

std::optional<std::string> Import::ReadFile(const Value& path) {
    auto bytes = ReadWholeFile(Locate(path.text));
    if (!bytes) path.location.Error("can't read the file '{}'", path.text);
    // Only a successful read is recorded.
    if (bytes) inputs.items.push_back(Value::List({Value::Text(""), path, Value::Of(FileHash(*bytes))}));
    return bytes;
}

std::optional<Value> Import::ReadEntry(std::string_view otherKind, const Value& otherName) {
    const std::string kinds[] = {std::string(otherKind)};
    const SourceEntry* other = sources.Find(kinds, otherName);
    if (!other) return std::nullopt;
    Value expanded = Expand(sources, *other);
    // The hash covers the expanded entry, so a change in anything it is expanded from counts as
    // well.
    inputs.items.push_back(Value::List({Value::Of(otherKind), otherName, Value::Of(FileHash(expanded.Encode(false)))}));
    return expanded;
}

namespace {

/// A key's text in terms written as nested maps, whose keys join with dots; null without one.
const Value* FindTerm(const Value& terms, std::string_view key) {
    // For "menu.start.title", a map "menu" is searched for "start.title", and a text keyed
    // "menu.start.title" matches directly. The dot test keeps "men" from matching, and a branch
    // without the term doesn't end the search.
    for (const Value& item : terms.items) {
        if (item.key == key && item.IsText()) return &item;
        if (item.IsMap() && key.starts_with(item.key) && key.size() > item.key.size() && key[item.key.size()] == '.') {
            if (const Value* found = FindTerm(item, key.substr(item.key.size() + 1))) return found;
        }
    }
    return nullptr;
}

std::string Encode(const std::map<std::string, std::string>& wordings) {
    std::string encoded;
    for (const auto& [code, text] : wordings) encoded += fmt::format("{}\n{}\n", code, text);
    return encoded;
}

}

std::map<std::string, std::string> Import::Wordings(const std::string& term) {
    std::map<std::string, std::string> wordings;
    for (const SourceEntry& entry : sources.Entries()) {
        if (entry.kind != "Terms") continue;
        // Entries that lack the term are left out, so adding it later changes the hash.
        if (const Value* text = FindTerm(entry.body, term)) wordings[entry.name] = text->text;
    }
    inputs.items.push_back(
        Value::List({Value::Text("Wordings"), Value::Text(term), Value::Of(FileHash(Encode(wordings)))}));
    return wordings;
}

// Returns the very text whose hash `Wordings` records, so that the cache can compare the two.
std::string Import::EncodedWordings(const std::string& term) {
    return Encode(Wordings(term));
}

StoredAsset& BakedContent::AddResource(std::string_view type, std::string_view name, Value fields) {
    // The bundle is set here, whereas `Emit` leaves it empty.
    const std::string bundle(Assets::ResourcesBundle);
    const std::string path = AssetPath(bundle, name, std::string(type));
    return assets.emplace_back(StoredAsset{{DeriveGuid(path), path, std::string(type), bundle}, std::move(fields), {}});
}

}
