/*
 * Holds one process-wide table of classes: a list in order of addition and two hash indexes, by
 * short and by full name. Add fills all three, and the queries read them. The index keys are views
 * of the names inside the TypeInfo, so an added TypeInfo must stay alive with its names unchanged.
 */
#include "engine/core/reflection/TypeRegistry.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/reflection/Value.h"

namespace Corvane::Engine {
namespace {

using Index = std::unordered_map<std::string_view, const TypeInfo*>;

struct Registry {
    std::vector<const TypeInfo*> all;
    Index byName, byFullName;
};

AppStatic<Registry> registry;

const TypeInfo* Lookup(const Index& index, std::string_view name) {
    const auto found = index.find(name);
    return found != index.end() ? found->second : nullptr;
}

}

void Types::Add(const TypeInfo& type) {
    // When the name is taken, emplace changes nothing and returns the existing entry. Adding the
    // same TypeInfo twice therefore does nothing, while another one throws before the other two
    // containers are touched.
    const auto [entry, added] = registry->byName.emplace(type.name, &type);
    if (entry->second != &type) {
        throw InvalidOperationError("{} and {} have the same name", entry->second->fullName, type.fullName);
    }
    if (!added) return;
    registry->byFullName.emplace(type.fullName, &type);
    registry->all.push_back(&type);
}

const TypeInfo* Types::Find(std::string_view name) {
    return Lookup(registry->byName, name);
}

const TypeInfo* Types::FindByFullName(std::string_view fullName) {
    return Lookup(registry->byFullName, fullName);
}

std::span<const TypeInfo* const> Types::All() {
    return registry->all;
}

std::vector<const TypeInfo*> Types::DerivedFrom(const TypeInfo& base) {
    std::vector<const TypeInfo*> derived;
    std::ranges::copy_if(All(), std::back_inserter(derived), [&](const TypeInfo* type) { return type->IsA(base); });
    return derived;
}

std::string Types::Suggest(std::string_view wrong, const TypeInfo& base) {
    std::vector<std::string> names;
    for (const TypeInfo* type : DerivedFrom(base)) names.push_back(type->name);
    return Suggestion(wrong, names);
}

}
