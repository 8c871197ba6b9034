/*
 * Gives the panel one uniform way to show and edit a reflected member. Number, SetNumber, Text and
 * Nested reach the value through Read or Write, which lend its address for the length of a visit
 * and go through the property when there is one. Once the owner is gone the visit doesn't run, and
 * these methods return the value they started from.
 */
#include "devtools/panel/TweakableField.h"

#include "framework/core/app/TweakPanelService.h"

#include <fmt/format.h>

namespace Corvane::Project {

// The field is kept by reference and the property by pointer, so both descriptions must outlive
// this object.
TweakableField::TweakableField(Ref<Object> owner, void* declaring, const FieldInfo& field, const FieldInfo* property,
                               bool forceReadOnly)
    : owner(std::move(owner)), declaring(declaring), field(field), property(property), forceReadOnly(forceReadOnly) {}

bool TweakableField::IsSupportedWritableType(const ValueType& type) {
    if (type.kind == ValueKind::Float || type.kind == ValueKind::Bool || type.kind == ValueKind::Enum) return true;
    // Other integer widths don't pass, though Number can still read them through the type's own
    // getter.
    return type.kind == ValueKind::Integer && *type.id == typeid(int32_t);
}

// The forced flag wins. A marked property then goes by its own flag alone, whatever its type,
// whereas a plain field needs an editable type and, if a property is paired with it, one that can
// be written.
bool TweakableField::IsReadOnly() const {
    if (forceReadOnly) return true;
    if (field.property) return field.readOnly;
    return !IsSupportedWritableType(Type()) || (property && property->readOnly);
}

bool TweakableField::IsTweakableClass() const {
    const ValueType& type = Type();
    const bool holdsClass =
        type.kind == ValueKind::Record || type.kind == ValueKind::Reference || type.kind == ValueKind::Shared;
    // The kind is tested first, so the described type is asked for its mark only for these three
    // kinds.
    return holdsClass && type.type().FindMark<TweakableClassAttribute>();
}

bool TweakableField::CanBeList() const {
    const ValueKind kind = Type().kind;
    return kind == ValueKind::List || kind == ValueKind::Optional || kind == ValueKind::Set || kind == ValueKind::Map;
}

void TweakableField::Read(FunctionRef<void(void*)> visit) const {
    if (owner) Accessor().Read(declaring, visit);
}

void TweakableField::Write(FunctionRef<void(void*)> visit) const {
    if (owner) Accessor().Modify(declaring, visit);
}

double TweakableField::Number() const {
    double number = 0;
    Read([&](void* value) {
        const ValueType& type = Type();
        if (type.kind == ValueKind::Float) number = *static_cast<float*>(value);
        if (type.kind == ValueKind::Double) number = *static_cast<double*>(value);
        if (type.kind == ValueKind::Bool) number = *static_cast<bool*>(value);
        if (type.getInteger) number = double(type.getInteger(value));
    });
    return number;
}

bool TweakableField::SetNumber(double number) const {
    bool fits = true;
    Write([&](void* value) {
        const ValueType& type = Type();
        if (type.kind == ValueKind::Float) *static_cast<float*>(value) = float(number);
        if (type.kind == ValueKind::Double) *static_cast<double*>(value) = number;
        if (type.kind == ValueKind::Bool) *static_cast<bool*>(value) = number != 0;
        // The fraction is cut off before the setter judges the number, so 2.9 arrives as 2 and
        // -2.9 as -2.
        if (type.setInteger) fits = type.setInteger(value, int64_t(number));
    });
    return fits;
}

std::string TweakableField::ValueText(const ValueType& type, const void* value) {
    if (!value) return "null";
    switch (type.kind) {
    case ValueKind::Bool: return *static_cast<const bool*>(value) ? "True" : "False";
    case ValueKind::Integer: return std::to_string(type.getInteger(value));
    // Formatted as a float, 0.1 shows as 0.1; widened to double first, it would show as
    // 0.10000000149011612.
    case ValueKind::Float: return fmt::format("{}", *static_cast<const float*>(value));
    case ValueKind::Double: return fmt::format("{}", *static_cast<const double*>(value));
    case ValueKind::String: return *static_cast<const std::string*>(value);
    case ValueKind::Enum: return type.enumeration().NameOf(type.getInteger(value));
    case ValueKind::Reference: {
        const Object* object = type.getObject(value);
        return object ? object->Describe() : "null";
    }
    case ValueKind::Shared: {
        const Instance instance = type.getShared(value);
        return instance.object ? instance.type->name : "null";
    }
    case ValueKind::Record: return type.type().name;
    default: return fmt::format("{} items", type.count(value));
    }
}

std::string TweakableField::Text() const {
    std::string text = "null";
    Read([&](void* value) { text = ValueText(Type(), value); });
    return text;
}

// For a record in a plain field the result points into the owner's own memory, so it must not be
// used once the owner is gone.
Instance TweakableField::Nested() const {
    Instance nested;
    Read([&](void* value) {
        const ValueType& type = Type();
        // A record behind a property is a copy that ends with the visit.
        if (type.kind == ValueKind::Record && !Accessor().property) nested = {value, &type.type()};
        if (type.kind == ValueKind::Shared) nested = type.getShared(value);
        if (type.kind == ValueKind::Reference) {
            if (Object* object = type.getObject(value)) nested = InstanceOf(*object);
        }
    });
    return nested;
}

}
