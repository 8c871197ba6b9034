/*
 * Turns sorted points into one cubic per gap, in two stages: first a slope for each point, then
 * the cubic that meets the points and slopes at both of its ends. Neighbouring pieces share a
 * slope, so the curve has no kinks. `Interpolate` then only looks up the piece and evaluates it.
 */
#include "game/minigames/core/splines/CubicSpline.h"

#include "engine/core/Error.h"
#include "engine/core/math/Scalar.h"

namespace Corvane::Project {
namespace {

/// The slope at point `at` of the parabola through the three points from `first` on.
float ParabolaSlope(std::span<const float> x, std::span<const float> y, size_t at, size_t first) {
    const float t = x[at] - x[first], t1 = x[first + 1] - x[first], t2 = x[first + 2] - x[first];
    const float rise1 = y[first + 1] - y[first], rise2 = y[first + 2] - y[first];
    // The parabola is a * t * t + b * t, measured from the first point. For (0, 0), (1, 1) and (2,
    // 4), a is 1 and b is 0, so the slope at the last point is 4.
    const float a = (rise2 - t2 / t1 * rise1) / (t2 * t2 - t1 * t2);
    return 2 * a * t + (rise1 - a * t1 * t1) / t1;
}

}

CubicSpline CubicSpline::InterpolateAkimaSorted(std::span<const float> x, std::span<const float> y) {
    CubicSpline spline;
    CubicSplineDataCache cache;
    spline.InterpolateAkimaSortedNonAlloc(x, y, cache);
    return spline;
}

void CubicSpline::InterpolateAkimaSortedNonAlloc(std::span<const float> x, std::span<const float> y,
                                                 CubicSplineDataCache& cache) {
    const size_t n = x.size();
    // Both checks come before any write, so a refused call leaves the spline as it was.
    if (y.size() != n) throw Engine::ArgumentError("All vectors must have the same dimensionality.");
    if (n < FewestPoints) throw Engine::ArgumentError("The given array is too small. It must be at least 5 long.");

    auto& [diff, weights, dd] = cache;
    diff.resize(n - 1);
    weights.resize(n - 1);
    dd.resize(n);
    for (size_t i = 0; i < n - 1; ++i) diff[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]);
    // How sharply the slope turns at each inner point. The first weight is neither set nor read.
    for (size_t i = 1; i < n - 1; ++i) weights[i] = std::abs(diff[i] - diff[i - 1]);
    for (size_t i = 2; i < n - 2; ++i) {
        // Both weights are zero at a corner between two straight runs, and the weighted mean would
        // divide by zero. Piece slopes 0, 0, 1, 1 at even spacing give 0.5 there.
        const bool straight = Engine::Approximately(weights[i - 1], 0) && Engine::Approximately(weights[i + 1], 0);
        // The side that turns less counts more: with piece slopes 0, 0, 1, 2 the middle point gets
        // slope 0, so the flat run stays flat.
        dd[i] = straight
                    ? ((x[i + 1] - x[i]) * diff[i - 1] + (x[i] - x[i - 1]) * diff[i]) / (x[i + 1] - x[i - 1])
                    : (weights[i + 1] * diff[i - 1] + weights[i - 1] * diff[i]) / (weights[i + 1] + weights[i - 1]);
    }
    // The two points at each end lack the two neighbours per side that the weights need.
    for (const size_t i : {0, 1}) {
        dd[i] = ParabolaSlope(x, y, i, 0);
        dd[n - 1 - i] = ParabolaSlope(x, y, n - 1 - i, n - 3);
    }

    knots.assign(x.begin(), x.end());
    coefficients.resize(n - 1);
    for (size_t i = 0; i < n - 1; ++i) {
        const float h = x[i + 1] - x[i];
        coefficients[i] = {y[i], dd[i], (3 * (y[i + 1] - y[i]) / h - 2 * dd[i] - dd[i + 1]) / h,
                           (2 * (y[i] - y[i + 1]) / h + dd[i] + dd[i + 1]) / (h * h)};
    }
}

float CubicSpline::Interpolate(float t) const {
    if (coefficients.empty()) throw Engine::InvalidOperationError("The spline has no points yet");
    // The search covers the inner knots only, so the result is a valid piece for times beyond the
    // ends too. With knots 0, 0.25, 0.5, 0.75 and 1, time 0.5 gives piece 2 and time 1 gives piece
    // 3.
    const auto piece = size_t(std::upper_bound(knots.begin() + 1, knots.end() - 1, t) - knots.begin() - 1);
    const auto& [c0, c1, c2, c3] = coefficients[piece];
    const float d = t - knots[piece];
    return c0 + d * (c1 + d * (c2 + d * c3));
}

}
