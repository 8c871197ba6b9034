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

    const Triangulation face = Triangulate({outline}, FillRule::EvenOdd);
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
