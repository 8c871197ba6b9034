#pragma once

#include "engine/core/math/Vector.h"

#include <glm/gtc/quaternion.hpp>

namespace Corvane::Engine {

/// Starts as the identity. `a * b` turns by `b` first; `rotation * vector` turns a vector. The constructor takes w
/// first.
using Quaternion = glm::quat;

/// Turns about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
inline Quaternion FromEuler(float x, float y, float z) {
    return FromEuler({x, y, z});
}
/// Each angle in [0, 360).
Vector3 ToEuler(Quaternion rotation);

/// The identity for a zero axis.
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Points z along `forward` with y towards `up`. The identity for a zero `forward`; `up` may be parallel to it.
Quaternion LookRotation(Vector3 forward, Vector3 up = Axis::Up);
Quaternion FromToRotation(Vector3 from, Vector3 to);

inline Quaternion Inverse(Quaternion rotation) {
    return glm::conjugate(rotation);
}
/// The identity for a zero quaternion.
Quaternion Normalized(Quaternion rotation);
bool IsFinite(Quaternion rotation);
/// The turn between two rotations, 0..180.
float Angle(Quaternion a, Quaternion b);
/// The normalised straight blend, by the shorter way.
Quaternion Lerp(Quaternion a, Quaternion b, float t);
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

/// Scales, then turns, then moves.
Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale);

}
