#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/BundleFile.h"
#include "engine/core/reflection/TypeBuilder.h"

#include <deque>
#include <limits>

namespace Corvane::Engine {

/// The table of all baked assets, and loading by name from the local data folder.
///
/// `T` is an asset class or an interface of one; `SceneObject` for a template's root; or a component on such a root.
/// What is loaded here stays loaded. Most code needs none of this: a `Ref` field is filled from content.
namespace Assets {

/// Where the loads have got to. Take one as a scene loads, and hand it to `UnloadUnusedSince` once it has gone.
uint64_t LoadMark();
/// Frees what was loaded since `mark`, and before `until` if given, other than through this namespace, and that no
/// `Ref` reaches any more (a live object's mesh is reached through its renderer), apart from shaders, whose programs
/// cost a frame to compile again. What was freed is loaded again when it is next asked for. The number of assets freed.
size_t UnloadUnusedSince(uint64_t mark, uint64_t until = std::numeric_limits<uint64_t>::max());
/// The assets, templates included, that are loaded now.
size_t LoadedCount();

/// The bundle of built-in resources: what lies in content/resources, which needs no asset database.
inline constexpr std::string_view ResourcesBundle = "resources";

const std::deque<AssetEntry>& Entries();
/// Null if there is none.
const AssetEntry* FindByGuid(std::string_view guid);
const AssetEntry* FindByPath(std::string_view path);

/// The entry that content means by `name`, among those that can be a `wanted` (`Scene` for scenes), without loading it.
/// Null after logging an error with the place of `name`.
const AssetEntry* Find(const Value& name, const TypeInfo& wanted);

/// Empty, with an error in the log, if it can't be loaded.
Ref<Object> Load(const AssetEntry& entry);
Ref<Object> Load(std::string_view name, const ValueType& reference);
Ref<Object> LoadResource(std::string_view name, const ValueType& reference);
/// The asset with the GUID, loaded as a field of `user` would be, for what an asset names only by GUID and needs later:
/// it lasts while something refers to it. Empty, with an error in the log, if it can't be loaded.
Ref<Object> LoadFor(const Asset& user, std::string_view guid);
std::vector<Ref<Object>> LoadAll(const TypeInfo& type);

/// By name, or by the end of its path where names collide. Empty, with an error in the log, if there is none.
template <class T> Ref<T> Load(std::string_view name) {
    return Load(name, ValueTypeOf<Ref<T>>()).template As<T>();
}

/// A built-in resource by name. Empty, and nothing logged, if there is none.
template <class T> Ref<T> LoadResource(std::string_view name) {
    return LoadResource(name, ValueTypeOf<Ref<T>>()).template As<T>();
}

/// Every asset of the class `T` or a subclass, in the order of their content files.
template <class T> std::vector<Ref<T>> LoadAll() {
    std::vector<Ref<T>> all;
    for (const Ref<Object>& asset : LoadAll(TypeOf<T>())) all.push_back(asset.As<T>());
    return all;
}

}
}
