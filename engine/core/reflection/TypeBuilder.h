#pragma once

#include "engine/core/reflection/ValueType.h"

#include <bit>

namespace Corvane::Engine {

/// The part of `TypeBuilder` that doesn't depend on the class, so that it is compiled once.
class TypeBuilderBase {
protected:
    explicit TypeBuilderBase(TypeInfo& type) : type(type) {}
    FieldInfo& AddField(const char* name, const ValueType& (*valueType)(), size_t offset);
    Marks& LatestMarks();

    TypeInfo& type;
    enum class Latest { Type, Field, Method } latest = Latest::Type;
};

/// Describes a class, in its `Reflect` function:
///
///     void Oven::Reflect(TypeBuilder<Oven>& type) {
///         type.Base<Component>().Field("door", &Oven::door).Required().Field("bakeTime", &Oven::bakeTime);
///     }
///
/// A subclass that adds no fields needs no `Reflect` of its own.
template <class T> class TypeBuilder : TypeBuilderBase {
public:
    explicit TypeBuilder(TypeInfo& type) : TypeBuilderBase(type) {}

    /// A base class whose fields it inherits, or an interface that a `shared_ptr` field holds it by.
    template <class Parent> TypeBuilder& Base() {
        type.bases.push_back(
            {&TypeOf<Parent>(), [](void* derived) -> void* { return static_cast<Parent*>(static_cast<T*>(derived)); }});
        return *this;
    }

    /// The dotted name that saves and peers know it by, where that is not its C++ name.
    TypeBuilder& FullName(const char* name) { return type.fullName = name, *this; }
    /// The name that content knows it by, where two classes share a C++ name.
    TypeBuilder& Name(const char* name) { return type.name = name, *this; }
    /// Lets outside text, such as a save or another player's message, create it.
    TypeBuilder& Record() { return type.isRecord = true, *this; }

    template <class F, class Class> TypeBuilder& Field(const char* name, F Class::* member) {
        AddField(name, &ValueTypeOf<F>, std::bit_cast<size_t>(static_cast<F T::*>(member)));
        return *this;
    }

    /// A field behind accessors: methods, or lambdas that take the object first.
    template <class Get, class Set> TypeBuilder& Property(const char* name, Get get, Set set) {
        using F = std::remove_cvref_t<std::invoke_result_t<Get, T&>>;
        AddField(name, &ValueTypeOf<F>, 0).property = [get, set](void* object, bool write, FieldInfo::Visitor visit) {
            F value = std::invoke(get, *static_cast<T*>(object));
            visit(&value);
            if (write) std::invoke(set, *static_cast<T*>(object), std::move(value));
        };
        return *this;
    }

    /// A value that can only be read: tools show it, and nothing loads, clones or saves it.
    template <class Get> TypeBuilder& Property(const char* name, Get get) {
        using F = std::remove_cvref_t<std::invoke_result_t<Get, T&>>;
        FieldInfo& field = AddField(name, &ValueTypeOf<F>, 0);
        field.property = [get](void* object, bool, FieldInfo::Visitor visit) {
            F value = std::invoke(get, *static_cast<T*>(object));
            visit(&value);
        };
        field.readOnly = true;
        field.stored = false;
        return *this;
    }

    template <class Call> TypeBuilder& Method(const char* name, Call call) {
        type.methods.push_back({name, [call](void* object) { std::invoke(call, *static_cast<T*>(object)); }});
        latest = Latest::Method;
        return *this;
    }

    // These qualify the field before them.

    /// The baker refuses an empty reference, text or list there.
    TypeBuilder& Required() { return type.fields.back().required = true, *this; }
    /// Animations and tools can reach it, but it is not loaded, cloned or saved.
    TypeBuilder& NotStored() { return type.fields.back().stored = false, *this; }
    /// A key under which old JSON may hold it.
    TypeBuilder& Formerly(const char* name) { return type.fields.back().formerNames.push_back(name), *this; }
    /// Content may write that field's value alone in place of the whole map.
    TypeBuilder& Shorthand() { return type.shorthand = type.fields.back().name, *this; }

    /// Attaches any value to the field or method before it, or to the class when there is none yet.
    TypeBuilder& Mark(std::any mark) { return LatestMarks().values.push_back(std::move(mark)), *this; }

    /// Gives the class its own notation in content. Return false to have the value read the usual way.
    TypeBuilder& Parser(bool (*parse)(ValueReader& reader, const Value& value, T& into)) {
        type.parse = [parse](ValueReader& reader, const Value& value, void* object) {
            return parse(reader, value, *static_cast<T*>(object));
        };
        if constexpr (!std::is_base_of_v<Object, T> && std::is_copy_assignable_v<T>) {
            type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
        }
        return *this;
    }
};

namespace Types {

template <class Parent, class T> void InheritFrom(void (*)(TypeBuilder<Parent>&), TypeBuilder<T>& builder) {
    builder.template Base<Parent>();
}

template <class T> void Describe(TypeInfo& type) {
    type.isAbstract = std::is_abstract_v<T>;
    type.isFinal = std::is_final_v<T>;
    if constexpr (std::is_default_constructible_v<T>) {
        if constexpr (std::is_base_of_v<Object, T>) {
            type.createObject = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        }
        type.createShared = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    if constexpr (requires(T& object) { object.OnBeforeStore(); }) {
        type.beforeStore = [](void* object) { static_cast<T*>(object)->OnBeforeStore(); };
    }
    if constexpr (requires(T& object) { object.OnAfterLoad(); }) {
        type.afterLoad = [](void* object) { static_cast<T*>(object)->OnAfterLoad(); };
    }
    if constexpr (requires(T& object, Validation& validation) { object.OnValidate(validation); }) {
        type.validate = [](void* object, Validation& validation) { static_cast<T*>(object)->OnValidate(validation); };
    }
    // An override may be private, but through Object it can always be called.
    if constexpr (std::is_base_of_v<Object, T>) {
        type.beforeStore = [](void* object) { static_cast<Object*>(static_cast<T*>(object))->OnBeforeStore(); };
        type.afterLoad = [](void* object) { static_cast<Object*>(static_cast<T*>(object))->OnAfterLoad(); };
        type.validate = [](void* object, Validation& validation) {
            static_cast<Object*>(static_cast<T*>(object))->OnValidate(validation);
        };
    }

    TypeBuilder<T> builder(type);
    if constexpr (requires { T::Reflect(builder); })
        T::Reflect(builder);
    else if constexpr (requires { Reflect(builder); })
        Reflect(builder);
    else if constexpr (requires { &T::Reflect; })
        InheritFrom(&T::Reflect, builder);
}

}

template <class T> const TypeInfo& TypeOf() {
    static const TypeInfo& type = TypeInfo::Define(typeid(T), &Types::Describe<T>);
    return type;
}

}
