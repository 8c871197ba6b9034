#pragma once

#include "engine/core/reflection/ValueType.h"

#include <string>

namespace Corvane::Project {

/// One marked member of one object, read and written through its property when it has one.
class TweakableField {
public:
    /// `declaring` is the object as the class that declares `field`; `property` is the same-named property beside a
    /// marked plain field, if there is one.
    /// `owner` is the object whose memory holds the value: once it is gone the value is neither read nor written.
    TweakableField(Ref<Object> owner, void* declaring, const FieldInfo& field, const FieldInfo* property,
                   bool forceReadOnly);

    const std::string& Name() const { return (property ? property : &field)->name; }
    const ValueType& Type() const { return field.Type(); }

    bool IsReadOnly() const;
    bool IsTweakableClass() const;
    bool CanBeList() const;
    bool ForceReadOnly() const { return forceReadOnly; }

    bool IsAlive() const { return bool(owner); }
    const Ref<Object>& Owner() const { return owner; }
    /// Lends the current value; nothing once the owner is gone.
    void Read(FunctionRef<void(void* value)> visit) const;
    /// Lends the current value and keeps what `visit` changes.
    void Write(FunctionRef<void(void* value)> visit) const;

    /// Float, Integer, Bool and Enum members, as a number.
    double Number() const;
    /// False when the number does not fit.
    bool SetNumber(double value) const;

    /// What a read-only row shows.
    std::string Text() const;
    /// The object it holds, for a nested block; empty when it holds none.
    Instance Nested() const;

    /// Float, 32-bit integer, bool and enumerations can be edited; nothing else.
    static bool IsSupportedWritableType(const ValueType& type);
    /// The value of any supported kind as the panel shows it.
    static std::string ValueText(const ValueType& type, const void* value);

private:
    const FieldInfo& Accessor() const { return property ? *property : field; }

    Ref<Object> owner;
    void* declaring;
    const FieldInfo& field;
    const FieldInfo* property;
    bool forceReadOnly;
};

}
