/*
 * Gives the game free functions that forward to the single `AssetLibrary`. Loads made here pass no
 * user, which pins the bundle and keeps the asset, except for `LoadFor`, which loads on behalf of
 * an existing asset.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/AssetLibrary.h"

namespace Corvane::Engine {

uint64_t Assets::LoadMark() {
    return AssetLibrary::Get().LoadMark();
}

size_t Assets::UnloadUnusedSince(uint64_t mark, uint64_t until) {
    return AssetLibrary::Get().UnloadUnusedSince(mark, until);
}

size_t Assets::LoadedCount() {
    return AssetLibrary::Get().LoadedCount();
}

const std::deque<AssetEntry>& Assets::Entries() {
    return AssetLibrary::Get().Catalog().Entries();
}

const AssetEntry* Assets::FindByGuid(std::string_view guid) {
    return AssetLibrary::Get().Catalog().FindByGuid(guid);
}

const AssetEntry* Assets::FindByPath(std::string_view path) {
    return AssetLibrary::Get().Catalog().FindByPath(path);
}

const AssetEntry* Assets::Find(const Value& name, const TypeInfo& wanted) {
    const AssetCatalog& catalog = AssetLibrary::Get().Catalog();
    return catalog.Choose(name, wanted, catalog.Candidates(name.text, wanted));
}

Ref<Object> Assets::Load(const AssetEntry& entry) {
    return AssetLibrary::Get().Load(entry, nullptr);
}

Ref<Object> Assets::LoadFor(const Asset& user, std::string_view guid) {
    const AssetEntry* entry = FindByGuid(guid);
    // The user's own entry is needed for its bundle, which becomes the user of the load, so an
    // asset that isn't in the table can't load anything this way.
    const AssetEntry* userEntry = FindByGuid(user.AssetGuid());
    if (!entry || !userEntry) {
        Log::Error("{} names an asset {} that is not there", user.Describe(), guid);
        return nullptr;
    }
    return AssetLibrary::Get().LoadFor(*entry, *userEntry);
}

Ref<Object> Assets::Load(std::string_view name, const ValueType& reference) {
    return AssetLibrary::Get().Resolve(Value::Of(name), reference, nullptr);
}

Ref<Object> Assets::LoadResource(std::string_view name, const ValueType& reference) {
    for (const AssetEntry* entry : AssetLibrary::Get().Catalog().Candidates(name, reference.type())) {
        // Skipped before loading, so a candidate of the same name in another bundle is neither
        // loaded nor pinned. The first one that fits wins; several matches are no error here.
        if (entry->bundle != ResourcesBundle) continue;
        if (Object* found = AssetLibrary::Adapt(Load(*entry).Get(), reference)) return found;
    }
    return nullptr;
}

std::vector<Ref<Object>> Assets::LoadAll(const TypeInfo& type) {
    std::vector<Ref<Object>> all;
    // Loading may add to the table.
    for (size_t i = 0; i < Entries().size(); ++i) {
        // Indexing with a fresh size each time also visits entries that a load in this loop
        // appends, whereas iterators into a deque are invalidated when it grows.
        if (!AssetCatalog::CanBe(Entries()[i], type)) continue;
        if (Ref<Object> asset = Load(Entries()[i])) all.push_back(std::move(asset));
    }
    return all;
}

}
