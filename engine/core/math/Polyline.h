#pragma once

#include "engine/core/math/Vector.h"

#include <vector>

namespace Corvane::Engine {

/// Straight pieces through points, measured along their length.
class Polyline {
public:
    Polyline() = default;
    explicit Polyline(std::vector<Vector3> points);

    const std::vector<Vector3>& Points() const { return points; }
    float Length() const { return distances.empty() ? 0 : distances.back(); }
    /// The point that lies `fraction` (clamped to 0..1) of the length from the start; zero without points.
    Vector3 PointAt(float fraction) const;
    /// How near `point` the stretch between two fractions of the length comes, whichever way round they are given.
    float DistanceWithin(Vector3 point, float fromFraction, float toFraction) const;

private:
    std::vector<Vector3> points;
    std::vector<float> distances;
};

}
