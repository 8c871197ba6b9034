/*
 * Holds the polyline tools that the shape generators share: choosing step counts, smoothing,
 * rounding, thinning, and measuring along a path. Closed paths don't repeat their first point;
 * functions with a `closed` flag join the ends themselves, while Densify, Mileage and Along treat
 * what they get as open. Spline and Fillet drop coincident points first, because a side without
 * length has no direction.
 */
#include "tools/bake/models/shapes/Paths.h"

namespace Corvane::Bake {
namespace {

/// Keeps the points between `first` and `last` that the line between those two would miss by more than the tolerance.
void KeepCorners(const Path& points, size_t first, size_t last, float tolerance, Path& kept) {
    // The ends coincide when a closed path is thinned. The zero direction then makes `miss` the
    // plain distance from that point.
    const Vector3 direction = Unit(points[last] - points[first], Vector3(0));
    size_t furthest = first;
    float worst = tolerance;
    for (size_t i = first + 1; i < last; ++i) {
        const Vector3 offset = points[i] - points[first];
        const float miss = glm::length(offset - direction * glm::dot(offset, direction));
        if (miss > worst) worst = miss, furthest = i;
    }
    // Leaves out the last point, so the two halves of a split don't both add the one they share;
    // the caller adds the final one if it needs it.
    if (furthest == first) return kept.push_back(points[first]);
    KeepCorners(points, first, furthest, tolerance, kept);
    KeepCorners(points, furthest, last, tolerance, kept);
}

}

int ArcSteps(float radius, float radians, float tolerance, int least) {
    // Big things are seen from further away, so they may stray further.
    const float sag = (tolerance + radius * tolerance * 0.6f) / std::max(radius, 1e-6f);
    // A chord over this angle strays from the arc by `sag` radii. Radius 1 and tolerance 0.01 give
    // 0.016, a step of 0.36 radians and 18 steps for a full turn. The upper clamp keeps a tiny
    // tolerance to about 700 steps a turn.
    const float step = 2 * std::acos(std::clamp(1 - sag, 0.0f, 0.99999f));
    return std::max(least, static_cast<int>(std::ceil(std::abs(radians) / step)));
}

Path Spline(const Path& rawPoints, bool closed, float tolerance) {
    const Path points = Deduplicate(rawPoints, closed);
    const int count = static_cast<int>(points.size());
    if (count < 3) return points;
    // Closed paths wrap round; open ones repeat their end point, which lets `heading` ask for
    // neighbours beyond the ends.
    const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    const auto heading = [&](int i) {
        if (!closed && (i == 0 || i == count - 1)) {
            // An end mirrors its neighbour's heading about their chord, which makes the last span a clean arc.
            const int inner = i == 0 ? 1 : count - 2;
            const Vector3 chord = Unit(at(i + 1) - at(i - 1));
            const Vector3 next = Unit(Unit(at(inner) - at(inner - 1)) + Unit(at(inner + 1) - at(inner)), chord);
            return 2 * glm::dot(next, chord) * chord - next;
        }
        // The mean of the directions of both sides, or zero where the path doubles straight back.
        return Unit(Unit(at(i) - at(i - 1)) + Unit(at(i + 1) - at(i)), Vector3(0));
    };
    Path curve;
    for (int i = 0; i < count - !closed; ++i) {
        const Vector3 a = at(i), d = at(i + 1);
        const float handle = glm::distance(a, d) * 0.36f;
        const Vector3 b = a + heading(i) * handle, c = d - heading(i + 1) * handle;
        // The second differences of the control points measure how far the span is from straight.
        // A bend of 0.1 at tolerance 0.01 takes 3 steps, and a straight, evenly spaced one takes
        // 1.
        const float bend = std::max(glm::length(a - 2.0f * b + c), glm::length(b - 2.0f * c + d));
        const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.6f * bend / tolerance))), 1, 16);
        // Stops short of the span's end, which the next span adds as its start; an open curve gets
        // its last point after the loop.
        for (int step = 0; step < steps; ++step) {
            const float t = float(step) / steps, s = 1 - t;
            curve.push_back(s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d);
        }
    }
    if (!closed) curve.push_back(points.back());
    return curve;
}

