/*
 * Evaluates a Bezier curve as a sum of control points weighted by Bernstein polynomials, whose
 * binomials come from a factorial table built at compile time. More than 33 points make Factorial
 * throw.
 */
#include "presentation/visuals/Bezier.h"

#include "engine/core/Error.h"

namespace Corvane::Project::Bezier {
namespace {

constexpr auto factorialLookup = [] {
    std::array<float, MaxDegree + 1> table{1};
    double product = 1;
    // The product runs in double and is rounded once per entry; 32! is about 2.6e35, which still
    // fits a float.
    for (int n = 1; n <= MaxDegree; ++n) table[n] = float(product *= n);
    return table;
}();

}

float Factorial(int n) {
    if (n < 0) throw ArgumentError("n is less than 0");
    if (n > MaxDegree) throw ArgumentError("n is greater than 32");
    return factorialLookup[n];
}

float Ni(int n, int i) {
    // For n = 4 and i = 2 this is 24 / (2 * 2) = 6.
    return Factorial(n) / (Factorial(i) * Factorial(n - i));
}

float Bernstein(int n, int i, float t) {
    return Ni(n, i) * std::pow(t, float(i)) * std::pow(1 - t, float(n - i));
}

Vector2 Bezier2D(std::span<const Vector2> points, float t) {
    const int count = int(points.size());
    Vector2 sum;
    for (int i = 0; i < count; ++i) sum += Bernstein(count - 1, i, t) * points[i];
    return sum;
}

void Bezier2D(std::span<const Vector2> points, std::span<Vector2> output) {
    const float step = output.size() > 1 ? 1 / float(output.size() - 1) : 0;
    float t = 0;
    for (Vector2& sample : output) {
        // Adding up steps leaves a rounding error, so a t this close to 1 is set to 1 and the last
        // sample lands on the last control point.
        if (1.0 - t < 0.000005) t = 1;
        sample = Bezier2D(points, t);
        t += step;
    }
}

}
