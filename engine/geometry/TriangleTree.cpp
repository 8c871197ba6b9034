/*
 * Builds a tree of boxes over a mesh's triangles once, then answers ray and nearest-point queries
 * by walking it. Split reorders the triangles in place, so that each node covers one unbroken run
 * of them. Raycast and Closest share Walk: each hands it a lower bound for the distance to a box
 * and a test for one triangle. A hit lowers the limit, which Walk reads by reference, and so
 * prunes the boxes still waiting.
 */
#include "engine/geometry/TriangleTree.h"

#include <algorithm>

namespace Corvane::Engine {
namespace {

// Must be at least 1: a single triangle would otherwise be split into none and one without end.
constexpr uint32_t LeafSize = 4;

/// The point of the triangle (0, u, v) nearest to `point`, as amounts of u and v.
Vector2 NearestOnTriangle(Vector3 u, Vector3 v, Vector3 point) {
    // Projects the point onto the plane; if that lands outside, or the triangle is degenerate, the
    // answer lies on an edge. For u = (1,0,0), v = (0,1,0) and point (2,2,0) the projection (2,2)
    // is outside, and of the edge points (1,0), (0,1) and (0.5,0.5) the last is nearest.
    const float uu = glm::dot(u, u), uv = glm::dot(u, v), vv = glm::dot(v, v);
    const float pu = glm::dot(point, u), pv = glm::dot(point, v);
    const float determinant = uu * vv - uv * uv;
    if (determinant > 0) {
        const Vector2 onPlane = Vector2(vv * pu - uv * pv, uu * pv - uv * pu) / determinant;
        if (onPlane.x >= 0 && onPlane.y >= 0 && onPlane.x + onPlane.y <= 1) return onPlane;
    }
    const auto along = [](float projection, float squaredLength) {
        return squaredLength > 0 ? std::clamp(projection / squaredLength, 0.0f, 1.0f) : 0.0f;
    };
    const float across = along(pv - pu - uv + uu, uu - 2 * uv + vv);
    const auto gap = [&](Vector2 at) {
        // The squared distance without its constant part, the point's own squared length; in the
        // example -3.5 against -3 for the two corners.
        return at.x * (at.x * uu + 2 * at.y * uv - 2 * pu) + at.y * (at.y * vv - 2 * pv);
    };
    Vector2 best(along(pu, uu), 0);
    for (Vector2 candidate : {Vector2(0, along(pv, vv)), Vector2(1 - across, across)}) {
        if (gap(candidate) < gap(best)) best = candidate;
    }
    return best;
}

}

TriangleTree::TriangleTree(const IndexedMesh& mesh) {
    for (uint32_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 corner = mesh.positions[mesh.indices[i]];
        // The number of the triangle is stored with it, because Split changes the order.
        triangles.push_back({corner, mesh.positions[mesh.indices[i + 1]] - corner,
                             mesh.positions[mesh.indices[i + 2]] - corner, i / 3});
    }
    if (triangles.empty()) return;
    nodes.resize(1);
    Split(0, 0, static_cast<uint32_t>(triangles.size()));
}

void TriangleTree::Split(size_t node, uint32_t first, uint32_t count) {
    const auto centre = [](const Triangle& t) { return t.corner + (t.toSecond + t.toThird) / 3.0f; };
    const auto begin = triangles.begin() + first, end = begin + count;
    Vector3 min(Anywhere), max(-Anywhere), minCentre(Anywhere), maxCentre(-Anywhere);
    for (auto t = begin; t != end; ++t) {
        min = glm::min(min, t->corner + glm::min(Vector3(0), glm::min(t->toSecond, t->toThird)));
        max = glm::max(max, t->corner + glm::max(Vector3(0), glm::max(t->toSecond, t->toThird)));
        minCentre = glm::min(minCentre, centre(*t));
        maxCentre = glm::max(maxCentre, centre(*t));
    }
    // The margin keeps a ray that runs exactly along a face of the box from missing it.
    nodes[node] = {min - 1e-6f, max + 1e-6f, first, count};
    if (count <= LeafSize) return;

    const Vector3 spread = maxCentre - minCentre;
    const int axis = spread.x > std::max(spread.y, spread.z) ? 0 : spread.y > spread.z ? 1 : 2;
    // Halving by count rather than by position ends even when all centres coincide, and keeps the
    // depth logarithmic.
    std::nth_element(begin, begin + count / 2, end,
                     [&](const Triangle& a, const Triangle& b) { return centre(a)[axis] < centre(b)[axis]; });
    const auto children = static_cast<uint32_t>(nodes.size());
    // Indexed afresh instead of through a reference, since the resize and the recursion may move
    // the nodes.
    nodes[node].first = children;
    nodes[node].count = 0;
    nodes.resize(children + 2);
    Split(children, first, count / 2);
    Split(children + 1, first + count / 2, count - count / 2);
}

/// Visits the triangles of every node whose `reach` is below `limit`, nearest first; `visit` may lower the limit.
template <class Reach, class Visit> void TriangleTree::Walk(const float& limit, Reach reach, Visit visit) const {
    if (nodes.empty()) return;
    struct Pending {
        uint32_t node;
        float reach;
    } stack[64];
    // Each level leaves at most one sibling waiting, and a 32-bit count can be halved about 30
    // times, so 64 entries are enough.
    int depth = 0;
    stack[depth++] = {0, reach(nodes[0])};
    while (depth > 0) {
        const Pending pending = stack[--depth];
        // Tested again after the pop, because the limit may have dropped since the node was
        // pushed.
        if (pending.reach >= limit) continue;
        const Node& node = nodes[pending.node];
        for (uint32_t i = 0; i < node.count; ++i) visit(triangles[node.first + i]);
        if (node.count > 0) continue;
        const Pending left{node.first, reach(nodes[node.first])}, right{node.first + 1, reach(nodes[node.first + 1])};
        // The farther child goes in first, so the nearer one is popped next and can lower the
        // limit early.
        stack[depth++] = left.reach < right.reach ? right : left;
        stack[depth++] = left.reach < right.reach ? left : right;
    }
}

std::optional<TrianglePoint> TriangleTree::Raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
    Vector3 inverse;
    // A large number stands in for infinity: zero times infinity would be NaN for an origin
    // exactly on a face.
    for (int axis = 0; axis < 3; ++axis) inverse[axis] = direction[axis] == 0 ? 1e30f : 1 / direction[axis];
    const auto entry = [&](const Node& node) {
        // Starting at 0 rejects boxes behind the origin, and gives a box around the origin a reach
        // of 0.
        float enter = 0, leave = Anywhere;
        for (int axis = 0; axis < 3; ++axis) {
            const float a = (node.min[axis] - origin[axis]) * inverse[axis];
            const float b = (node.max[axis] - origin[axis]) * inverse[axis];
            enter = std::max(enter, std::min(a, b));
            leave = std::min(leave, std::max(a, b));
        }
        return enter <= leave ? enter : Anywhere;
    };
    std::optional<TrianglePoint> hit;
    Walk(maxDistance, entry, [&](const Triangle& triangle) {
        // Triangles overlap by a hair, so that no ray slips between two of them.
        constexpr float Hair = 1e-5f;
        const Vector3 side = glm::cross(direction, triangle.toThird);
        const float determinant = glm::dot(triangle.toSecond, side);
        // The ray is parallel to the triangle, or the triangle has no area. Either sign goes on,
        // so both faces are hit.
        if (determinant == 0) return;
        const Vector3 offset = origin - triangle.corner;
        const float u = glm::dot(offset, side) / determinant;
        if (u < -Hair || u > 1 + Hair) return;
        const Vector3 up = glm::cross(offset, triangle.toSecond);
        const float v = glm::dot(direction, up) / determinant;
        const float distance = glm::dot(triangle.toThird, up) / determinant;
        if (v < -Hair || u + v > 1 + Hair || distance < 0 || distance >= maxDistance) return;
        // This is the variable Walk holds as its limit.
        maxDistance = distance;
        hit = {origin + direction * distance, distance, triangle.index, {1 - u - v, u, v}};
    });
    return hit;
}

std::optional<TrianglePoint> TriangleTree::Closest(Vector3 point, float maxDistance) const {
    // Clamping leaves a point inside the box where it is, so its gap is 0.
    const auto gap = [&](const Node& node) { return glm::distance(point, glm::clamp(point, node.min, node.max)); };
    std::optional<TrianglePoint> closest;
    Walk(maxDistance, gap, [&](const Triangle& triangle) {
        const Vector2 at = NearestOnTriangle(triangle.toSecond, triangle.toThird, point - triangle.corner);
        const Vector3 position = triangle.corner + triangle.toSecond * at.x + triangle.toThird * at.y;
        const float distance = glm::distance(point, position);
        if (distance >= maxDistance) return;
        maxDistance = distance;
        closest = {position, distance, triangle.index, {1 - at.x - at.y, at.x, at.y}};
    });
    return closest;
}

}
