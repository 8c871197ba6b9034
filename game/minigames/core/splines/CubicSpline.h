#pragma once

#include <array>
#include <span>
#include <vector>

namespace Corvane::Project {

/// Buffers that let a spline be rebuilt without allocating.
struct CubicSplineDataCache {
    std::vector<float> diff, weights, dd;
};

/// An Akima spline: cubic pieces through given points, which overshoot little where the points turn sharply.
class CubicSpline {
public:
    static constexpr size_t FewestPoints = 5;

    /// `x` ascends strictly. Throws for lists of different lengths or with fewer than five points.
    static CubicSpline InterpolateAkimaSorted(std::span<const float> x, std::span<const float> y);
    void InterpolateAkimaSortedNonAlloc(std::span<const float> x, std::span<const float> y,
                                        CubicSplineDataCache& cache);

    /// Beyond the ends it follows the first and the last piece.
    float Interpolate(float t) const;

private:
    std::vector<float> knots;
    /// For each piece, by powers of the distance from its first knot.
    std::vector<std::array<float, 4>> coefficients;
};

}
