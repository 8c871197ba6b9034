#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>

namespace Corvane::Engine {

class Object;
class TypeInfo;
class Validation;
template <class T> class Ref;
template <class T> class TypeBuilder;

/// The small record that outlives an object, so that its handles can tell that it is gone.
struct Lifeline {
    /// Null once the object is gone.
    Object* object = nullptr;
    /// The object itself and every handle of any kind.
    uint32_t holders = 1;
    /// The `Ref`s among the holders.
    uint32_t refs = 0;
    /// Set for assets made at run time, which go with their last `Ref`.
    bool ownedByRefs = false;

    void Release() {
        if (--holders == 0) Free();
    }
    void FreeObject();

private:
    void Free();
};

/// The base of everything that can be held by a `Ref`, be a delegate's target or own a coroutine. Components and assets
/// derive from it; so may any plain class, however it is owned. Handles are for the main thread only.
class Object {
public:
    Object() = default;
    /// A copy is another object: handles stay with the original.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    static void Reflect(TypeBuilder<Object>&) {}

    /// The reflected type of the most derived class. Throws if that class was never registered.
    const TypeInfo& Type() const;
    /// Names the object in log lines.
    virtual std::string Describe() const;

    /// Runs before the stored fields are read out, to be written as text or cloned.
    virtual void OnBeforeStore() {}
    /// Runs once the stored fields are filled, by loading or cloning. Other objects may not be filled yet.
    virtual void OnAfterLoad() {}
    /// Runs after an animation or a tool wrote to reflected fields directly.
    virtual void OnFieldsChanged() {}
    /// Runs in the baker, on templates, scenes and assets that are loaded but not alive. An error fails the bake.
    virtual void OnValidate(Validation&) {}

    Lifeline& GetLifeline() const { return lifeline ? *lifeline : MakeLifeline(); }
    /// The `Ref`s to it that exist now.
    uint32_t RefCount() const { return lifeline ? lifeline->refs : 0; }
    /// Empties every handle now, ahead of the destructor. For whoever owns the object.
    void Expire() { GetLifeline().object = nullptr; }

private:
    Lifeline& MakeLifeline() const;

    mutable Lifeline* lifeline = nullptr;
};

/// Watches an object without keeping it or knowing its class.
class WeakToken {
public:
    WeakToken() = default;
    explicit WeakToken(const Object& object) : lifeline(&object.GetLifeline()) { ++lifeline->holders; }
    WeakToken(const WeakToken& other) : lifeline(other.lifeline) {
        if (lifeline) ++lifeline->holders;
    }
    WeakToken(WeakToken&& other) noexcept : lifeline(std::exchange(other.lifeline, nullptr)) {}
    WeakToken& operator=(WeakToken other) noexcept {
        std::swap(lifeline, other.lifeline);
        return *this;
    }
    ~WeakToken() {
        if (lifeline) lifeline->Release();
    }

    /// Null when it watches nothing, or nothing any more.
    Object* Get() const { return lifeline ? lifeline->object : nullptr; }
    /// It watched an object, and that object is gone.
    bool Expired() const { return lifeline && !lifeline->object; }
    bool operator==(const WeakToken&) const = default;

private:
    Lifeline* lifeline = nullptr;
};

/// The class's name without its namespaces.
std::string ShortTypeName(const std::type_info& type);
/// The class's name with its namespaces, joined by dots.
std::string DottedTypeName(const std::type_info& type);

}

// The layers above see the engine's names without a prefix.
namespace Corvane::Framework {
using namespace Engine;
}
namespace Corvane::Project {
using namespace Framework;
}
