/*
 * Holds the geometry for drawn lines and loops. One intersection test decides both where a growing
 * line closes into a loop and whether its closing edge is free. The functions share no state and
 * change lines in place in the caller's vector.
 */
#include "game/minigames/core/cutting/PolyPathUtil.h"

namespace Corvane::Project::PolyPathUtil {

bool LineSegmentsIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2& intersection) {
    intersection = {};
    const Vector2 d = p2 - p1, e = p4 - p3;
    const float den = d.x * e.y - d.y * e.x;
    if (den == 0) return false;
    // Solves p1 + d * t = p3 + e * u; both shares must lie in 0 to 1.
    const float u = (d.y * (p3.x - p1.x) - d.x * (p3.y - p1.y)) / den;
    const float t = ((p3.x - p1.x) * e.y - (p3.y - p1.y) * e.x) / den;
    if (u > 1 || u < 0 || t < 0 || t > 1) return false;
    intersection = p1 + d * t;
    return true;
}

void SetWindingOrder(std::vector<Vector2>& line, bool clockWise) {
    float sum = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const Vector2 a = line[i], b = line[(i + 1) % line.size()];
        // Twice the area, positive for clockwise: (0,0), (0,1), (1,1), (1,0) adds 0 + 2 + 0 + 0.
        sum += (b.x - a.x) * (a.y + b.y);
    }
    if (clockWise ? sum < 0 : sum >= 0) std::ranges::reverse(line);
}

double UnsignedArea(const std::vector<Vector2>& loop) {
    double twice = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const Vector2 a = loop[i], b = loop[(i + 1) % loop.size()];
        twice += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return std::abs(twice) / 2;
}

LineChange AddPointToLine(std::vector<Vector2>& line, Vector2 point, float segmentLength) {
    if (line.empty()) {
        line.push_back(point);
        return LineChange::Extended;
    }
    const Vector2 last = line.back();
    // With a segmentLength of 0.1, a point 0.35 away gives 3 segments.
    const int steps = FloorToInt(Distance(last, point) / segmentLength);
    if (steps == 0) return LineChange::None;
    const Vector2 direction = Normalized(point - last);
    for (int n = 0; n < steps; ++n) {
        const Vector2 p = line.back(), q = p + direction * segmentLength;
        // The segment that ends at p is left out, as the new one touches it anyway.
        for (int j = 0; j < int(line.size()) - 2; ++j) {
            Vector2 crossing;
            if (!LineSegmentsIntersection(p, q, line[j], line[j + 1], crossing)) continue;
            // If points 0 to 5 are crossed on segment 2-3, points 3, 4, 5 and the crossing remain;
            // steps still to come are dropped.
            line.erase(line.begin(), line.begin() + j + 1);
            line.push_back(crossing);
            return LineChange::Looped;
        }
        line.push_back(q);
    }
    return LineChange::Extended;
}

bool IsClosingEdgeBlocked(const std::vector<Vector2>& line) {
    // Crossings this near to either end of the closing edge are where it meets the line anyway.
    constexpr float Tolerance = 0.0001f;
    if (line.size() < 3) return false;
    const Vector2 first = line.front(), last = line.back();
    for (int i = 0; i < int(line.size()) - 2; ++i) {
        Vector2 crossing;
        if (!LineSegmentsIntersection(last, first, line[i], line[i + 1], crossing)) continue;
        if (Distance(crossing, first) >= Tolerance && Distance(crossing, last) >= Tolerance) return true;
    }
    return false;
}

}
