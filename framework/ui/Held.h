#pragma once

#include "engine/core/Error.h"
#include "engine/core/Ref.h"

namespace Corvane::Framework {

/// A `Ref` that also keeps its object alive if it came from a `shared_ptr`. Windows and visualisers hold what they show
/// this way, be it a plain context, an asset or a component. The object must derive from `Object`.
template <class T> class Held : public Ref<T> {
public:
    Held() = default;
    Held(std::nullptr_t) {}
    template <class U> static constexpr bool Fits = std::is_same_v<T, Object> || std::is_convertible_v<U*, T*>;

    template <class U>
        requires Fits<U>
    Held(const Ref<U>& object) : Ref<T>(object.template As<T>()) {}
    template <class U>
        requires Fits<U>
    Held(U* object) : Held(Ref<U>(object)) {
        static_assert(std::is_polymorphic_v<U>, "A context or a datum must derive from Object");
    }
    template <class U>
        requires Fits<U>
    Held(std::shared_ptr<U> object) : Held(object.get()) {
        owner = std::move(object);
    }
    template <class U>
        requires Fits<U>
    Held(const Held<U>& other) : Held(other.template Cast<T>()) {}

    /// Empty if it is not a `U`.
    template <class U> Held<U> Cast() const {
        Held<U> result(this->template As<U>());
        if (result) result.owner = owner;
        return result;
    }
    /// Throws if it is present and not a `U`.
    template <class U> Held<U> CheckedCast() const {
        if (*this && !this->template Is<U>()) {
            throw ArgumentError("{} is not a {}", this->GetObject()->Describe(), ShortTypeName(typeid(U)));
        }
        return Cast<U>();
    }
    /// Null unless it came from a `shared_ptr`.
    std::shared_ptr<T> Shared() const { return owner ? std::shared_ptr<T>(owner, this->Get()) : nullptr; }

private:
    template <class U> friend class Held;

    std::shared_ptr<void> owner;
};

using AnyObject = Held<Object>;

}
