#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace Corvane::Engine {

/// The object a tween belongs to, from a pointer, `Ref` or `shared_ptr`. The tween dies with it, so the tween's
/// functions may capture it. A tween for an absent target is born killed.
struct TweenTarget {
    template <class Handle> TweenTarget(const Handle& handle) {
        if (const Object* object = handle ? AsObject(&*handle) : nullptr) token = WeakToken(*object);
    }

    WeakToken token;
};

/// What fills the part of a text that has not been typed yet.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

struct TypingOptions {
    /// Tags appear whole and take no time.
    bool richText = true;
    ScrambleMode scrambleMode = ScrambleMode::None;
    /// For `ScrambleMode::Custom`.
    std::string scrambleChars;
};

/// Values are floats, vectors, colours or quaternions (which turn the shorter way).
namespace Tweens {

Engine::Sequence Sequence();

/// Kills every tween of the target without completing it, also inside sequences.
void Kill(const TweenTarget& target);

/// The general form: `begin` runs when the tween starts and returns what to do with each eased fraction.
Tween Custom(const TweenTarget& target, float seconds, std::function<std::function<void(float)>()> begin);

template <class T> T Blend(const T& from, const T& to, float fraction) {
    if (fraction == 1) return to;
    if constexpr (std::is_same_v<T, Quaternion>)
        return SlerpUnclamped(from, to, fraction);
    else
        return LerpUnclamped(from, to, fraction);
}

/// From what `get()` gives at the start to `to`, through `set(value)`.
template <class Get, class Set>
Tween To(const TweenTarget& target, Get get, Set set, std::remove_cvref_t<std::invoke_result_t<Get>> to,
         float seconds) {
    return Custom(target, seconds, [=] {
        return [set, to, from = decltype(to)(get())](float fraction) { set(Blend(from, to, fraction)); };
    });
}

/// `Tweens::Value(this, 0.0f, 1.0f, 0.3f, [this](float glow) { material->SetFloat("_Glow", glow); })`
template <class T, class Set>
Tween Value(const TweenTarget& target, T from, std::type_identity_t<T> to, float seconds, Set set) {
    return To(target, [from] { return from; }, set, to, seconds);
}

/// `Tweens::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0, 0.2f)`
template <class Handle, class Get, class Set>
Tween Property(const Handle& target, Get get, Set set,
               std::remove_cvref_t<std::invoke_result_t<Get, decltype(*target)>> to, float seconds) {
    auto* object = target ? &*target : nullptr;
    return To(
        target, [=] { return std::invoke(get, *object); }, [=](const auto& value) { std::invoke(set, *object, value); },
        to, seconds);
}

/// `Tweens::Field(this, &Grabber::grabFraction, 1, 0.2f)`
template <class Handle, class T, class Class>
Tween Field(const Handle& target, T Class::* field, std::type_identity_t<T> to, float seconds) {
    return Property(target, field, [field](Class& object, const T& value) { object.*field = value; }, to, seconds);
}

/// Types `to` character by character over the UTF-8 text that `get` gives at the start.
Tween Text(const TweenTarget& target, std::function<std::string()> get, std::function<void(const std::string&)> set,
           std::string to, float seconds, TypingOptions options = {});

}
}
