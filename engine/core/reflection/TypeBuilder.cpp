/*
 * Adds fields to a description and finds the marks of whatever was added last.
 */
#include "engine/core/reflection/TypeBuilder.h"

namespace Corvane::Engine {

FieldInfo& TypeBuilderBase::AddField(const char* name, const ValueType& (*valueType)(), size_t offset) {
    latest = Latest::Field;
    // Valid only until the next field is added, which may move the vector's elements.
    return type.fields.emplace_back(FieldInfo{.name = name, .valueType = valueType, .offset = offset});
}

Marks& TypeBuilderBase::LatestMarks() {
    if (latest == Latest::Type) return type.marks;
    return latest == Latest::Field ? type.fields.back().marks : type.methods.back().marks;
}

}
