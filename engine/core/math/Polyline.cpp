/*
 * Measures positions along a chain of straight pieces by a running length kept for each corner.
 * The constructor builds those lengths once; PointAt searches them, and DistanceWithin uses
 * PointAt for the ends of its stretch and the corners in between.
 */
#include "engine/core/math/Polyline.h"

namespace Corvane::Engine {

Polyline::Polyline(std::vector<Vector3> through) : points(std::move(through)) {
    distances.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        distances.push_back(i == 0 ? 0 : distances.back() + Distance(points[i - 1], points[i]));
}

Vector3 Polyline::PointAt(float fraction) const {
    if (points.empty()) return {};
    const float distance = Clamp01(fraction) * Length();
    // Finds the first corner strictly beyond the distance, so repeated corners are passed over and
    // the piece has a length. With corners at 0, 3 and 7, fraction 0.5 is 3.5: `next` is 2 and the
    // blend is 0.125 of the last piece.
    const size_t next = std::ranges::upper_bound(distances, distance) - distances.begin();
    if (next == points.size()) return points.back();
    return Lerp(points[next - 1], points[next], InverseLerp(distances[next - 1], distances[next], distance));
}

float Polyline::DistanceWithin(Vector3 point, float fromFraction, float toFraction) const {
    if (points.empty()) return Infinity;
    if (fromFraction > toFraction) std::swap(fromFraction, toFraction);
    const float from = Clamp01(fromFraction) * Length(), to = Clamp01(toFraction) * Length();
    const auto toSegment = [&](Vector3 a, Vector3 b) {
        const Vector3 along = b - a;
        const float squared = Dot(along, along);
        // A piece of no length is treated as the point `a`, which avoids dividing by zero.
        const float t = squared > 0 ? Clamp01(Dot(point - a, along) / squared) : 0;
        return Distance(point, a + along * t);
    };
    // The corners that lie inside the stretch split it into straight pieces.
    Vector3 start = PointAt(fromFraction);
    float nearest = Distance(point, start);
    for (size_t i = 0; i < points.size(); ++i) {
        // Corners exactly on either end are skipped because PointAt already supplies those points.
        if (distances[i] <= from || distances[i] >= to) continue;
        nearest = std::min(nearest, toSegment(start, points[i]));
        start = points[i];
    }
    return std::min(nearest, toSegment(start, PointAt(toFraction)));
}

}
