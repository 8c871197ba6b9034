#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <cstring>
#include <memory>

namespace Corvane::Engine {

/// Stands in for the owner of a lambda that captures nothing that can die before it is called.
inline constexpr struct UnownedTag {
} Unowned;

template <class Signature> class Delegate;

/// A callback that holds its target weakly. Calling it does nothing, and gives a default result, when it is empty or
/// the target is gone.
///
///     Action<int> a = {this, &Tin::OnPoured};                 // equal to any other made of the same pair
///     Action<int> b = {this, [this](int ml) { total += ml; }}; // equal only to its copies
///     Action<int> c = [](int ml) { Log::Info("{}", ml); };     // captures nothing, so needs no owner
///
/// The target may be a pointer, a `Ref` or a `shared_ptr`. A callback may leave out all the arguments.
template <class Result, class... Args> class Delegate<Result(Args...)> {
    template <class F, class... Bound>
    static constexpr bool Fits =
        std::is_invocable_r_v<Result, F&, Bound..., Args...> || std::is_invocable_r_v<Result, F&, Bound...>;

public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Target, class Method, class Class>
        requires Fits<Method Class::*, Class*>
    Delegate(const Target& target, Method Class::* method) : owner(Watch(target)) {
        using Call = MethodCall<Class, Method Class::*>;
        Store(Call{static_cast<Class*>(&*target), method});
    }

    template <class Target, class F>
        requires(!std::is_member_pointer_v<F> && Fits<F>)
    Delegate(const Target& target, F function)
        : owner(Watch(target)), closure(std::make_shared<F>(std::move(function))) {
        invoke = [](const Delegate& self, Args... args) -> Result {
            // The call may overwrite or destroy this delegate.
            const auto kept = self.closure;
            return Apply(*static_cast<F*>(kept.get()), std::forward<Args>(args)...);
        };
    }

    /// A free function, or a lambda without captures.
    template <class F>
        requires((std::is_empty_v<F> || std::is_pointer_v<F>) && Fits<F>)
    Delegate(F function) {
        Store(function);
    }

    /// It is set, and its target still exists.
    explicit operator bool() const { return invoke && !owner.Expired(); }
    /// It was given a callback, whether or not the target still exists.
    bool WasSet() const { return invoke; }
    /// The target, or the lambda's owner; null without one.
    Object* Target() const { return owner.Get(); }

    Result operator()(Args... args) const {
        if (*this) return invoke(*this, std::forward<Args>(args)...);
        return Result();
    }

    bool operator==(const Delegate&) const = default;

private:
    template <class Class, class Method> struct MethodCall {
        Class* target;
        Method method;

        Result operator()(Args... args) const {
            if constexpr (std::is_invocable_v<Method, Class*, Args...>)
                return static_cast<Result>((target->*method)(std::forward<Args>(args)...));
            else
                return static_cast<Result>((target->*method)());
        }
    };

    static WeakToken Watch(UnownedTag) { return {}; }
    template <class Target> static WeakToken Watch(const Target& target) {
        using Class = std::remove_cvref_t<decltype(*target)>;
        static_assert(std::is_polymorphic_v<Class>, "A delegate's target must derive from Object");
        const Object* object = target ? AsObject(&*target) : nullptr;
        if (!object) ThrowEmptyRef(typeid(Class*), false);
        return WeakToken(*object);
    }

    template <class F> static Result Apply(F& function, Args... args) {
        if constexpr (std::is_invocable_v<F&, Args...>)
            return static_cast<Result>(function(std::forward<Args>(args)...));
        else
            return static_cast<Result>(function());
    }

    template <class F> void Store(F function) {
        static_assert(sizeof(F) <= sizeof(bytes) && std::is_trivially_copyable_v<F>);
        if constexpr (!std::is_empty_v<F>) std::memcpy(bytes.data(), &function, sizeof(F));
        invoke = [](const Delegate& self, Args... args) -> Result {
            F stored{};
            if constexpr (!std::is_empty_v<F>) std::memcpy(&stored, self.bytes.data(), sizeof(F));
            return Apply(stored, std::forward<Args>(args)...);
        };
    }

    Result (*invoke)(const Delegate&, Args...) = nullptr;
    WeakToken owner;
    std::array<uintptr_t, 3> bytes{};
    std::shared_ptr<void> closure;
};

/// A delegate without a result.
template <class... Args> using Action = Delegate<void(Args...)>;

}
