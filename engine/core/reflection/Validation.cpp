/*
 * Walks a reflected object, reports required fields that are empty and runs the validate hooks.
 * The two Check overloads call each other: one visits the fields of a record, the other finds the
 * records inside a field's value.
 */
#include "engine/core/reflection/Validation.h"

#include "engine/core/reflection/ValueType.h"

namespace Corvane::Engine {
namespace {

/// A record counts as empty when its first field is, which suits records that wrap one reference or name.
bool IsEmpty(const ValueType& type, void* value) {
    switch (type.kind) {
    case ValueKind::String: return ValueTypes::As<std::string>(value).empty();
    case ValueKind::Reference: return !type.getObject(value);
    case ValueKind::Shared: return !type.getShared(value).object;
    case ValueKind::Record: {
        std::optional<bool> empty;
        type.type().ForEachField(value, [&](const FieldInfo& field, void* object) {
            // Once the first field has answered, later ones are visited but not read: a record of
            // an empty name and a weight of 5 is empty.
            if (!empty) field.Read(object, [&](void* first) { empty = IsEmpty(field.Type(), first); });
        });
        return empty.value_or(false);
    }
    // Numbers, booleans and enums have no count, so a required integer of 0 passes.
    default: return type.count && type.count(value) == 0;
    }
}

}

void Validation::Run(const Object& subject, SourceLocation location) {
    Validation validation(subject, location);
    try {
        // An exception, such as one from a hook, ends the walk and becomes an ordinary error.
        validation.Check(InstanceOf(subject));
    } catch (const std::exception& error) {
        validation.Error("{}", error.what());
    }
}

void Validation::Check(Instance record) {
    // Kept per record: a field missing in a nested record skips that record's hook, not the hook
    // of its holder.
    bool complete = true;
    record.type->ForEachField(record.object, [&](const FieldInfo& field, void* object) {
        if (!field.stored) return;
        field.Read(object, [&](void* value) {
            if (!field.required || !IsEmpty(field.Type(), value)) return Check(field.Type(), value);
            Error("'{}' is required", field.name);
            complete = false;
        });
    });
    // So a hook may rely on the required fields.
    if (complete && record.type->validate) record.type->validate(record.object, *this);
}

void Validation::Check(const ValueType& type, void* value) {
    if (type.kind == ValueKind::Record) {
        Check({value, &type.type()});
    } else if (type.kind == ValueKind::Shared) {
        // The instance has the actual class, so fields of a subclass are checked too.
        if (const Instance held = type.getShared(value); held.object) Check(held);
    } else if (type.kind == ValueKind::Map) {
        type.forEach(value, [&](void*, void* element) { Check(type.element(), element); });
    } else if (type.at) {
        for (size_t i = 0; i < type.count(value); ++i) Check(type.element(), type.at(value, i));
    }
}

}
