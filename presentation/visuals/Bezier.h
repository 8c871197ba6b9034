#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <span>

/// One Bezier curve through up to 33 control points, from Bernstein polynomials.
namespace Corvane::Project::Bezier {

inline constexpr int MaxDegree = 32;

/// Throws `ArgumentError` outside 0..`MaxDegree`.
float Factorial(int n);
/// The binomial coefficient.
float Ni(int n, int i);
float Bernstein(int n, int i, float t);
/// Zero without points.
Vector2 Bezier2D(std::span<const Vector2> points, float t);
/// Fills `output` with evenly spaced samples from the curve's start to its end.
void Bezier2D(std::span<const Vector2> points, std::span<Vector2> output);

}
