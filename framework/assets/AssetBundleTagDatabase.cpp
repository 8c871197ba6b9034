/*
 * Answers which bundles share a tag from a table kept in a built-in resource, which is asked for
 * anew on every call.
 */
#include "framework/assets/AssetBundleTagDatabase.h"

#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"

namespace Corvane::Framework {

void AssetBundleTagDatabase::Reflect(TypeBuilder<AssetBundleTagDatabase>& type) {
    type.Base<Asset>().Field("tags", &AssetBundleTagDatabase::tagToBundleNames);
}

std::vector<std::string> AssetBundleTagDatabase::Tags() {
    std::vector<std::string> tags;
    for (const auto& [tag, bundles] : Table()) tags.push_back(tag);
    return tags;
}

std::vector<std::string> AssetBundleTagDatabase::GetBundlesWithTag(const std::string& tag) {
    auto table = Table();
    if (!table.contains(tag)) Log::Warning("WARNING: No bundles found for with tag: {}", tag);
    // The table is a copy, so indexing it with an unknown tag adds an empty list to that copy
    // alone and returns it.
    return table[tag];
}

std::map<std::string, std::vector<std::string>> AssetBundleTagDatabase::Table() {
    const auto database = Assets::LoadResource<AssetBundleTagDatabase>("AssetBundleTagDatabase");
    if (!database) return {};
    return database->tagToBundleNames;
}

}
