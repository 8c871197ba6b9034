/*
 * Small geometry, angle, vector and counting helpers, each computing its result from its arguments
 * alone, apart from the random ones, which draw from the shared generator. Functions with several
 * results write them through reference parameters and return whether, or how many, they found. The
 * angle functions build on one another through `WrapAngle`, which brings degrees into one turn.
 * The counting functions all come down to the product loop in `FactorialDivision`.
 */
#include "framework/core/math/MathUtility.h"

#include "engine/core/Log.h"

namespace Corvane::Framework {
namespace {

// An enum can hold a number outside its named values after a cast, so the range is checked before
// the value indexes a vector.
int ComponentIndex(VectorAxis axis) {
    if (axis < VectorAxis::x || axis > VectorAxis::z) throw ArgumentError("Out of range: axis");
    return static_cast<int>(axis);
}

}

float GetAxisValue(Vector3 vector3, VectorAxis axis) {
    return vector3[ComponentIndex(axis)];
}

Vector3 SetAxisValue(Vector3 vector3, VectorAxis axis, float value) {
    vector3[ComponentIndex(axis)] = value;
    return vector3;
}

namespace MathUtility {

// The cross product of the direction and the offset, divided by the length, leaves the
// perpendicular distance. Points to the left of the direction come out negative: from (0, 0) to
// (1, 0), the point (0, 2) gives -2. The two line points must differ.
float PointToLineDistance(Vector2 point, Vector2 lineStart, Vector2 lineEnd) {
    const Vector2 direction = lineEnd - lineStart;
    return ((lineStart.y - point.y) * direction.x - (lineStart.x - point.x) * direction.y) / Length(direction);
}

Vector2 ClosestPointToLine(Vector2 p1, Vector2 p2, Vector2 p3) {
    const Vector2 direction = p2 - p1;
    const float lengthSquared = LengthSquared(direction);
    if (lengthSquared == 0) return p1;
    // The fraction of the way from `p1` to `p2` at which `p3` projects. For (0, 0), (4, 0) and (1,
    // 3) it is 4 / 16 = 0.25, which gives (1, 0); fractions outside 0 to 1 end at the nearer end
    // point.
    const float t = Dot(p3 - p1, direction) / lengthSquared;
    return t < 0 ? p1 : t > 1 ? p2 : p1 + direction * t;
}

bool ClosestPointsOnTwoLines(Vector3& closestPointLine1, Vector3& closestPointLine2, Vector3 linePoint1,
                             Vector3 lineVec1, Vector3 linePoint2, Vector3 lineVec2) {
    closestPointLine1 = closestPointLine2 = Vector3(0);
    const float a = Dot(lineVec1, lineVec1), b = Dot(lineVec1, lineVec2), e = Dot(lineVec2, lineVec2);
    // Equals the squared length of the cross product of the directions, so it is 0 for parallel
    // lines and also when either direction is zero. The divisions below depend on this exit.
    const float determinant = a * e - b * b;
    if (determinant == 0) return false;
    const Vector3 offset = linePoint1 - linePoint2;
    const float c = Dot(lineVec1, offset), f = Dot(lineVec2, offset);
    closestPointLine1 = linePoint1 + lineVec1 * ((b * f - c * e) / determinant);
    closestPointLine2 = linePoint2 + lineVec2 * ((a * f - c * b) / determinant);
    return true;
}

int FindCircleCircleIntersections(Vector2 centerA, float radiusA, Vector2 centerB, float radiusB,
                                  Vector2& intersection1, Vector2& intersection2) {
    intersection1 = intersection2 = Vector2(std::numeric_limits<float>::quiet_NaN());
    const float distance = Distance(centerA, centerB);
    if (distance > radiusA + radiusB) return 0;
    if (std::max(radiusA, radiusB) > distance + std::min(radiusA, radiusB)) {
        Log::Info("No solutions, one circle contains the other.   {}   {}   {}", distance, radiusA, radiusB);
        return 0;
    }
    // Only equal radii get here with a distance of 0, since unequal ones were caught as
    // containment. Such circles coincide and have no single pair of points, and the next step
    // divides by the distance.
    if (distance == 0) return 0;
    // How far from `centerA` the line through both intersections crosses the line of centres.
    // Radii of 5 at a distance of 8 give 64 / 16 = 4 along and 3 across.
    const float along = (distance * distance + radiusA * radiusA - radiusB * radiusB) / (2 * distance);
    // Rounding can push the difference slightly below 0 when the circles just touch; the limit
    // keeps the root from becoming NaN.
    const float across = std::sqrt(std::max(0.0f, radiusA * radiusA - along * along));
    const Vector2 direction = (centerB - centerA) / distance;
    const Vector2 middle = centerA + direction * along;
    intersection1 = middle + Vector2(direction.y, -direction.x) * across;
    intersection2 = middle - Vector2(direction.y, -direction.x) * across;
    return distance == radiusA + radiusB ? 1 : 2;
}

bool Intersects(const Rect& r1, const Rect& r2, Rect& area) {
    const bool overlap = glm::all(glm::lessThan(r1.Min(), r2.Max())) && glm::all(glm::lessThan(r2.Min(), r1.Max()));
    area = overlap ? Rect::FromMinMax(glm::max(r1.Min(), r2.Min()), glm::min(r1.Max(), r2.Max())) : Rect();
    return overlap;
}

std::vector<Vector3> GenerateFibonacciSpherePoints(int pointCount) {
    constexpr float goldenAngle = 2.3999631f;
    const float offset = 2.0f / float(pointCount);
    std::vector<Vector3> points;
    for (int i = 0; i < pointCount; ++i) {
        // Heights lie in the middle of equal slices of -1 to 1, so no point sits on a pole: 4
        // points give -0.75, -0.25, 0.25 and 0.75. The radius below then keeps each point at
        // length 1.
        const float y = float(i) * offset - 1 + offset / 2;
        const float radius = std::sqrt(1 - y * y);
        const float phi = float(i) * goldenAngle;
        points.emplace_back(std::cos(phi) * radius, y, std::sin(phi) * radius);
    }
    return points;
}

Vector2 RotateVector(Vector2 vector, float radians) {
    const float sine = std::sin(radians), cosine = std::cos(radians);
    return {vector.x * cosine - vector.y * sine, vector.y * cosine + vector.x * sine};
}

Vector3 RotateVector3Around(Vector3 rotationVector, Vector3 aroundVector, float angle) {
    return AngleAxis(angle, aroundVector) * rotationVector;
}

Vector3 ReflectVector(Vector3 incomingVector, Vector3 surfaceNormal) {
    // `surfaceNormal` must have unit length, or the part taken away is scaled wrongly. (1, -1, 0)
    // against (0, 1, 0) becomes (1, 1, 0).
    return incomingVector - surfaceNormal * (2 * Dot(incomingVector, surfaceNormal));
}

float FullAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    for (const Vector3 principal : {Axis::Right, Axis::Up, Axis::Forward}) {
        // From forward to right the cross product points up, so with the default axis the result
        // is -90.
        if (Approximately(axis, principal) && Dot(Cross(from, to), principal) > 0) return -angle;
    }
    return angle;
}

float SignedAngleAroundAxis(Quaternion from, Quaternion to, VectorAxis axis) {
    const auto heading = [axis](Quaternion rotation) {
        // Turns a reference direction that is perpendicular to the axis, then reads its heading in
        // the plane across that axis. Tilt out of the plane is dropped.
        const Vector3 v = rotation * (axis == VectorAxis::y ? Axis::Forward : Axis::Up);
        if (axis == VectorAxis::y) return std::atan2(v.x, v.z);
        return axis == VectorAxis::z ? std::atan2(v.x, v.y) : std::atan2(v.y, v.z);
    };
    // Headings of 170 and -170 are 20 degrees apart, not 340.
    return DeltaAngle(heading(from) * RadToDeg, heading(to) * RadToDeg);
}

float Wrap(float number, float min, float max) {
    // `max` itself wraps to `min`: in 2 to 5, 7 becomes 4 and 5 becomes 2.
    return min + Repeat(number - min, max - min);
}

float WrapAngle(float degrees) {
    return Repeat(degrees, 360);
}

float ClampAngle(float angle, float min, float max) {
    // Measuring from `min` lets the arc pass through 0. For 350 to 10, the angle 5 lies 15 into an
    // arc of 20 and stays, while 200 lies 210 in and is outside.
    if (WrapAngle(angle - min) <= WrapAngle(max - min)) return WrapAngle(angle);
    // Compares the way up to `min` with the way down to `max`; a tie goes to `min`. In the same
    // arc, 200 is 150 below 350 and 190 above 10, so it becomes 350.
    return WrapAngle(WrapAngle(min - angle) <= WrapAngle(angle - max) ? min : max);
}

Vector2 ConvertVector3To2(Vector3 vector, VectorAxis axisToIgnore) {
    switch (axisToIgnore) {
    case VectorAxis::x: return {vector.y, vector.z};
    case VectorAxis::y: return {vector.x, vector.z};
    case VectorAxis::z: return {vector.x, vector.y};
    }
    return {};
}

// Undoes `ConvertVector3To2` for the same axis, because both keep the remaining components in x,
// y, z order. An axis outside the enum gives zero rather than an exception.
Vector3 ConvertVector2To3(Vector2 vector, VectorAxis axisToInclude, float valueToInclude) {
    switch (axisToInclude) {
    case VectorAxis::x: return {valueToInclude, vector.x, vector.y};
    case VectorAxis::y: return {vector.x, valueToInclude, vector.y};
    case VectorAxis::z: return {vector.x, vector.y, valueToInclude};
    }
    return {};
}

Vector3 Round(Vector3 vector3) {
    // Inside this namespace a plain `Round` finds this vector function, so the scalar one has to
    // be qualified.
    return {Engine::Round(vector3.x), Engine::Round(vector3.y), Engine::Round(vector3.z)};
}

bool RandomBool() {
    return Random::Shared().Value() > 0.5f;
}

float RandomPosOrNeg(float value) {
    return RandomBool() ? value : -value;
}

int64_t Combinations(int n, int r) {
    // 66! contains the factor 2 exactly 64 times, which leaves nothing in 64 bits; without the
    // check the division would be by zero.
    const int64_t divisor = Factorial(r); // wraps round to 0 from 66 on
    return divisor == 0 ? 0 : Permutations(n, r) / divisor;
}

int64_t Permutations(int n, int r) {
    // Choosing 2 of 5 multiplies 5 * 4 = 20. When `r` exceeds `n`, the factors run through 0 and
    // the result is 0.
    return FactorialDivision(n, n - r);
}

int64_t Factorial(int i) {
    return FactorialDivision(i, 1);
}

int64_t FactorialDivision(int topFactorial, int divisorFactorial) {
    // Unsigned, because overflow of signed integers is undefined while unsigned products wrap.
    // With no factors the result stays 1, which makes `Factorial(0)` 1.
    uint64_t product = 1;
    for (int factor = topFactorial; factor > divisorFactorial; --factor) product *= static_cast<uint64_t>(factor);
    return static_cast<int64_t>(product);
}

}
}
