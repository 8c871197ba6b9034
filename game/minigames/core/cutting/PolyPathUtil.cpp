#include "game/minigames/core/cutting/PolyPathUtil.h"

namespace Corvane::Project::PolyPathUtil {

bool LineSegmentsIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2& intersection) {
    intersection = {};
    const Vector2 d = p2 - p1, e = p4 - p3;
    const float den = d.x * e.y - d.y * e.x;
    if (den == 0) return false;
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

}
