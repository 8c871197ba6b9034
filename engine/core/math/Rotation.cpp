/*
 * Builds, converts and blends rotations as unit quaternions. AngleAxis and FromToRotation are the
 * building blocks for the Euler and look conversions, and the blends end in Normalized so that
 * rounding does not build up. A quaternion and its negative are the same turn, which Angle and
 * Lerp allow for by sign.
 */
#include "engine/core/math/Rotation.h"

namespace Corvane::Engine {

Quaternion FromEuler(Vector3 degrees) {
    return AngleAxis(degrees.y, Axis::Up) * AngleAxis(degrees.x, Axis::Right) * AngleAxis(degrees.z, Axis::Forward);
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // Column 2 is where the rotation sends forward. Its horizontal length is the cosine of the
    // pitch, and atan2 with it stays accurate near straight up or down, where an arcsine would
    // not.
    const double level = std::hypot(m[2].x, m[2].z);
    glm::dvec3 radians{std::atan2(-m[2].y, level), std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y)};
    // Looking straight up or down, yaw and roll are one turn: call it yaw.
    if (level < 1e-5) radians = {radians.x, std::atan2(-m[0].z, m[0].x), 0};
    Vector3 degrees(glm::degrees(radians));
    for (int axis = 0; axis < 3; ++axis) {
        // Rounding noise just below zero must not read back as almost 360.
        degrees[axis] = degrees[axis] < -1e-4f ? degrees[axis] + 360 : std::max(degrees[axis], 0.0f);
    }
    return degrees;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    axis = Normalized(axis);
    return axis == Vector3(0) ? Quaternion() : glm::angleAxis(degrees * DegToRad, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    if (forward == Vector3(0)) return {};
    const Vector3 right = Normalized(Cross(Normalized(up), forward));
    // Reached when `up` is zero or parallel to `forward`, so that no sideways axis can be derived
    // from it.
    if (right == Vector3(0)) return FromToRotation(Axis::Forward, forward);
    return Normalized(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const float cosine = Dot(from, to);
    // For opposite vectors both parts of the quaternion below vanish and no axis is left, so any
    // perpendicular one serves for the half turn.
    if (cosine < -0.999999f) return AngleAxis(180, Perpendicular(from));
    // This is the wanted turn before scaling. At 90 degrees w is 1 and the cross product has
    // length 1, which normalise to the cosine and sine of 45 degrees. A zero input gives the
    // identity.
    return Normalized(Quaternion(1 + cosine, Cross(from, to)));
}

Quaternion Normalized(Quaternion rotation) {
    return glm::normalize(rotation);
}

bool IsFinite(Quaternion rotation) {
    return IsFinite(Vector4(rotation.x, rotation.y, rotation.z, rotation.w));
}

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = Inverse(a) * b;
    // The absolute w picks the shorter of the two ways round, which keeps the result within 180.
    return 2 * std::atan2(Length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RadToDeg;
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    return Normalized(a * (1 - t) + b * (t * Sign(glm::dot(a, b))));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    return Normalized(glm::slerp(a, b, t));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With 90 degrees to go and a limit of 30, t is 1/3. The test for 0 prevents a division by
    // zero when the limit is negative.
    return angle <= maxDegrees || angle == 0 ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

}
