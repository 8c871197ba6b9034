/*
 * Keeps the descriptions of classes in a process-wide table and answers questions about their
 * fields, methods and bases. `TypeOf` fills the table through `Define`, and `Object::Type` looks
 * up an object's class there. Searches and visits recurse through the bases and cast the object at
 * each step, so a field comes with the address that its offset counts from.
 */
#include "engine/core/reflection/TypeInfo.h"

#include "engine/core/Error.h"

#include <mutex>

namespace Corvane::Engine {
namespace {

// Descriptions never change, so all applications in the process, and the baker's threads, share them.
std::mutex mutex;
std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> descriptions;

template <class Info>
Member<Info> FindMember(const TypeInfo& type, std::vector<Info> TypeInfo::* list, void* object, std::string_view name) {
    // The class's own members come first, so they hide one of the same name in a base.
    for (const Info& info : type.*list) {
        if (info.name == name) return {&info, object};
    }
    for (const auto& base : type.bases) {
        if (const auto found = FindMember(*base.type, list, base.cast(object), name)) return found;
    }
    return {};
}

}

const TypeInfo& Object::Type() const {
    if (const TypeInfo* type = TypeInfo::Find(typeid(*this))) return *type;
    throw InvalidOperationError("The type {} is not registered", ShortTypeName(typeid(*this)));
}

Instance InstanceOf(const Object& object) {
    // `dynamic_cast` to `void` yields the address of the most derived object, the class that
    // `Type` describes.
    return {const_cast<void*>(dynamic_cast<const void*>(&object)), &object.Type()};
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    return this == &other || std::ranges::any_of(bases, [&](const BaseInfo& base) { return base.type->IsA(other); });
}

void* TypeInfo::Cast(void* object, const TypeInfo& base) const {
    // A null object gives null even for a true base; `IsA` answers that question without an
    // object.
    if (this == &base) return object;
    for (const BaseInfo& direct : bases) {
        if (void* result = direct.type->Cast(direct.cast(object), base)) return result;
    }
    return nullptr;
}

void TypeInfo::ForEachField(void* object, FunctionRef<void(const FieldInfo&, void*)> visit, Order order) const {
    const auto visitOwn = [&] {
        for (const FieldInfo& field : fields) visit(field, object);
    };
    if (order == Order::DerivedFirst) visitOwn();
    for (const BaseInfo& base : bases) base.type->ForEachField(base.cast(object), visit, order);
    if (order == Order::BaseFirst) visitOwn();
}

Member<FieldInfo> TypeInfo::FindField(void* object, std::string_view fieldName) const {
    return FindMember(*this, &TypeInfo::fields, object, fieldName);
}

Member<MethodInfo> TypeInfo::FindMethod(void* object, std::string_view methodName) const {
    return FindMember(*this, &TypeInfo::methods, object, methodName);
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> names;
    // Casting null to a base stays null, so the names can be collected without an object.
    ForEachField(nullptr, [&](const FieldInfo& field, void*) { names.push_back(field.name); });
    return names;
}

const TypeInfo* TypeInfo::Find(const std::type_info& id) {
    const std::scoped_lock lock(mutex);
    const auto found = descriptions.find(id);
    return found != descriptions.end() ? found->second.get() : nullptr;
}

const TypeInfo& TypeInfo::Define(const std::type_info& id, void (*describe)(TypeInfo&)) {
    auto type = std::make_unique<TypeInfo>();
    type->id = &id;
    type->name = ShortTypeName(id);
    type->fullName = DottedTypeName(id);
    // Runs without the lock, since describing a class calls `TypeOf` for its bases, which can come
    // back here and would deadlock.
    describe(*type);
    const std::scoped_lock lock(mutex);
    // Entered only once filled, so no thread finds half a description. Defining a class twice
    // would free the one that others point to.
    return *(descriptions[id] = std::move(type));
}

}
