#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/collections/Lists.h"

#include <vector>

namespace Corvane::Framework {

enum class VectorAxis { x, y, z };

float GetAxisValue(Vector3 vector3, VectorAxis axis);
/// A copy with one component replaced.
[[nodiscard]] Vector3 SetAxisValue(Vector3 vector3, VectorAxis axis, float value);

/// Angles are in degrees unless noted.
namespace MathUtility {

/// Signed, from the infinite line through the two points.
float PointToLineDistance(Vector2 point, Vector2 lineStart, Vector2 lineEnd);
/// The point of the segment `p1`-`p2` that is nearest to `p3`.
Vector2 ClosestPointToLine(Vector2 p1, Vector2 p2, Vector2 p3);
/// False, with zero outputs, when the lines are parallel.
bool ClosestPointsOnTwoLines(Vector3& closestPointLine1, Vector3& closestPointLine2, Vector3 linePoint1,
                             Vector3 lineVec1, Vector3 linePoint2, Vector3 lineVec2);
/// The number of intersections; with none, both outputs are NaN.
int FindCircleCircleIntersections(Vector2 centerA, float radiusA, Vector2 centerB, float radiusB,
                                  Vector2& intersection1, Vector2& intersection2);
/// Touching edges do not count.
bool Intersects(const Rect& r1, const Rect& r2, Rect& area);
/// Nearly evenly spread over the unit sphere.
std::vector<Vector3> GenerateFibonacciSpherePoints(int pointCount);

/// Anticlockwise, by `radians`.
Vector2 RotateVector(Vector2 vector, float radians);
Vector3 RotateVector3Around(Vector3 rotationVector, Vector3 aroundVector, float angle);
Vector3 ReflectVector(Vector3 incomingVector, Vector3 surfaceNormal);
/// The unit direction of a curve at `time`.
template <class Curve> Vector2 GetTangentOnAnimCurve(const Curve& curve, float time) {
    return Normalized(Vector2(0.00002f, curve.Evaluate(time + 0.00001f) - curve.Evaluate(time - 0.00001f)));
}

/// Negative when the cross product points along `axis`; unsigned unless that is right, up or forward.
float FullAngle(Vector3 from, Vector3 to, Vector3 axis = Axis::Up);
/// In (-180, 180].
float SignedAngleAroundAxis(Quaternion from, Quaternion to, VectorAxis axis);
float Wrap(float number, float min, float max);
float WrapAngle(float degrees);
/// Into the arc that runs upwards from `min` to `max`, by way of its nearer end. In [0, 360).
float ClampAngle(float angle, float min, float max);

Vector2 ConvertVector3To2(Vector3 vector, VectorAxis axisToIgnore);
Vector3 ConvertVector2To3(Vector2 vector, VectorAxis axisToInclude, float valueToInclude = 0);
inline Vector3 MultiplyVector3(Vector3 a, Vector3 b) {
    return a * b;
}
/// Halves go to the even neighbour.
Vector3 Round(Vector3 vector3);
inline void SwapInts(int& a, int& b) {
    std::swap(a, b);
}
inline void SwapFloats(float& a, float& b) {
    std::swap(a, b);
}

bool RandomBool();
float RandomPosOrNeg(float value);
template <class List> auto RandomChoice(const List& values) {
    return RandomElement(values);
}

// These wrap round where they overflow.
int64_t Combinations(int n, int r);
int64_t Permutations(int n, int r);
int64_t Factorial(int i);
/// The product of the integers above `divisorFactorial` up to `topFactorial`.
int64_t FactorialDivision(int topFactorial, int divisorFactorial);

}
}
