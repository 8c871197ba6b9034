/*
 * Indexes asset entries by GUID, path and name, and resolves a name written in content to one
 * entry. Candidates gathers the entries that match both name and type, and Choose then picks one
 * by its closeness to the file that names it, or logs why it can't.
 */
#include "engine/assets/AssetCatalog.h"

#include "engine/assets/Asset.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Scene.h"

namespace Corvane::Engine {

size_t Nearness(std::string_view path, SourceLocation from) {
    const std::string_view file = from.file ? std::string_view(*from.file) : "";
    // Counts the slashes in the common beginning, so a folder matched only in part doesn't count:
    // "ui/shop/a" and "ui/shop2/b" share "ui/shop", which gives 1. Without a source file the
    // result is 0.
    return size_t(std::count(path.begin(), std::ranges::mismatch(path, file).in1, '/'));
}

bool EndsWithPath(std::string_view path, std::string_view end) {
    // "ui/icon" ends with "icon", but "ui/bigicon" doesn't. Comparing the sizes first keeps the
    // index from going below zero.
    return path.ends_with(end) && (path.size() == end.size() || path[path.size() - end.size() - 1] == '/');
}

void AssetCatalog::Add(AssetEntry entry) {
    if (byPath.contains(entry.path)) return;
    // The maps hold pointers to the entry and views of its strings. A deque doesn't move its
    // elements when it grows at the end, so these stay valid as long as entries are neither
    // removed nor changed.
    const AssetEntry& added = entries.emplace_back(std::move(entry));
    byGuid[added.guid] = &added;
    byPath[added.path] = &added;
    byName[added.Name()].push_back(&added);
}

const AssetEntry* AssetCatalog::FindByGuid(std::string_view guid) const {
    const auto found = byGuid.find(guid);
    return found != byGuid.end() ? found->second : nullptr;
}

const AssetEntry* AssetCatalog::FindByPath(std::string_view path) const {
    const auto found = byPath.find(path);
    return found != byPath.end() ? found->second : nullptr;
}

bool AssetCatalog::CanBe(const AssetEntry& entry, const TypeInfo& wanted) {
    if (entry.type == AssetEntry::SceneType) return &wanted == &TypeOf<Scene>();
    // Object itself, or a type outside the Object hierarchy such as an interface, rules out no
    // template and no registered type.
    const bool open = &wanted == &TypeOf<Object>() || !wanted.IsA(TypeOf<Object>());
    if (entry.type == AssetEntry::TemplateType) {
        // A template can stand for its root object or for a component on it.
        return open || &wanted == &TypeOf<SceneObject>() || wanted.IsA(TypeOf<Component>());
    }
    const TypeInfo* type = Types::Find(entry.type);
    return type && (open || type->IsA(wanted));
}

std::vector<const AssetEntry*> AssetCatalog::Candidates(std::string_view name, const TypeInfo& wanted) const {
    if (name.starts_with('@')) name.remove_prefix(1);
    std::vector<const AssetEntry*> candidates;
    // An exact path or GUID ends the search: if its type doesn't fit, entries that merely share
    // the name aren't tried.
    if (const AssetEntry* exact = FindByPath(name) ? FindByPath(name) : FindByGuid(name)) {
        // "shop/icon" is looked up as "icon", then kept only where the stem ends with "shop/icon".
        // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole name is used.
        candidates.push_back(exact);
    } else if (const auto named = byName.find(name.substr(name.rfind('/') + 1)); named != byName.end()) {
        std::ranges::copy_if(named->second, std::back_inserter(candidates),
                             [&](const AssetEntry* entry) { return EndsWithPath(entry->Stem(), name); });
    }
    std::erase_if(candidates, [&](const AssetEntry* entry) { return !CanBe(*entry, wanted); });
    return candidates;
}

const AssetEntry* AssetCatalog::Choose(const Value& name, const TypeInfo& wanted,
                                       std::vector<const AssetEntry*> candidates) const {
    if (candidates.size() == 1) return candidates.front();
    if (candidates.empty()) {
        std::vector<std::string> names;
        for (const AssetEntry& entry : entries) {
            if (CanBe(entry, wanted) && entry.Name() != name.text) names.emplace_back(entry.Name());
        }
        // Searches again with the type left open, to tell a name of the wrong type from one that
        // doesn't exist.
        const auto others = Candidates(name.text, TypeOf<Object>());
        const std::string hint =
            others.empty() ? Suggestion(name.text, names) : fmt::format(" {} is not one.", others.front()->path);
        name.location.Error("there is no {} named '{}'.{}", wanted.name, name.text, hint);
        return nullptr;
    }

    const auto nearness = [&](const AssetEntry* entry) { return Nearness(entry->path, name.location); };
    std::ranges::stable_sort(candidates, std::greater(), nearness);
    // At least two candidates are left here. The nearest wins only if it is strictly nearer than
    // the next: 2 against 1 decides, 2 against 2 is an error.
    if (nearness(candidates[0]) > nearness(candidates[1])) return candidates[0];
    name.location.Error("'{}' could be {} or {}; write more of the path", name.text, candidates[0]->Stem(),
                        candidates[1]->Stem());
    return nullptr;
}

}
