#pragma once

#include "engine/core/Ref.h"
#include "engine/core/reflection/EnumInfo.h"
#include "engine/core/reflection/TypeInfo.h"

#include <optional>

namespace Corvane::Engine {

enum class ValueKind {
    Bool,
    Integer,
    Float,
    Double,
    /// `std::string`
    String,
    Enum,
    /// A reflected class held by value.
    Record,
    /// `std::vector` or `std::array`
    List,
    /// `std::optional`: a list of none or one.
    Optional,
    Set,
    Map,
    /// `Ref<T>`
    Reference,
    /// `std::shared_ptr<T>` to a reflected class or a subclass of it.
    Shared,
};

/// How to handle a field's value without knowing its C++ type. Only the operations of its kind are set.
struct ValueType {
    ValueKind kind;
    const std::type_info* id = nullptr;
    /// Lends a default-constructed value.
    void (*withTemporary)(FunctionRef<void(void*)>) = nullptr;

    // Integer and Enum. Setting fails for a number out of range.
    int64_t (*getInteger)(const void*) = nullptr;
    bool (*setInteger)(void*, int64_t) = nullptr;
    const EnumInfo& (*enumeration)() = nullptr;

    /// Record: the class. Reference and Shared: the declared class of the target.
    const TypeInfo& (*type)() = nullptr;

    // List, Optional, Set and Map. An array keeps its size; a set or map can only be resized to 0.
    const ValueType& (*element)() = nullptr;
    size_t (*count)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    /// List and Optional.
    void* (*at)(void*, size_t) = nullptr;
    // Set and Map. A set has keys and no elements, so its values are null.
    const ValueType& (*key)() = nullptr;
    void (*forEach)(void*, FunctionRef<void(void* key, void* value)>) = nullptr;
    void* (*insert)(void*, const void* key) = nullptr;
    void (*erase)(void*, const void* key) = nullptr;

    // Reference. Setting fails, changing nothing, for an object of another class.
    Object* (*getObject)(const void*) = nullptr;
    bool (*setObject)(void*, Object*) = nullptr;

    // Shared. `getShared` gives the most derived class; `setShared` takes the address as the declared one.
    Instance (*getShared)(const void*) = nullptr;
    void (*setShared)(void*, std::shared_ptr<void>) = nullptr;
    /// Shares the ownership of the target, with its address as the declared class.
    std::shared_ptr<void> (*getOwner)(const void*) = nullptr;

