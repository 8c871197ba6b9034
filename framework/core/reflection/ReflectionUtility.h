#pragma once

#include "engine/core/reflection/ValueType.h"

#include <span>

// Questions about the registered types.
namespace Corvane::Framework {

/// The classes derived from `baseType` that are not abstract, in the order they were registered.
std::vector<const TypeInfo*> FindAllSubclasses(const TypeInfo& baseType);
/// The same, with the abstract ones if asked.
std::vector<const TypeInfo*> FindAllAssignableTypes(const TypeInfo& type, bool includeAbstract);
/// The element type of a list; null for anything else.
const ValueType* GetArrayOrListType(const ValueType& type);

namespace ReflectionUtility {

/// Those directly in a dotted namespace such as "Corvane.Framework".
std::vector<const TypeInfo*> GetTypesInNameSpace(std::string_view nameSpace);
/// 0 for the same class, -1 for one that doesn't derive from `baseType`.
int GetNumberOfBaseTypesBetween(const TypeInfo& derivedType, const TypeInfo& baseType);

/// Those that carry or inherit the mark.
template <class Mark> std::vector<const TypeInfo*> GetTypesWithAttribute(std::span<const TypeInfo* const> types) {
    std::vector<const TypeInfo*> marked(types.begin(), types.end());
    std::erase_if(marked, [](const TypeInfo* type) { return !type->FindMark<Mark>(); });
    return marked;
}

}
}
