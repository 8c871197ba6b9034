#pragma once

#include "engine/assets/BundleFile.h"
#include "engine/core/Object.h"

#include <deque>
#include <unordered_map>

namespace Corvane::Engine {

/// The number of leading folders that `path` shares with the file of `from`.
size_t Nearness(std::string_view path, SourceLocation from);
/// Whether `end` is the last whole names of `path`.
bool EndsWithPath(std::string_view path, std::string_view end);

/// The table of assets, and the rules by which a name in content picks one.
class AssetCatalog {
public:
    /// An entry whose path is known already is ignored.
    void Add(AssetEntry entry);

    const std::deque<AssetEntry>& Entries() const { return entries; }
    const AssetEntry* FindByGuid(std::string_view guid) const;
    const AssetEntry* FindByPath(std::string_view path) const;

    /// Whether its type allows it to be a `wanted`. For an interface or a component only loading it can tell for sure.
    static bool CanBe(const AssetEntry& entry, const TypeInfo& wanted);
    /// Those that can be a `wanted` and have `name` as their GUID, their name or the end of their path.
    std::vector<const AssetEntry*> Candidates(std::string_view name, const TypeInfo& wanted) const;
    /// The only candidate, or the one whose folder is nearest to the file that names it. Otherwise null, after logging
    /// why.
    const AssetEntry* Choose(const Value& name, const TypeInfo& wanted,
                             std::vector<const AssetEntry*> candidates) const;

private:
    std::deque<AssetEntry> entries;
    std::unordered_map<std::string_view, const AssetEntry*> byGuid, byPath;
    std::unordered_map<std::string_view, std::vector<const AssetEntry*>> byName;
};

}
