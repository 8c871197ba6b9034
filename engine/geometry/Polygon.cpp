/*
 * Cleans up, fills and measures 2D outlines. Untangle and Triangulate both run the GLU tessellator
 * through Tessellate, whose callbacks collect runs of point numbers: boundary loops for the one,
 * triangles for the other. Triangulate then improves its triangles by flipping shared edges.
 * SignedArea and SignedDistance work on the contours directly.
 */
#include "engine/geometry/Polygon.h"

#include <GL/glu.h>

#include <limits>
#include <map>
#include <memory>

namespace Corvane::Engine {
namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// What the tessellator reports: runs of point numbers, each a loop or a list of triangles.
struct Tessellation {
    // The input points come first, in order, followed by those added where edges cross, so input
    // points keep their numbers.
    std::vector<Vector2> points;
    std::vector<std::vector<uint32_t>> runs;
};

// The tessellator carries one pointer per vertex and treats null as "none", so point numbers travel plus one.
void* ToHandle(size_t index) {
    return reinterpret_cast<void*>(index + 1);
}
uint32_t FromHandle(void* handle) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle) - 1);
}

void OnBegin(GLenum, Tessellation* result) {
    result->runs.emplace_back();
}
void OnVertex(void* handle, Tessellation* result) {
    result->runs.back().push_back(FromHandle(handle));
}
void OnEdgeFlag(GLboolean, Tessellation*) {} // Listening for edge flags turns fans and strips off.
void OnCrossing(const GLdouble* at, void**, GLfloat*, void** handle, Tessellation* result) {
    *handle = ToHandle(result->points.size());
    result->points.emplace_back(at[0], at[1]);
}

Tessellation Tessellate(const Outline& outline, FillRule rule, bool boundaryOnly) {
    const std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)> owner(gluNewTess(), gluDeleteTess);
    GLUtesselator* tessellator = owner.get();
    gluTessCallback(tessellator, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(OnBegin));
    gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(OnVertex));
    gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(OnCrossing));
    if (!boundaryOnly) gluTessCallback(tessellator, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(OnEdgeFlag));
    gluTessProperty(tessellator, GLU_TESS_BOUNDARY_ONLY, boundaryOnly);
    gluTessProperty(tessellator, GLU_TESS_WINDING_RULE,
                    rule == FillRule::EvenOdd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
    // With a fixed normal the tessellator need not guess a plane from the points, and triangles
    // come out counter-clockwise, as ShouldFlip expects.
    gluTessNormal(tessellator, 0, 0, 1);

    Tessellation result;
    gluTessBeginPolygon(tessellator, &result);
    for (const Contour& contour : outline) {
        gluTessBeginContour(tessellator);
        for (Vector2 point : contour) {
            GLdouble at[3] = {point.x, point.y, 0};
            result.points.push_back(point);
            gluTessVertex(tessellator, at, ToHandle(result.points.size() - 1));
        }
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);
    return result;
}

/// Whether the diagonal a-b between the triangles (a, b, c) and (b, a, d) would be better as c-d.
bool ShouldFlip(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    // A flip would make the triangles (a, d, c) and (d, b, c). Both must turn counter-clockwise;
    // otherwise the four points form no convex quadrilateral and the new triangles would overlap.
    if (Cross(d - a, c - a) <= 0 || Cross(b - d, c - d) <= 0) return false;
    const float angleAtC = std::atan2(std::abs(Cross(a - c, b - c)), glm::dot(a - c, b - c));
    const float angleAtD = std::atan2(std::abs(Cross(a - d, b - d)), glm::dot(a - d, b - d));
    // With a = (-2, 0), b = (2, 0), c = (0, 1) and d = (0, -1) both angles are about 127 degrees,
    // so the long diagonal gives way to the short one. The margin stops a square, whose two angles
    // add up to exactly half a turn, from flipping to and fro for ever.
    return angleAtC + angleAtD > glm::pi<float>() + 1e-3f;
}

