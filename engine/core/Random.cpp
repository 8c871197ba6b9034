/*
 * Draws numbers from one 64-bit state that every `Next` advances, and shapes them into ranges,
 * directions and rotations. Fractions queued by `Script` are used up first by whatever goes
 * through `Value`, while a direct `Next` ignores them.
 */
#include "engine/core/Random.h"

#include "engine/core/AppStatic.h"

namespace Corvane::Engine {

Random& Random::Shared() {
    static AppStatic<Random> random;
    return *random;
}

Random& Random::Cosmetic() {
    static AppStatic<Random> random;
    return *random;
}

uint64_t Random::Next() {
    uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

float Random::Value() {
    // The top 24 bits over 2^24 - 1, so both 0 and 1 can come out.
    if (scripted.empty()) return float(Next() >> 40) / float(0xFFFFFF);
    const float value = scripted.front();
    scripted.pop_front();
    return value;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const int64_t span = int64_t(max) - min;
    // A scripted 1 would land on `max`, so it is held to the last value: in Range(0, 4), 0.5 gives
    // 2 and 1 gives 3.
    if (!scripted.empty()) return int(min + std::min(int64_t(Value() * double(span)), span - 1));
    return int(min + int64_t(Next() % uint64_t(span)));
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 2 * Pi);
    // Without the square root the points would crowd around the centre.
    return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vector3 Random::OnUnitSphere() {
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2 * Pi);
    const float radius = std::sqrt(std::max(0.0f, 1 - height * height));
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Vector3 Random::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Quaternion Random::Rotation() {
    const Quaternion aim = LookRotation(OnUnitSphere());
    return aim * AngleAxis(Range(0.0f, 360.0f), Axis::Forward);
}

}
