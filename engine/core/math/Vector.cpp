/*
 * Holds the vector operations that need more than a line, including direction blending and the
 * damped follow. Slerp borrows the quaternion functions, and FromToRotation in turn calls
 * Perpendicular for opposite vectors. The Vector2 SmoothDamp, like the float one, runs the Vector3
 * version with the spare axes at zero.
 */
#include "engine/core/math/Vector.h"

#include "engine/core/math/Rotation.h"

namespace Corvane::Engine {

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Sign gives 1 for zero, so exactly opposite vectors come out as +180.
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

float SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

Vector3 Project(Vector3 v, Vector3 onto) {
    const float lengthSquared = LengthSquared(onto);
    return lengthSquared < 1e-20f ? Vector3(0) : onto * (Dot(v, onto) / lengthSquared);
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    return v - Project(v, normal);
}

Vector3 Perpendicular(Vector3 v) {
    v = Normalized(v);
    // Up is no use as a helper when `v` is nearly vertical, so a horizontal axis replaces it.
    // Scaling that by `v.y` makes straight up and straight down both give Right. A zero `v` falls
    // through to Right as well.
    const Vector3 across = Normalized(Cross(std::abs(v.y) < 0.9f ? Axis::Up : Axis::Back * v.y, v));
    return across == Vector3(0) ? Axis::Right : across;
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    // Vectors this short have no usable direction to turn, so they are blended in a straight line.
    if (Length(a) < 1e-5f || Length(b) < 1e-5f) return Lerp(a, b, t);
    return Slerp(Quaternion(), FromToRotation(a, b), t) * Normalized(a) * Lerp(Length(a), Length(b), t);
}

Vector3 DivideSafely(Vector3 v, Vector3 divisor) {
    for (int axis = 0; axis < 3; ++axis) v[axis] = std::abs(divisor[axis]) < 1e-12f ? 0 : v[axis] / divisor[axis];
    return v;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    // The exact solution of x'' = -2wx' - w²x. The speed limit works by moving the goal closer.
    const float frequency = 2 / smoothTime;
    // A true exponential stays between 0 and 1 for a step of any length, so a long frame can't
    // make the motion blow up.
    const float decay = std::exp(-frequency * deltaTime);
    // With a speed limit of 10 and a smooth time of 0.5, the goal used for this step is at most 5
    // away. `current - offset` below is that goal.
    const Vector3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vector3 drift = (velocity + offset * frequency) * deltaTime;
    const Vector3 next = current - offset + (offset + drift) * decay;
    velocity = (velocity - drift * frequency) * decay;
    // It would otherwise creep on for ever by amounts that no one can see, and whatever follows it would never rest.
    constexpr float Arrived = 1e-5f;
    const bool isThere = Length(next - target) < Arrived && Length(velocity) * smoothTime < Arrived;
    // A positive dot product means that `next` has passed the target as seen from `current`; the
    // code then stops on the target and clears the velocity.
    if (!isThere && Dot(target - current, next - target) <= 0) return next;
    velocity = Vector3(0);
    return target;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    Vector3 motion(velocity, 0);
    const Vector3 next = SmoothDamp(Vector3(current, 0), Vector3(target, 0), motion, smoothTime, maxSpeed, deltaTime);
    velocity = Vector2(motion);
    return Vector2(next);
}

}
