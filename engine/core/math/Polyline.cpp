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
    const size_t next = std::ranges::upper_bound(distances, distance) - distances.begin();
    if (next == points.size()) return points.back();
    return Lerp(points[next - 1], points[next], InverseLerp(distances[next - 1], distances[next], distance));
}

}
