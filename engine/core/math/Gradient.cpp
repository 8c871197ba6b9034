/*
 * Colour and alpha have separate key lists, which Evaluate blends on their own and then joins, so
 * their keys need not share times.
 */
#include "engine/core/math/Gradient.h"

namespace Corvane::Engine {
namespace {

// The keys must be sorted and not empty; Evaluate deals with empty lists itself.
template <class Key, class Value> Value Blend(const std::vector<Key>& keys, Value Key::* value, float time) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().*value;
    if (next == keys.end()) return keys.back().*value;
    const Key& previous = *std::prev(next);
    // Here previous.time <= time < next->time, so the range is never empty.
    return Lerp(previous.*value, (*next).*value, InverseLerp(previous.time, next->time, time));
}

template <class Key> void InsertInOrder(std::vector<Key>& keys, Key key) {
    keys.insert(std::ranges::upper_bound(keys, key.time, {}, &Key::time), key);
}

}

Gradient Gradient::Between(Color start, Color end) {
    Gradient gradient;
    gradient.AddKey(0, start);
    gradient.AddKey(1, end);
    return gradient;
}

void Gradient::AddKey(float time, Color color) {
    // With one fixed alpha in the colour keys, the unused value can't make two gradients unequal.
    InsertInOrder(colorKeys, {time, color.WithAlpha(1)});
    InsertInOrder(alphaKeys, {time, color.a});
}

Color Gradient::Evaluate(float time) const {
    const Color color = colorKeys.empty() ? Color::White : Blend(colorKeys, &ColorKey::color, time);
    return color.WithAlpha(alphaKeys.empty() ? 1 : Blend(alphaKeys, &AlphaKey::alpha, time));
}

}