    /// Whether a Reference could hold the object.
    bool Accepts(Object* object) const {
        bool accepted = false;
        withTemporary([&](void* reference) { accepted = setObject(reference, object); });
        return accepted;
    }
};

/// The description of any class; an empty one if it has no `Reflect`. Defined in TypeBuilder.h.
template <class T> const TypeInfo& TypeOf();
template <class T> const ValueType& ValueTypeOf();

/// It has a static `Reflect`, its own or inherited, or there is a free `Reflect(TypeBuilder<T>&)`.
template <class T>
concept Reflected = requires { &T::Reflect; } || requires(TypeBuilder<T>& type) { Reflect(type); };

namespace ValueTypes {

template <class T, template <class...> class Template> constexpr bool Is = false;
template <template <class...> class Template, class... Args> constexpr bool Is<Template<Args...>, Template> = true;

template <class T> T& As(const void* value) {
    return *static_cast<T*>(const_cast<void*>(value));
}

template <class T, class Number> constexpr void DescribeInteger(ValueType& type) {
    type.getInteger = [](const void* value) { return int64_t(As<T>(value)); };
    type.setInteger = [](void* value, int64_t number) {
        const bool fits = int64_t(Number(number)) == number;
        if (fits) As<T>(value) = T(number);
        return fits;
    };
}

template <class T> constexpr void DescribeSequence(ValueType& type) {
    static_assert(!std::is_same_v<T, std::vector<bool>>, "Use std::deque<bool>");
    type.element = &ValueTypeOf<typename T::value_type>;
    if constexpr (Is<T, std::optional>) {
        type.kind = ValueKind::Optional;
        type.count = [](const void* value) { return size_t(As<T>(value).has_value()); };
        type.resize = [](void* value, size_t count) {
            if (count == 0) As<T>(value).reset();
            if (count > 0 && !As<T>(value)) As<T>(value).emplace();
        };
        type.at = [](void* value, size_t) -> void* { return &*As<T>(value); };
    } else {
        type.kind = ValueKind::List;
        type.count = [](const void* value) { return As<T>(value).size(); };
        type.resize = [](void* value, size_t count) {
            if constexpr (requires(T list) { list.clear(); }) As<T>(value).resize(count);
        };
        type.at = [](void* value, size_t index) -> void* { return &As<T>(value)[index]; };
    }
}

template <class T> constexpr void DescribeKeyed(ValueType& type) {
    using Key = T::key_type;
    type.key = &ValueTypeOf<Key>;
    type.count = [](const void* value) { return As<T>(value).size(); };
    type.resize = [](void* value, size_t) { As<T>(value).clear(); };
    type.erase = [](void* value, const void* key) { As<T>(value).erase(As<Key>(key)); };
    if constexpr (requires { typename T::mapped_type; }) {
        type.kind = ValueKind::Map;
        type.element = &ValueTypeOf<typename T::mapped_type>;
        type.insert = [](void* value, const void* key) -> void* { return &As<T>(value)[As<Key>(key)]; };
        type.forEach = [](void* value, FunctionRef<void(void*, void*)> visit) {
            for (auto& [key, element] : As<T>(value)) visit(const_cast<Key*>(&key), &element);
        };
    } else {
        type.kind = ValueKind::Set;
        type.insert = [](void* value, const void* key) -> void* { return As<T>(value).insert(As<Key>(key)), nullptr; };
        type.forEach = [](void* value, FunctionRef<void(void*, void*)> visit) {
            for (const Key& key : As<T>(value)) visit(const_cast<Key*>(&key), nullptr);
        };
    }
}

template <class Target> constexpr void DescribePointer(ValueType& type, Ref<Target>*) {
    type.kind = ValueKind::Reference;
    type.type = &TypeOf<Target>;
    type.getObject = [](const void* value) { return As<Ref<Target>>(value).GetObject(); };
    type.setObject = [](void* value, Object* object) {
        Target* target = dynamic_cast<Target*>(object);
        if (target || !object) As<Ref<Target>>(value) = target;
        return target || !object;
    };
}

template <class Target> constexpr void DescribePointer(ValueType& type, std::shared_ptr<Target>*) {
    type.kind = ValueKind::Shared;
    type.type = &TypeOf<Target>;
    type.getShared = [](const void* value) -> Instance {
        Target* target = As<std::shared_ptr<Target>>(value).get();
        if constexpr (std::is_polymorphic_v<Target>) {
            const TypeInfo* actual = target ? TypeInfo::Find(typeid(*target)) : nullptr;
            if (actual) return {dynamic_cast<void*>(target), actual};
        }
        return {target, &TypeOf<Target>()};
    };
    type.getOwner = [](const void* value) -> std::shared_ptr<void> { return As<std::shared_ptr<Target>>(value); };
    type.setShared = [](void* value, std::shared_ptr<void> target) {
        As<std::shared_ptr<Target>>(value) = std::static_pointer_cast<Target>(std::move(target));
    };
}

template <class T> constexpr ValueType Describe() {
    ValueType type{.kind = ValueKind::Record, .id = &typeid(T)};
    type.withTemporary = [](FunctionRef<void(void*)> visit) {
        T value{};
        visit(&value);
    };
    if constexpr (std::is_same_v<T, bool>) {
        type.kind = ValueKind::Bool;
    } else if constexpr (std::is_integral_v<T>) {
        type.kind = ValueKind::Integer;
        DescribeInteger<T, T>(type);
    } else if constexpr (std::is_floating_point_v<T>) {
        type.kind = std::is_same_v<T, float> ? ValueKind::Float : ValueKind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        type.kind = ValueKind::String;
    } else if constexpr (std::is_enum_v<T>) {
        type.kind = ValueKind::Enum;
        type.enumeration = &EnumOf<T>;
        DescribeInteger<T, std::underlying_type_t<T>>(type);
    } else if constexpr (Is<T, Ref> || Is<T, std::shared_ptr>) {
        DescribePointer(type, static_cast<T*>(nullptr));
    } else if constexpr (Reflected<T>) {
        type.type = &TypeOf<T>;
    } else if constexpr (requires { typename T::key_type; }) {
        DescribeKeyed<T>(type);
    } else {
        static_assert(requires { typename T::value_type; }, "A field's class needs a Reflect function");
        DescribeSequence<T>(type);
    }
    return type;
}

}

template <class T> const ValueType& ValueTypeOf() {
    static constexpr ValueType type = ValueTypes::Describe<T>();
    return type;
}

}
