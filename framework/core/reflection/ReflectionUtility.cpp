/*
 * Filters the type registry by base class or namespace, and measures the distance between classes
 * by walking their bases.
 */
#include "framework/core/reflection/ReflectionUtility.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Corvane::Framework {

std::vector<const TypeInfo*> FindAllSubclasses(const TypeInfo& baseType) {
    return FindAllAssignableTypes(baseType, false);
}

std::vector<const TypeInfo*> FindAllAssignableTypes(const TypeInfo& type, bool includeAbstract) {
    std::vector<const TypeInfo*> types = Types::DerivedFrom(type);
    // Removes the type itself as well, so the result holds only other classes.
    std::erase_if(types, [&](const TypeInfo* each) { return each == &type || (each->isAbstract && !includeAbstract); });
    return types;
}

const ValueType* GetArrayOrListType(const ValueType& type) {
    return type.kind == ValueKind::List ? &type.element() : nullptr;
}

std::vector<const TypeInfo*> ReflectionUtility::GetTypesInNameSpace(std::string_view nameSpace) {
    std::vector<const TypeInfo*> types;
    for (const TypeInfo* type : Types::All()) {
        // Cuts at the last dot, so "A.B.C" is in "A.B" but not in "A".
        if (type->fullName.substr(0, type->fullName.rfind('.')) == nameSpace) types.push_back(type);
    }
    return types;
}

int ReflectionUtility::GetNumberOfBaseTypesBetween(const TypeInfo& derivedType, const TypeInfo& baseType) {
    if (&derivedType == &baseType) return 0;
    for (const TypeInfo::BaseInfo& base : derivedType.bases) {
        // Follows the bases in order and takes the first path that arrives, not the shortest. A
        // dead end returns -1, which is skipped rather than counted as a step.
        if (const int steps = GetNumberOfBaseTypesBetween(*base.type, baseType); steps >= 0) return steps + 1;
    }
    return -1;
}

}
