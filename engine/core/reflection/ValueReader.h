#pragma once

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/reflection/Value.h"

namespace Corvane::Engine {

/// Reads content into reflected values. A mistake is logged with its file and line, and reading goes on.
///
/// A record is a map of its fields, a list of them in order, or its shorthand field alone. A list may be written as its
/// only element. A `shared_ptr` to a subclass is `{Subclass: {fields}}`, or just `Subclass`.
class ValueReader {
public:
    virtual ~ValueReader() = default;

    template <class T> void Read(const Value& value, T& into) { Read(value, ValueTypeOf<T>(), &into); }
    /// `fallback` for a null value: `reader.Get(map["radius"], 0.5f)`.
    template <class T> T Get(const Value& value, T fallback = {}) {
        if (!value.IsNull()) Read(value, fallback);
        return fallback;
    }
    void Read(const Value& value, const ValueType& type, void* into);

    /// Through the class's own notation if it has one; then runs its after-load hook.
    void ReadRecord(const Value& value, Instance into);
    /// The usual way, for a parser that has taken out what it understands.
    void ReadFields(const Value& value, Instance into);
    template <class T> void ReadFields(const Value& value, T& into) { ReadFields(value, {&into, &TypeOf<T>()}); }

    /// The component or asset being read, when it is one.
    virtual Object* Subject() const { return nullptr; }

protected:
    /// The object that `name` means, which `reference` must accept; null after logging why there is none.
    virtual Object* Resolve(const Value& name, const ValueType& reference);

private:
    void ReadScalar(const Value& value, const ValueType& type, void* into);
    void ReadEnum(const Value& value, const ValueType& type, void* into);
    void ReadList(const Value& value, const ValueType& type, void* into);
    void ReadKeyed(const Value& value, const ValueType& type, void* into);
    void ReadShared(const Value& value, const ValueType& type, void* into);
    void ReadField(const Value& value, const FieldInfo& field, void* object);
};

}
