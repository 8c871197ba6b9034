#pragma once

#include "engine/core/Object.h"
#include "engine/core/math/Ease.h"

#include <cstddef>
#include <vector>

namespace Corvane::Engine {

/// What a curve does before its first key and after its last.
enum class WrapMode { Clamp = 1, Loop = 2, PingPong = 4 };

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slopes in value per time. An infinite one makes a step.
    float inTangent = 0;
    float outTangent = 0;
    /// Shapes the stretch that arrives at this key. While it is `Unset`, the tangents do.
    Ease ease = Ease::Unset;

    static void Reflect(TypeBuilder<Keyframe>& type);
    bool operator==(const Keyframe&) const = default;
};

/// A value over time, through keys joined by cubic Hermite pieces. Without keys it is 0 everywhere.
///
/// In content: a number; an ease's name, from 0 to 1; values spread over 0..1, `[0, 1, 0]`; or keys by time,
/// `{0: 0, 0.3 OutBack: 1, 1: [0, -2], wrap: Loop}`, where a second number is the slope at that key.
class AnimationCurve {
public:
    static void Reflect(TypeBuilder<AnimationCurve>& type);

    AnimationCurve() = default;
    /// The keys may come in any order.
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    /// Flat at both ends.
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;

    /// In order of time.
    const std::vector<Keyframe>& Keys() const { return keys; }
    /// The time of the last key; 0 without keys.
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
    /// Returns the key's index. It goes after any key of the same time.
    int AddKey(Keyframe key);
    /// Replaces a key and returns its new index.
    int MoveKey(int index, Keyframe key);
    /// Sets every tangent so that the curve flows through the keys without overshooting any, and rests at both ends.
    void SmoothTangents();

    size_t Hash() const;
    bool operator==(const AnimationCurve&) const = default;

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float WrapTime(float time) const;

    std::vector<Keyframe> keys;
};

}
