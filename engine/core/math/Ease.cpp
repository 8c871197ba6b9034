/*
 * EvaluateEase clamps the fraction, splits the ease's number into a shape and a direction, and
 * leaves the rest to Shaped. EaseIn holds the formulas; the Out and InOut forms mirror and halve
 * it, except that Elastic has an Out formula of its own. The Flash eases first fold the fraction
 * into sweeps, then run a plain ease on it.
 */
#include "engine/core/math/Ease.h"

#include "engine/core/math/Scalar.h"

#include <cmath>

namespace Corvane::Engine {
namespace {

// The eases from InSine to InOutBounce come in threes: one shape, run as In, Out and InOut.
enum class Shape { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
// The order here and in Shape must follow that of Ease, since EvaluateEase casts computed numbers
// to both.
enum class Direction { In, Out, InOut };

// Four parabolas that meet at 1. Gravity is 2.75 squared, so the first arc reaches 1 at t = 1 /
// 2.75, and the second starts there with 0.5 * 0.5 + 0.75 = 1. Each later arc dips less.
float BounceOut(float t) {
    constexpr float Gravity = 7.5625f;
    const auto arc = [t](float centre, float top) { return Gravity * (t - centre) * (t - centre) + top; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

float ElasticIn(float t, float amplitude, float period) {
    // Below 1 the arcsine would have no value.
    amplitude = std::max(amplitude, 1.0f);
    // Shifts the swing so that it hits 1 exactly at t = 1: the sine is then -1 / amplitude.
    const float phase = period / (2 * Pi) * std::asin(1 / amplitude);
    return -amplitude * std::exp2(10 * (t - 1)) * std::sin((t - 1 - phase) * 2 * Pi / period);
}

float ElasticOut(float t, float amplitude, float period) {
    amplitude = std::max(amplitude, 1.0f);
    // The same shift makes the Out swing start at exactly 0, where the sine term is -1.
    const float phase = period / (2 * Pi) * std::asin(1 / amplitude);
    return 1 + amplitude * std::exp2(-10 * t) * std::sin((t - phase) * 2 * Pi / period);
}

float EaseIn(Shape shape, float t, float overshoot, float period) {
    // The ends are given exactly, as a formula may miss them: Expo would start at about 0.001
    // instead of 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (shape) {
    case Shape::Sine: return 1 - std::cos(t * Pi / 2);
    case Shape::Quad: return t * t;
    case Shape::Cubic: return t * t * t;
    case Shape::Quart: return t * t * t * t;
    case Shape::Quint: return t * t * t * t * t;
    case Shape::Expo: return std::exp2(10 * (t - 1));
    case Shape::Circ: return 1 - std::sqrt(1 - t * t);
    case Shape::Elastic: return ElasticIn(t, overshoot, period);
    case Shape::Back: return t * t * ((overshoot + 1) * t - overshoot);
    case Shape::Bounce: return 1 - BounceOut(1 - t);
    }
    return t;
}

float EaseOut(Shape shape, float t, float overshoot, float period) {
    // With an amplitude above 1 the elastic swing is not its own mirror image.
    if (shape == Shape::Elastic && t > 0 && t < 1) return ElasticOut(t, overshoot, period);
    // Out is In turned by half a circle: Quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1 - EaseIn(shape, 1 - t, overshoot, period);
}

float Shaped(Shape shape, Direction direction, float t, float overshoot, float period) {
    if (period <= 0) period = direction == Direction::InOut ? 0.45f : 0.3f;
    if (direction == Direction::In) return EaseIn(shape, t, overshoot, period);
    if (direction == Direction::Out) return EaseOut(shape, t, overshoot, period);

    // Each half covers half the distance, so Back needs more pull for the same overshoot.
    if (shape == Shape::Back) overshoot *= 1.525f;
    // For Quad at 0.75, the second half runs at 0.5 and gives 0.5 + 0.75 / 2 = 0.875.
    return t < 0.5f ? EaseIn(shape, 2 * t, overshoot, period) / 2
                    : 0.5f + EaseOut(shape, 2 * t - 1, overshoot, period) / 2;
}

/// Runs 0 to 1 and back, one way per sweep.
float Sweep(float t, float sweeps) {
    // A whole number of sweeps ends exactly at 0 or 1: an odd number at 1, an even one back at 0.
    // The default overshoot rounds to 2, so a plain Flash ends where it began.
    const float position = t * std::max(1.0f, std::round(sweeps));
    return 1 - std::abs(std::fmod(position, 2.0f) - 1);
}

}

float EvaluateEase(Ease ease, float fraction, float overshoot, float period) {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    if (ease >= Ease::InSine && ease <= Ease::InOutBounce) {
        // InOutCubic is 10 and InSine 2, so the index is 8: shape 2 is Cubic, direction 2 is
        // InOut.
        const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
        return Shaped(static_cast<Shape>(index / 3), static_cast<Direction>(index % 3), t, overshoot, period);
    }
    switch (ease) {
    case Ease::Linear:
    case Ease::Curve: return t;
    case Ease::Flash: return Sweep(t, overshoot);
    case Ease::InFlash: return EvaluateEase(Ease::InQuad, Sweep(t, overshoot));
    case Ease::OutFlash: return EvaluateEase(Ease::OutQuad, Sweep(t, overshoot));
    case Ease::InOutFlash: return EvaluateEase(Ease::InOutQuad, Sweep(t, overshoot));
    case Ease::Instant: return 1;
    // Takes in Unset and numbers that name no ease.
    default: return EvaluateEase(Ease::OutQuad, t);
    }
}

}
