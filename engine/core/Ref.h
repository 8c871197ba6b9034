#pragma once

#include "engine/core/Object.h"

#include <compare>
#include <functional>
#include <memory>
#include <type_traits>

namespace Corvane::Engine {

[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType, bool wasSet);

/// The `Object` behind a pointer to a class or to an interface that an `Object` implements.
template <class T> const Object* AsObject(const T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>)
        return pointer;
    else
        return dynamic_cast<const Object*>(pointer);
}

/// A weak, checked handle to an object, by class or by interface. It reads as empty once the object is gone, and using
/// an empty one throws `EmptyRefError`. `T` may be incomplete where the handle is only stored or copied.
///
/// Handles compare and hash by identity, which lasts after the object has gone, so they are safe as keys. Only
/// `== nullptr` looks at whether it still exists.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* object) : pointer(object) {
        if (!object) return;
        const Object* whole = AsObject(object);
        if (!whole) ThrowEmptyRef(typeid(T*), false);
        Hold(&whole->GetLifeline());
    }
    /// Does not share the ownership.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const std::shared_ptr<U>& object) : Ref(object.get()) {}

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : pointer(other.Get()) {
        Hold(other.lifeline);
    }
    Ref(const Ref& other) : pointer(other.pointer) { Hold(other.lifeline); }
    Ref(Ref&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)), lifeline(std::exchange(other.lifeline, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(pointer, other.pointer);
        std::swap(lifeline, other.lifeline);
        return *this;
    }
    ~Ref() {
        if (!lifeline) return;
        if (--lifeline->refs == 0 && lifeline->ownedByRefs) lifeline->FreeObject();
        lifeline->Release();
    }

    explicit operator bool() const { return lifeline && lifeline->object; }
    /// Null when empty. Use it at once; don't store it.
    T* Get() const { return *this ? pointer : nullptr; }
    Object* GetObject() const { return lifeline ? lifeline->object : nullptr; }
    T* operator->() const {
        if (!*this) [[unlikely]]
            ThrowEmptyRef(typeid(T*), WasSet());
        return pointer;
    }
    T& operator*() const { return *operator->(); }

    /// It was given an object, whether or not that still exists.
    bool WasSet() const { return lifeline; }

    /// The same object as another class or interface; empty if it is not one.
    template <class U> Ref<U> As() const {
        Ref<U> result;
        if ((result.pointer = dynamic_cast<U*>(GetObject()))) result.Hold(lifeline);
        return result;
    }
    template <class U> bool Is() const { return dynamic_cast<U*>(GetObject()); }

    bool operator==(std::nullptr_t) const { return !*this; }
    template <class U> bool operator==(const Ref<U>& other) const { return lifeline == other.lifeline; }
    template <class U> bool operator==(const U* other) const { return GetObject() == AsObject(other); }
    /// An arbitrary order that differs between runs: never let it decide what happens.
    std::strong_ordering operator<=>(const Ref& other) const { return lifeline <=> other.lifeline; }
    size_t Hash() const { return std::hash<const void*>()(lifeline); }

private:
    template <class U> friend class Ref;

    void Hold(Lifeline* held) {
        lifeline = held;
        if (!held) return;
        ++held->holders;
        ++held->refs;
    }

    T* pointer = nullptr;
    Lifeline* lifeline = nullptr;
};

template <class T> Ref(T*) -> Ref<T>;

}

template <class T> struct std::hash<Corvane::Engine::Ref<T>> {
    size_t operator()(const Corvane::Engine::Ref<T>& ref) const { return ref.Hash(); }
};
