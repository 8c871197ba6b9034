/*
 * Implements wrapping, stepping and smoothing for single floats. The angle functions build on
 * Repeat, so they accept angles outside one turn, and SmoothDamp passes its work to the Vector3
 * version.
 */
#include "engine/core/math/Scalar.h"

#include "engine/core/math/Vector.h"

namespace Corvane::Engine {

bool Approximately(float a, float b) {
    const float smallest = std::numeric_limits<float>::denorm_min() * 8;
    // The fixed minimum lets values at or next to zero match, where a purely relative tolerance
    // would shrink to nothing.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), smallest);
}

float Repeat(float value, float length) {
    // Repeat(-30, 360) is -30 + 360 = 330. The clamp catches rounding that lands just outside the
    // range.
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) {
    // A triangle wave: for value 5 and length 3, Repeat gives 5 and the result is 3 - 2 = 1.
    return length - std::abs(Repeat(value, length * 2) - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float from, float to) {
    // From 10 to 350 this is 340, which becomes -20.
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    Vector3 motion{velocity, 0, 0};
    const Vector3 next = SmoothDamp({current, 0, 0}, {target, 0, 0}, motion, smoothTime, maxSpeed, deltaTime);
    velocity = motion.x;
    return next.x;
}

}
