/*
 * Pairs the address of a callable with a plain function that knows its type, so a call goes
 * through one pointer and the callable is neither copied nor allocated.
 */
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Corvane::Engine {

template <class Signature> class FunctionRef;

/// A parameter that borrows a callable for the length of one call. Never store it.
template <class Result, class... Args> class FunctionRef<Result(Args...)> {
public:
    // Without the first condition, copying a non-const `FunctionRef` would pick this template and
    // wrap the address of the source instead of copying its two pointers.
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<Result, F&, Args...>)
    FunctionRef(F&& function)
        : callable(const_cast<void*>(static_cast<const void*>(std::addressof(function)))),
          invoke([](void* callable, Args... args) -> Result {
              // The cast to `F` gives back any const that the constructor took away; the cast to
              // `Result` drops the value when `Result` is void.
              return static_cast<Result>(
                  (*static_cast<std::remove_reference_t<F>*>(callable))(std::forward<Args>(args)...));
          }) {}

    Result operator()(Args... args) const { return invoke(callable, std::forward<Args>(args)...); }

private:
    void* callable;
    Result (*invoke)(void*, Args...);
};

}
