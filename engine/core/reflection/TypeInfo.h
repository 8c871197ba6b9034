#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/Object.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Engine {

class ValueReader;
struct Value;
struct ValueType;

/// A reflected object of any class: its address as that class, and the class.
struct Instance {
    void* object = nullptr;
    const TypeInfo* type = nullptr;
};

/// The object as its most derived class.
Instance InstanceOf(const Object& object);

/// Values attached to a type or a field for whoever looks for them, one of each class.
struct Marks {
    std::vector<std::any> values;

    template <class Mark> const Mark* Find() const {
        for (const std::any& value : values) {
            if (const Mark* mark = std::any_cast<Mark>(&value)) return mark;
        }
        return nullptr;
    }
};

struct FieldInfo {
    using Visitor = FunctionRef<void(void* value)>;

    std::string name;
    const ValueType& (*valueType)() = nullptr;
    /// Stored fields are loaded, cloned and written as JSON. The others exist for animations and tools.
    bool stored = true;
    /// The baker refuses content that leaves it empty.
    bool required = false;
    /// A property without a setter: what `Modify` changes is dropped.
    bool readOnly = false;
    std::vector<std::string> formerNames;
    Marks marks;

    size_t offset = 0;
    /// Set for a property, which has accessors instead of an offset.
    std::function<void(void* object, bool write, Visitor)> property;

    const ValueType& Type() const { return valueType(); }
    /// Lends the value to `visit`. `object` is the declaring class's address, as `ForEachField` gives it.
    void Read(void* object, Visitor visit) const { Access(object, false, visit); }
    /// The same, and keeps what `visit` changes.
    void Modify(void* object, Visitor visit) const { Access(object, true, visit); }

private:
    void Access(void* object, bool write, Visitor visit) const {
        property ? property(object, write, visit) : visit(static_cast<char*>(object) + offset);
    }
};

/// A method without parameters that content may name, as in an animation event.
struct MethodInfo {
    std::string name;
    std::function<void(void* object)> call;
    Marks marks;
};

/// A field or method together with the address of the object as its declaring class.
template <class Info> struct Member {
    const Info* info = nullptr;
    void* object = nullptr;

    explicit operator bool() const { return info; }
};

/// What reflection knows of a class. Made once, by its `Reflect`, and never changed.
class TypeInfo {
public:
    struct BaseInfo {
        const TypeInfo* type;
        void* (*cast)(void* derived);
    };
    enum class Order { BaseFirst, DerivedFirst };

    const std::type_info* id = nullptr;
    /// As content writes it: "Oven".
    std::string name;
    /// As saves and peers write it: "Corvane.Project.Oven".
    std::string fullName;
    std::vector<BaseInfo> bases;
    /// Its own, in declaration order.
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    Marks marks;
    bool isAbstract = false;
    bool isFinal = false;
    /// Only records may be created from text that came from outside the game.
    bool isRecord = false;

    /// Null for a class that can't be default-constructed; `createObject` also for one that is no `Object`.
    std::shared_ptr<void> (*createShared)() = nullptr;
    std::unique_ptr<Object> (*createObject)() = nullptr;
    /// Null unless the class has the method of that name.
    void (*beforeStore)(void*) = nullptr;
    void (*afterLoad)(void*) = nullptr;
    void (*validate)(void*, Validation&) = nullptr;

    /// Its own notation in content, if it has one. False asks for the usual reading.
    std::function<bool(ValueReader&, const Value&, void* object)> parse;
    /// Set for plain classes with their own notation, whose state may be more than their fields.
    void (*assign)(void* to, const void* from) = nullptr;
    /// The field that a value that is no map stands for.
    std::string shorthand;

    /// Its first base; null for a root.
    const TypeInfo* Base() const { return bases.empty() ? nullptr : bases.front().type; }
    /// It is `other` or derives from it.
    bool IsA(const TypeInfo& other) const;
    /// The address of `object` as `base`; null if that is no reflected base.
    void* Cast(void* object, const TypeInfo& base) const;

    /// Visits its own and its inherited fields, stored or not.
    void ForEachField(void* object, FunctionRef<void(const FieldInfo&, void* declaringObject)> visit,
                      Order order = Order::BaseFirst) const;
    /// `object` may be null when only the description is wanted.
    Member<FieldInfo> FindField(void* object, std::string_view fieldName) const;
    Member<MethodInfo> FindMethod(void* object, std::string_view methodName) const;
    std::vector<std::string> FieldNames() const;

    /// Its own mark, or else the nearest inherited one.
    template <class Mark> const Mark* FindMark() const {
        const Mark* mark = marks.Find<Mark>();
        for (size_t i = 0; !mark && i < bases.size(); ++i) mark = bases[i].type->FindMark<Mark>();
        return mark;
    }

    /// Null for a class that `TypeOf` has not been asked about.
    static const TypeInfo* Find(const std::type_info& id);
    /// For `TypeOf`: makes the description of a class and lets `describe` fill it.
    static const TypeInfo& Define(const std::type_info& id, void (*describe)(TypeInfo&));
};

}
