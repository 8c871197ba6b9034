#pragma once

#include "engine/core/reflection/Value.h"

#include <filesystem>
#include <map>

namespace Corvane::Bake {

using namespace Engine;

/// One `Kind Name: body` of a content file, as it was written.
struct SourceEntry {
    std::string kind, name;
    /// Below content/.
    std::string folder;
    Value body;

    /// False for the kinds that only serve other entries.
    bool IsAsset() const { return kind != "Fragment" && kind != "Constants" && kind != "Bundle"; }
};

/// All the YAML of a content folder.
class Sources {
public:
    Sources() = default;
    explicit Sources(std::filesystem::path root);

    /// Adds one more file's entries and lends them until the next call.
    std::span<const SourceEntry> Add(const std::string& fileName, Value file);

    const std::filesystem::path& Root() const { return root; }
    const std::vector<SourceEntry>& Entries() const { return entries; }
    /// The entries of all `Constants`, unexpanded.
    const Value& Constants() const { return constants; }

    /// The entry of one of these kinds that `name` means, the nearest to its file if there are several; null after
    /// logging why there is none. `except` is never chosen.
    const SourceEntry* Find(std::span<const std::string> kinds, const Value& name,
                            const SourceEntry* except = nullptr) const;

    /// That of the nearest `Bundle` entry in the folder or above it; else the name of the top folder.
    std::string BundleOf(std::string folder) const;
    std::map<std::string, std::vector<std::string>> BundleTags() const;

private:
    std::filesystem::path root;
    std::vector<SourceEntry> entries;
    std::multimap<std::string, size_t> byName;
    std::map<std::string, std::string> bundleOfFolder;
    Value constants;
};

}
