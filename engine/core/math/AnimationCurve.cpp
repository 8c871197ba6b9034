/*
 * Evaluate wraps the time into the range of the keys, finds the two keys around it by binary
 * search and blends them in Between. The search needs the keys sorted by time, which AddKey and
 * MoveKey keep up; the constructor adds its keys one by one for the same reason.
 */
#include "engine/core/math/AnimationCurve.h"

#include "engine/core/math/Scalar.h"

#include <functional>

namespace Corvane::Engine {
namespace {

// Needs from.time <= time < to.time, which the search in Evaluate ensures, so the span is never 0.
float Between(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    if (to.ease != Ease::Unset) return LerpUnclamped(from.value, to.value, EvaluateEase(to.ease, t));
    // A step holds the earlier value right up to the next key's time.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;

    const float rest = 1 - t;
    // SmoothStep is the piece with flat ends, and the rest adds the tangents and vanishes at both
    // keys. From 0 to 1 in one second with slopes of 1, t = 0.25 gives 0.15625 + 0.1875 * 0.5 =
    // 0.25, a straight line.
    return SmoothStep(from.value, to.value, t) + span * t * rest * (from.outTangent * rest - to.inTangent * t);
}

float Slope(const Keyframe& from, const Keyframe& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& unordered) {
    for (const Keyframe& key : unordered) AddKey(key);
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({Keyframe{0, value}});
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = Slope({startTime, startValue}, {endTime, endValue});
    return AnimationCurve({{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    time = WrapTime(time);
    // Of several keys at one time, the first ends the stretch before and the last starts the one
    // after, which makes a jump.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    return Between(*std::prev(next), *next, time);
}

float AnimationCurve::WrapTime(float time) const {
    const float start = keys.front().time;
    const float length = keys.back().time - start;
    // The last key's own time is not wrapped, so a loop still shows its end value there. With keys
    // from 0 to 2, Loop turns 5 into 1 and leaves 2 alone.
    if (length <= 0 || (time >= start && time <= keys.back().time)) return time;

    switch (time < start ? preWrapMode : postWrapMode) {
    case WrapMode::Loop: return start + Repeat(time - start, length);
    case WrapMode::PingPong: return start + PingPong(time - start, length);
    default: return time;
    }
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto added = keys.insert(std::ranges::upper_bound(keys, key.time, {}, &Keyframe::time), key);
    return int(added - keys.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    // A bad index throws here, before anything has changed. A key that keeps its time keeps its
    // place too, where adding it anew would put it behind others of that time.
    if (keys.at(index).time == key.time) {
        keys[index] = key;
        return index;
    }
    keys.erase(keys.begin() + index);
    return AddKey(key);
}

void AnimationCurve::SmoothTangents() {
    for (size_t i = 0; i < keys.size(); ++i) {
        const bool isInner = i > 0 && i + 1 < keys.size();
        const float before = isInner ? Slope(keys[i - 1], keys[i]) : 0;
        const float after = isInner ? Slope(keys[i], keys[i + 1]) : 0;
        // The harmonic mean stays below twice the gentler slope, which keeps each piece monotonic.
        keys[i].inTangent = keys[i].outTangent = before * after > 0 ? 2 * before * after / (before + after) : 0;
    }
}

// Tangents, eases and wrap modes are left out, so equal hashes do not mean equal curves.
size_t AnimationCurve::Hash() const {
    size_t hash = keys.size();
    for (const Keyframe& key : keys) {
        for (const float number : {key.time, key.value}) hash = hash * 31 + std::hash<float>()(number);
    }
    return hash;
}

}