Path Fillet(const Path& rawPoints, bool closed, float radius, float tolerance, float gentlestDegrees) {
    const Path points = Deduplicate(rawPoints, closed);
    const size_t count = points.size();
    Path result;
    for (size_t i = 0; i < count; ++i) {
        const Vector3 corner = points[i], in = corner - points[(i + count - 1) % count],
                      out = points[(i + 1) % count] - corner;
        // Clamped short of a full reversal, where the tangent of half the turn would grow without
        // bound.
        const float turn = std::acos(std::clamp(glm::dot(Unit(in), Unit(out)), -0.9999f, 1.0f));
        if (radius <= 0 || turn < glm::radians(gentlestDegrees) || (!closed && (i == 0 || i + 1 == count))) {
            result.push_back(corner);
            continue;
        }
        // A side is shared with the next corner, unless it is the first or last of an open path.
        const float roomIn = glm::length(in) * (!closed && i == 1 ? 1 : 0.5f);
        const float roomOut = glm::length(out) * (!closed && i + 2 == count ? 1 : 0.5f);
        // How far before the corner the arc begins. A right-angled corner of radius 0.2 needs 0.2,
        // but with sides of 0.3 it gets 0.15, and the radius shrinks to match.
        const float setback = std::min({radius * std::tan(turn / 2), roomIn, roomOut});
        const Vector3 start = corner - Unit(in) * setback, end = corner + Unit(out) * setback;
        const int steps = ArcSteps(setback / std::tan(turn / 2), turn, tolerance, turn > 1.1f ? 2 : 1);
        for (int step = 0; step <= steps; ++step) {
            // A quadratic curve with this weight on its middle point is a true arc.
            const float t = float(step) / steps, s = 1 - t, weight = 2 * s * t * std::cos(turn / 2);
            result.push_back((s * s * start + weight * corner + t * t * end) / (s * s + weight + t * t));
        }
    }
    // Arcs that use up both halves of a side meet in its middle and leave the same point twice.
    return Deduplicate(result, closed);
}

Path Deduplicate(const Path& points, bool closed) {
    // The limit is absolute, in the units of the path.
    const auto coincide = [](Vector3 a, Vector3 b) { return glm::distance(a, b) < 2e-5f; };
    Path result = points;
    result.erase(std::unique(result.begin(), result.end(), coincide), result.end());
    if (closed && result.size() > 1 && coincide(result.front(), result.back())) result.pop_back();
    return result;
}

Path Thin(Path points, bool closed, float tolerance) {
    // The closing side has to be tested like the others. The repeated point isn't kept, but the
    // starting point always is, even on a straight side.
    if (closed) points.push_back(points.front());
    Path kept;
    KeepCorners(points, 0, points.size() - 1, tolerance, kept);
    if (!closed) kept.push_back(points.back());
    return kept;
}

Path Densify(const Path& points, float step) {
    Path result{points.front()};
    for (size_t i = 1; i < points.size(); ++i) {
        // The original points stay, since each side is divided on its own, into 400 steps at most.
        const int steps = std::clamp(int(std::ceil(glm::distance(points[i - 1], points[i]) / step)), 1, 400);
        for (int s = 1; s <= steps; ++s) result.push_back(glm::mix(points[i - 1], points[i], float(s) / steps));
    }
    return result;
}

std::vector<float> Mileage(const Path& points) {
    // Has one entry per point, starting at 0, so the last is the whole length.
    std::vector<float> mileage{0};
    for (size_t i = 1; i < points.size(); ++i)
        mileage.push_back(mileage.back() + glm::distance(points[i - 1], points[i]));
    return mileage;
}

std::pair<Vector3, Vector3> Along(const Path& points, float fraction) {
    const std::vector<float> mileage = Mileage(points);
    const float distance = fraction * mileage.back();
    // Leaving the first and last entries out of the search keeps `end` on a real side, even at
    // fraction 0 or 1. With sides of 1 and 3, a fraction of 0.5 lands 1 along the second. The path
    // needs at least two points.
    const size_t end = std::upper_bound(mileage.begin() + 1, mileage.end() - 1, distance) - mileage.begin();
    const Vector3 direction = Unit(points[end] - points[end - 1]);
    return {points[end - 1] + direction * (distance - mileage[end - 1]), direction};
}

Path FlatNormals(const Path& points, bool closed) {
    const size_t count = points.size();
    Path normals;
    for (size_t i = 0; i < count; ++i) {
        // The chord between the neighbours leans to the longer side, which keeps flat faces flat beside a fillet.
        const Vector3 before = points[i > 0 ? i - 1 : closed ? count - 1 : i];
        const Vector3 after = points[i + 1 < count ? i + 1 : closed ? 0 : i];
        // The chord turned a quarter to the right, which is outward when going counter-clockwise.
        // An open end has just its one side to go by.
        normals.push_back(Unit({after.y - before.y, before.x - after.x, 0}));
    }
    return normals;
}

Path ToPath(const Contour& contour) {
    Path path;
    for (Vector2 point : contour) path.emplace_back(point, 0);
    return path;
}

Contour ToContour(const Path& path) {
    // Drops z.
    return Contour(path.begin(), path.end());
}

}
