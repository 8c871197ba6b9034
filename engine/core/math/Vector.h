#pragma once

#include "engine/core/math/Scalar.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

namespace Corvane::Engine {

// Vectors start as zero and matrices as the identity. Scalars beside them must be floats: `v * 2.0f`.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Matrix4 = glm::mat4;
template <int N> using Vector = glm::vec<N, float>;

namespace Axis {
inline const Vector3 Right{1, 0, 0}, Up{0, 1, 0}, Forward{0, 0, 1};
inline const Vector3 Left{-1, 0, 0}, Down{0, -1, 0}, Back{0, 0, -1};
}

template <int N> float Dot(Vector<N> a, Vector<N> b) {
    return glm::dot(a, b);
}
inline Vector3 Cross(Vector3 a, Vector3 b) {
    return glm::cross(a, b);
}
template <int N> float LengthSquared(Vector<N> v) {
    return Dot(v, v);
}
template <int N> float Length(Vector<N> v) {
    return std::sqrt(Dot(v, v));
}
template <int N> float Distance(Vector<N> a, Vector<N> b) {
    return Length(a - b);
}
template <int N> bool IsFinite(Vector<N> v) {
    return std::isfinite(Dot(v * 0.0f, v));
}
/// Closer than 0.00001.
template <int N> bool Approximately(Vector<N> a, Vector<N> b) {
    return LengthSquared(a - b) < 1e-10f;
}

/// Zero for a vector shorter than 0.00001.
template <int N> Vector<N> Normalized(Vector<N> v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vector<N>(0);
}
template <int N> Vector<N> ClampLength(Vector<N> v, float maxLength) {
    const float length = Length(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}
template <int N> Vector<N> LerpUnclamped(Vector<N> a, Vector<N> b, float t) {
    return a + (b - a) * t;
}
template <int N> Vector<N> Lerp(Vector<N> a, Vector<N> b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
template <int N> Vector<N> MoveTowards(Vector<N> current, Vector<N> target, float maxDistance) {
    return Distance(current, target) <= maxDistance ? target : current + Normalized(target - current) * maxDistance;
}

/// The unsigned angle, 0..180; 0 when either vector is zero.
template <int N> float Angle(Vector<N> from, Vector<N> to) {
    const float lengths = std::sqrt(LengthSquared(from) * LengthSquared(to));
    return lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(from, to) / lengths, -1, 1)) * RadToDeg;
}
/// Positive when the turn from `from` to `to` is a positive turn about `axis`.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
/// Positive anticlockwise.
float SignedAngle(Vector2 from, Vector2 to);

Vector3 Project(Vector3 v, Vector3 onto);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
/// Some unit vector at a right angle to `v`.
Vector3 Perpendicular(Vector3 v);
/// Turns the direction evenly and blends the length.
Vector3 Slerp(Vector3 a, Vector3 b, float t);
/// Divides axis by axis, giving 0 where the divisor is 0.
Vector3 DivideSafely(Vector3 v, Vector3 divisor);
/// A critically damped follow that takes about `smoothTime` seconds, never overshoots, and in the end reaches `target`
/// exactly.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);

inline Vector3 TransformPoint(const Matrix4& matrix, Vector3 point) {
    return Vector3(matrix * Vector4(point, 1));
}
inline Vector3 TransformVector(const Matrix4& matrix, Vector3 vector) {
    return Vector3(matrix * Vector4(vector, 0));
}

}

template <int N, class T> struct fmt::formatter<glm::vec<N, T>> : fmt::formatter<std::string_view> {
    auto format(const glm::vec<N, T>& v, format_context& context) const {
        return fmt::format_to(context.out(), "({})", fmt::join(&v[0], &v[0] + N, ", "));
    }
};