/// A sweep leaves slivers, which shade and subdivide badly; flipping diagonals makes them as plump as they can be.
void FlipSlivers(Triangulation& mesh) {
    std::vector<uint32_t>& indices = mesh.indices;
    const auto next = [](size_t corner) { return corner - corner % 3 + (corner + 1) % 3; };
    using Edge = std::pair<uint32_t, uint32_t>;
    // Maps a directed edge to the corner it starts from. The neighbouring triangle runs along the
    // same edge in reverse, so an edge on the outside finds no partner and stays.
    std::map<Edge, size_t> cornerOfEdge;
    std::vector<Edge> pending;
    const auto enter = [&](size_t corner) {
        pending.emplace_back(indices[corner], indices[next(corner)]);
        cornerOfEdge[pending.back()] = corner;
    };
    for (size_t corner = 0; corner < indices.size(); ++corner) enter(corner);

    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        const auto here = cornerOfEdge.find({a, b}), there = cornerOfEdge.find({b, a});
        // Pending edges that an earlier flip removed are no longer in the map and are passed over
        // here.
        if (here == cornerOfEdge.end() || there == cornerOfEdge.end()) continue;
        const size_t first = here->second, second = there->second;
        const uint32_t c = indices[next(next(first))], d = indices[next(next(second))];
        if (!ShouldFlip(mesh.points[a], mesh.points[b], mesh.points[c], mesh.points[d])) continue;
        cornerOfEdge.erase(here);
        cornerOfEdge.erase(there);
        // Triangles (a, b, c) and (b, a, d) become (a, d, c) and (b, c, d) in the same six slots.
        indices[next(first)] = d;
        indices[next(second)] = c;
        // All six edges are entered again: b-c, for one, now starts in the other triangle, and the
        // outer edges may have become worth flipping.
        for (size_t corner : {first, next(first), next(next(first)), second, next(second), next(next(second))}) {
            enter(corner);
        }
    }
}

}

// Positive for a counter-clockwise contour, and zero for one with fewer than three points.
float SignedArea(const Contour& contour) {
    float twice = 0;
    for (size_t i = 0; i < contour.size(); ++i) twice += Cross(contour[i], contour[(i + 1) % contour.size()]);
    return twice / 2;
}

// The size comes from the nearest point on any edge, the sign from counting the edges to the right
// of the point. A hole therefore counts as outside whichever way it winds. An outline without
// points gives about 1.8e19.
float SignedDistance(const Outline& outline, Vector2 point) {
    float nearestSquared = std::numeric_limits<float>::max();
    bool inside = false;
    for (const Contour& contour : outline) {
        for (size_t i = 0, previous = contour.size() - 1; i < contour.size(); previous = i++) {
            const Vector2 a = contour[previous], b = contour[i], edge = b - a;
            // The floor keeps the zero-length edge between repeated points from dividing by zero.
            const float along = glm::dot(point - a, edge) / std::max(glm::dot(edge, edge), 1e-20f);
            const Vector2 gap = point - a - edge * std::clamp(along, 0.0f, 1.0f);
            nearestSquared = std::min(nearestSquared, glm::dot(gap, gap));
            // Using the same strict test on both ends counts a vertex shared by two rising edges
            // once, and rules out level edges before the division by edge.y.
            if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / edge.y * edge.x) {
                inside = !inside;
            }
        }
    }
    return inside ? -std::sqrt(nearestSquared) : std::sqrt(nearestSquared);
}

Outline Untangle(const Outline& outline, FillRule rule) {
    const Tessellation loops = Tessellate(outline, rule, true);
    Outline result;
    for (const auto& run : loops.runs) {
        Contour& contour = result.emplace_back();
        for (uint32_t index : run) contour.push_back(loops.points[index]);
    }
    return result;
}

Triangulation Triangulate(const Outline& outline, FillRule rule) {
    Tessellation triangles = Tessellate(outline, rule, false);
    Triangulation result{std::move(triangles.points), {}};
    // The runs hold plain triangle lists over the same points, so they can be joined without
    // renumbering.
    for (const auto& run : triangles.runs) result.indices.insert(result.indices.end(), run.begin(), run.end());
    FlipSlivers(result);
    return result;
}

}
