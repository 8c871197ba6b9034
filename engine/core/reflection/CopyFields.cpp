/*
 * Copies reflected objects field by field, using the type descriptions instead of code for each
 * class. CopyFields handles a whole object and CopyValue a single value; they call each other for
 * nested records, shared objects and container elements. The same `remap` travels through the
 * recursion, so references at any depth are redirected alike.
 */
#include "engine/core/reflection/CopyFields.h"

#include "engine/core/Error.h"
#include "engine/core/reflection/ValueType.h"

namespace Corvane::Engine {
namespace {

template <class T> void Assign(void* from, void* to) {
    ValueTypes::As<T>(to) = ValueTypes::As<T>(from);
}

void CopyOwnAndInherited(const TypeInfo& type, void* from, void* to, const ObjectRemap& remap) {
    // Bases come first, so the type's own `assign` and fields have the last word. The cast gives
    // the address of the base part within each object.
    for (const auto& base : type.bases) CopyOwnAndInherited(*base.type, base.cast(from), base.cast(to), remap);
    if (type.assign) type.assign(to, from);
    for (const FieldInfo& field : type.fields) {
        if (!field.stored) continue;
        field.Read(from, [&](void* source) {
            field.Modify(to, [&](void* target) { CopyValue(field.Type(), source, target, remap); });
        });
    }
}

// Gives the target its own object instead of a second owner of the original. Nothing records the
// copies, so two fields that share one object end up with two.
void CopyShared(const ValueType& type, void* from, void* to, const ObjectRemap& remap) {
    const Instance original = type.getShared(from);
    if (!original.object) return type.setShared(to, nullptr);
    if (!original.type->createShared) throw InvalidOperationError("A {} can't be copied", original.type->name);
    // Creates the object from its own type, not the field's declared one, so the fields of a
    // derived class are copied too. The Cast below then yields the pointer for the declared type.
    const std::shared_ptr<void> copy = original.type->createShared();
    CopyFields(original, {copy.get(), original.type}, remap);
    type.setShared(to, {copy, original.type->Cast(copy.get(), type.type())});
}

}

// `beforeStore` runs on the source before anything is read and `afterLoad` on the target once all
// fields are set. Nested records and shared objects pass through here, so their hooks run as well,
// before the outer `afterLoad`.
void CopyFields(Instance from, Instance to, const ObjectRemap& remap) {
    if (from.type->beforeStore) from.type->beforeStore(from.object);
    CopyOwnAndInherited(*from.type, from.object, to.object, remap);
    if (to.type->afterLoad) to.type->afterLoad(to.object);
}

void CopyValue(const ValueType& type, void* from, void* to, const ObjectRemap& remap) {
    switch (type.kind) {
    case ValueKind::Bool: return Assign<bool>(from, to);
    case ValueKind::Float: return Assign<float>(from, to);
    case ValueKind::Double: return Assign<double>(from, to);
    case ValueKind::String: return Assign<std::string>(from, to);
    case ValueKind::Integer:
    case ValueKind::Enum: return void(type.setInteger(to, type.getInteger(from)));
    case ValueKind::Record: return CopyFields({from, &type.type()}, {to, &type.type()}, remap);
    case ValueKind::Shared: return CopyShared(type, from, to, remap);
    case ValueKind::Reference: {
        Object* target = type.getObject(from);
        // A reference is never followed or duplicated. If its object is in `remap` the target gets
        // the counterpart, otherwise it points to the same object as the source.
        const auto copy = remap.find(target);
        return void(type.setObject(to, copy != remap.end() ? copy->second : target));
    }
    case ValueKind::List:
    case ValueKind::Optional:
        // Resizing first gives `at` an element to write to for each index, and drops surplus
        // elements of the target.
        type.resize(to, type.count(from));
        for (size_t i = 0; i < type.count(from); ++i)
            CopyValue(type.element(), type.at(from, i), type.at(to, i), remap);
        return;
    case ValueKind::Set:
    case ValueKind::Map:
        type.resize(to, 0);
        return type.forEach(from, [&](void* key, void* element) {
            // The key is completed in a temporary before the insertion, because its place in the
            // container depends on its value. The element is then filled in where `insert` put it;
            // a null result leaves nothing more to copy.
            type.key().withTemporary([&](void* keyCopy) {
                CopyValue(type.key(), key, keyCopy, remap);
                if (void* elementCopy = type.insert(to, keyCopy))
                    CopyValue(type.element(), element, elementCopy, remap);
            });
        });
    }
}

}
