#pragma once

#include "engine/core/Delegate.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>

namespace Corvane::Engine {

/// Something to wait for. It is asked at once and then every frame, so a wait that is already over costs no frame.
/// Yield one by value or as a `shared_ptr`.
class Wait {
public:
    virtual ~Wait() = default;
    virtual bool KeepWaiting() = 0;
};

/// What a coroutine is waiting for.
struct Yield {
    enum class Kind { NextFrame, FixedStep, EndOfFrame, Seconds, Custom };

    Kind kind = Kind::NextFrame;
    float seconds = 0;
    /// Lives in the coroutine, until that is stepped again.
    Wait* wait = nullptr;
};

inline constexpr Yield NextFrame{};
/// Until the next physics step is done.
inline constexpr Yield NextFixedStep{Yield::Kind::FixedStep};
/// Until this frame has been drawn.
inline constexpr Yield EndOfFrame{Yield::Kind::EndOfFrame};
/// In game time, and at least until the next frame.
constexpr Yield WaitForSeconds(float seconds) {
    return {Yield::Kind::Seconds, seconds};
}

/// `co_yield WaitUntil([&] { return door->IsShut(); });`
template <class Condition> class WaitUntil : public Wait {
public:
    explicit WaitUntil(Condition condition) : condition(std::move(condition)) {}
    bool KeepWaiting() override { return !condition(); }

private:
    Condition condition;
};

/// Work spread over frames: the result of a coroutine. It is lazy; nothing runs until it is started or yielded.
///
/// A coroutine can yield a `Yield`, a `Wait`, other `Steps`, or anything with a `Steps AsSteps()`. Nested steps cost no
/// frame, and what they throw comes out of the `co_yield`. A member coroutine is never resumed after its object has
/// gone: it is dropped, and whoever yielded it goes on.
class [[nodiscard]] Steps {
public:
    class Promise;

    Steps() = default;
    Steps(Steps&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    Steps& operator=(Steps other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Steps() {
        if (frame) frame.destroy();
    }

    explicit operator bool() const { return bool(frame); }

    /// Runs up to the next wait. False when there is none left. Whoever calls this does the waiting.
    bool MoveNext();
    /// What the last `MoveNext` stopped at.
    const Yield& Current() const;
    /// The object it is a member of has gone, so it will not run again.
    bool Abandoned() const;
    /// It, or steps nested in it, are abandoned. The current `Wait` may refer to the dead object: don't ask it, move
    /// on.
    bool Interrupted() const;

private:
    explicit Steps(std::coroutine_handle<Promise> frame) : frame(frame) {}

    std::coroutine_handle<Promise> frame;
};

class Steps::Promise {
public:
    Promise() = default;
    template <class First, class... Rest> explicit Promise(First& first, Rest&...) {
        static_assert(
            !requires { &First::operator(); } || std::is_default_constructible_v<First>,
            "A lambda with captures can't be a coroutine: they die at its first suspension");
        if constexpr (std::is_base_of_v<Object, First>) owner = WeakToken(first);
    }

    struct Resumption : std::suspend_always {
        Promise& promise;
        void await_resume() const {
            if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
        }
    };

    Steps get_return_object() { return Steps(std::coroutine_handle<Promise>::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    template <class T> void await_transform(T&&) = delete;

    Resumption yield_value(Yield yield) {
        current = yield;
        return {{}, *this};
    }
    Resumption yield_value(Steps steps) {
        nested = std::move(steps);
        isNesting = true;
        return {{}, *this};
    }
    // A temporary lives until the end of the `co_yield`, so pointing at it is safe.
    Resumption yield_value(Wait&& wait) { return yield_value(wait); }
    /// A wait that holds a result which must be read (its `HoldsAResult` is true) is kept and read after, never
    /// yielded as a temporary that drops it.
    template <class W>
        requires(std::derived_from<W, Wait> && requires { requires W::HoldsAResult; })
    Resumption yield_value(W&& wait) = delete;
    Resumption yield_value(Wait& wait) { return yield_value(Yield{Yield::Kind::Custom, 0, &wait}); }
    /// An absent wait is one frame.
    Resumption yield_value(std::shared_ptr<Wait> wait) {
        sharedWait = std::move(wait);
        return sharedWait ? yield_value(*sharedWait) : yield_value(NextFrame);
    }
    template <class T>
        requires requires(T& value) { value.AsSteps(); }
    Resumption yield_value(T&& value) {
        return yield_value(value.AsSteps());
    }

private:
    friend class Steps;

    WeakToken owner;
    Yield current;
    Steps nested;
    bool isNesting = false;
    std::shared_ptr<Wait> sharedWait;
    std::exception_ptr error;
};

/// A lambda's class is still incomplete when its own body is looked at; the promise checks it later.
template <class T>
concept MayBeCoroutineOwner = !requires { sizeof(T); } || std::is_base_of_v<Object, T> || std::is_empty_v<T>;

/// Whether a coroutine with these parameters can be suspended safely. The first is `*this` for a member.
template <class First = int, class... Rest>
constexpr bool SafeCoroutineParameters =
    (!std::is_reference_v<First> || MayBeCoroutineOwner<std::remove_cvref_t<First>>) &&
    (!std::is_reference_v<Rest> && ...);

}

template <class... Parameters> struct std::coroutine_traits<Corvane::Engine::Steps, Parameters...> {
    static_assert(Corvane::Engine::SafeCoroutineParameters<Parameters...>,
                  "A coroutine takes its parameters by value, is a member only of an Object, and is never a lambda "
                  "with captures");
    using promise_type = Corvane::Engine::Steps::Promise;
};
