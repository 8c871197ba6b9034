#include "game/minigames/core/cutting/CutPolygonMeshGenerator.h"

#include "engine/core/Error.h"
#include "game/minigames/core/cutting/PolyPathUtil.h"

#include <unordered_map>

namespace Corvane::Project {
namespace {

constexpr float SameSpot = 0.00001f;

uint64_t KeyOf(Vector2 point) {
    uint32_t x, y;
    std::memcpy(&x, &point.x, 4);
    std::memcpy(&y, &point.y, 4);
    return (uint64_t(x) << 32) | y;
}

/// Where an edge crosses a height, worked out from its lower end so that both triangles of the edge agree.
Vector2 Crossing(Vector2 a, Vector2 b, float height) {
    if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
    const float t = (height - a.y) / (b.y - a.y);
    return {a.x + (b.x - a.x) * t, height};
}

/// The face's triangles, cut along every height at which the depth changes its slope. Inside such a band the depth
/// is linear in height, so every triangle then lies on the curved face and it shades smoothly; a long triangle across
/// many bands is flat and shows as a facet. The outline already has a point at every such height, so the cuts only
/// add points inside the face, and neighbouring triangles cut their shared edge at the same point.
Triangulation SplitAtHeights(const Triangulation& face, const DepthCurve& depth) {
    // Points this close to a height count as on it, as they did when the outline was given its points at the heights;
    // so no edge of the outline is cut, and the rim still meets the face.
    constexpr float OnTheLine = 0.0035f;
    std::vector<float> heights;
    for (const auto& key : depth.Keys()) heights.push_back(key.first);
    Triangulation split;
    split.points = face.points;
    std::unordered_map<uint64_t, uint32_t> index;
    for (uint32_t i = 0; i < split.points.size(); ++i) index.emplace(KeyOf(split.points[i]), i);
    const auto pointOf = [&](Vector2 p) {
        const auto [at, added] = index.emplace(KeyOf(p), uint32_t(split.points.size()));
        if (added) split.points.push_back(p);
        return at->second;
    };
    std::vector<uint32_t> polygon, below, above;
    for (size_t t = 0; t + 2 < face.indices.size(); t += 3) {
        polygon.assign(face.indices.begin() + t, face.indices.begin() + t + 3);
        float low = Infinity, high = -Infinity;
        for (const uint32_t i : polygon) {
            low = std::min(low, split.points[i].y);
            high = std::max(high, split.points[i].y);
        }
        for (auto h = std::ranges::upper_bound(heights, low + OnTheLine); h != heights.end() && *h < high - OnTheLine;
             ++h) {
            // Cut the convex polygon at this height; the part below is done.
            below.clear();
            above.clear();
            for (size_t k = 0; k < polygon.size(); ++k) {
                const uint32_t i = polygon[k], j = polygon[(k + 1) % polygon.size()];
                const Vector2 a = split.points[i], b = split.points[j];
                if (a.y <= *h + OnTheLine) below.push_back(i);
                if (a.y >= *h - OnTheLine) above.push_back(i);
                if ((a.y < *h - OnTheLine && b.y > *h + OnTheLine) || (a.y > *h + OnTheLine && b.y < *h - OnTheLine)) {
                    const uint32_t cut = pointOf(Crossing(a, b, *h));
                    below.push_back(cut);
                    above.push_back(cut);
                }
            }
            for (size_t k = 1; k + 1 < below.size(); ++k)
                split.indices.insert(split.indices.end(), {below[0], below[k], below[k + 1]});
            polygon.swap(above);
        }
        for (size_t k = 1; k + 1 < polygon.size(); ++k)
            split.indices.insert(split.indices.end(), {polygon[0], polygon[k], polygon[k + 1]});
    }
    return split;
}
}

void PolygonGeneratedShape::Reflect(TypeBuilder<PolygonGeneratedShape>& type) {
    type.Field("vertices", &PolygonGeneratedShape::vertices).Field("triangles", &PolygonGeneratedShape::triangles);
}

void DepthCurve::AddKey(float height, float depth) {
    const auto at = std::ranges::lower_bound(keys, height, {}, &std::pair<float, float>::first);
    if (at != keys.end() && at->first == height)
        at->second = depth;
    else
        keys.insert(at, {height, depth});
}

float DepthCurve::Evaluate(float height) const {
    if (keys.empty()) return 0;
    if (height <= keys.front().first) return keys.front().second;
    if (height >= keys.back().first) return keys.back().second;
    const auto above = std::ranges::upper_bound(keys, height, {}, &std::pair<float, float>::first);
    const auto below = above - 1;
    return Lerp(below->second, above->second, InverseLerp(below->first, above->first, height));
}

std::pair<float, float> CutPolygonMeshGenerator::ProbeSpan(const std::vector<Vector2>& outline) const {
    float left = -IntersectionPlaneWidth, right = IntersectionPlaneWidth;
    for (const Vector2 point : outline) {
        left = std::min(left, point.x - 1);
        right = std::max(right, point.x + 1);
    }
    return {left, right};
}

std::vector<Vector2> CutPolygonMeshGenerator::EnsureHeightPointUniformity(const std::vector<Vector2>& path) const {
    std::vector<Vector2> result = path;
    const auto [left, right] = ProbeSpan(path);
    for (const Vector2 point : path) {
        // Backwards, so that an insertion leaves the edges still to come where they were.
        for (int j = int(result.size()) - 1; j >= 0; --j) {
            const Vector2 a = result[j], b = result[(j + 1) % result.size()];
            Vector2 hit;
            if (!PolyPathUtil::LineSegmentsIntersection(a, b, {left, point.y}, {right, point.y}, hit)) continue;
            if (LengthSquared(hit - a) < SameSpot || LengthSquared(hit - b) < SameSpot) continue;
            result.insert(result.begin() + j + 1, hit);
        }
    }
    return result;
}

DepthCurve CutPolygonMeshGenerator::CalculateDepthCurveForPath(const std::vector<Vector2>& outline,
                                                               float uniformThickness) const {
    DepthCurve curve;
    const auto [left, right] = ProbeSpan(outline);
    for (const Vector2 point : outline) {
        if (uniformThickness > 0) {
            curve.AddKey(point.y, uniformThickness);
            continue;
        }
        float min = Infinity, max = -Infinity;
        for (size_t j = 0; j < outline.size(); ++j) {
            Vector2 hit;
            if (!PolyPathUtil::LineSegmentsIntersection(outline[j], outline[(j + 1) % outline.size()], {left, point.y},
                                                        {right, point.y}, hit))
                continue;
            min = std::min(min, hit.x);
            max = std::max(max, hit.x);
        }
        // The point lies on the outline, so the probe always meets it; this only guards against rounding.
        curve.AddKey(point.y, min <= max ? max - min : 0);
    }
    return curve;
}

PolygonGeneratedShape CutPolygonMeshGenerator::GenerateMeshInternal(std::vector<Vector2>& path, float uniformThickness,
                                                                    bool debug) const {
    if (path.size() < 3) throw InvalidOperationError("A cut outline needs three points");
    PolyPathUtil::SetWindingOrder(path, false);
    const std::vector<Vector2> outline = EnsureHeightPointUniformity(path);
    const DepthCurve depth = CalculateDepthCurveForPath(outline, uniformThickness);

    const Triangulation face = uniformThickness > 0 ? Triangulate({outline}, FillRule::EvenOdd)
                                                    : SplitAtHeights(Triangulate({outline}, FillRule::EvenOdd), depth);
    if (face.indices.empty()) throw InvalidOperationError("A cut outline has no area");

    // The rim's rings run from the back face (ring 0) to the front face (the last ring). The faces' own points at the
    // outline are the first and last rings, so the solid is one closed surface.
    const int segments = debug ? 1 : std::max(1, RimSegments);
    const int count = int(outline.size());
    std::unordered_map<uint64_t, int> facePoint;
    for (int i = 0; i < int(face.points.size()); ++i) facePoint.emplace(KeyOf(face.points[i]), i);

    PolygonGeneratedShape shape;
    const int points = int(face.points.size());
    shape.vertices.reserve(points * 2 + count * (segments - 1));
    for (const Vector2 p : face.points) shape.vertices.push_back({p.x, p.y, 0.5f * depth.Evaluate(p.y)});
    for (const Vector2 p : face.points) shape.vertices.push_back({p.x, p.y, -0.5f * depth.Evaluate(p.y)});
    for (size_t t = 0; t + 2 < face.indices.size(); t += 3) {
        const int a = int(face.indices[t]), b = int(face.indices[t + 1]), c = int(face.indices[t + 2]);
        shape.triangles.insert(shape.triangles.end(), {a, b, c});
        shape.triangles.insert(shape.triangles.end(), {points + c, points + b, points + a});
    }

    std::vector<std::vector<int>> rings(segments + 1, std::vector<int>(count));
    for (int i = 0; i < count; ++i) {
        const auto found = facePoint.find(KeyOf(outline[i]));
        // A point that the triangulation moved gets vertices of its own; the rim then meets the faces at a seam.
        const Vector2 p = outline[i];
        const float d = depth.Evaluate(p.y);
        int front, back;
        if (found != facePoint.end()) {
            front = found->second;
            back = points + found->second;
        } else {
            front = int(shape.vertices.size());
            shape.vertices.push_back({p.x, p.y, 0.5f * d});
            back = int(shape.vertices.size());
            shape.vertices.push_back({p.x, p.y, -0.5f * d});
        }
        rings[0][i] = back;
        rings[segments][i] = front;
        if (segments == 1) continue;
        const Vector2 previous = outline[(i + count - 1) % count], next = outline[(i + 1) % count];
        const Vector2 in = Normalized(p - previous), out = Normalized(next - p);
        Vector2 normal = Vector2(in.y, -in.x) + Vector2(out.y, -out.x);
        normal = LengthSquared(normal) > 1e-8f ? Normalized(normal) : Vector2(in.y, -in.x);
        const float radius = std::min(MaxRimRadius, RimRoundness * d);
        for (int k = 1; k < segments; ++k) {
            const float angle = Pi * (float(k) / float(segments) - 0.5f);
            rings[k][i] = int(shape.vertices.size());
            const Vector2 at = p + normal * (radius * std::cos(angle));
            shape.vertices.push_back({at.x, at.y, 0.5f * d * std::sin(angle)});
        }
    }
    for (int k = 0; k < segments; ++k) {
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            const int a = rings[k][i], b = rings[k][j], c = rings[k + 1][j], e = rings[k + 1][i];
            shape.triangles.insert(shape.triangles.end(), {a, b, c, a, c, e});
        }
    }
    if (shape.vertices.size() > size_t(MaxVertices)) throw InvalidOperationError("A cut piece has too many vertices");
    for (const Vector3 v : shape.vertices)
        if (!IsFinite(v)) throw InvalidOperationError("A cut piece has a point that is not finite");
    return shape;
}

}
