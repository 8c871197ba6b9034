/*
 * Turns a flat outline into a solid slab with rounded rims. Extrude first cleans the outline and
 * rounds its corners with Soften, then sweeps a strip of rim and side round each contour. The
 * inner border of those strips is collected as a second outline, which is triangulated once and
 * used for both flat faces, so the faces end where the rounding does.
 */
#include "tools/bake/models/shapes/Extrusion.h"

namespace Corvane::Bake {
namespace {

/// How far a point of the outline can move along `inward` before it meets the edge coming from the other side.
float Room(const Outline& outline, Vector2 point, Vector2 inward, float wanted) {
    const auto fits = [&](float inset) { return -SignedDistance(outline, point + inward * inset) > inset * 0.88f; };
    if (fits(wanted)) return wanted;
    float room = 0;
    // Halving steps home in on the largest inset that fits. In a strip 2 wide with 1.5 wanted, the
    // search ends near 1.05 and returns 0.95, so the insets from both sides stop short of the
    // middle.
    for (float step = wanted / 2; step > wanted / 100; step /= 2) room += fits(room + step) ? step : 0;
    return room * 0.9f;
}

void AddFace(Surface& surface, const Triangulation& face, float z) {
    const auto base = static_cast<uint32_t>(surface.vertices.size());
    const bool front = z < 0;
    for (Vector2 point : face.points) surface.Add({.position = {point, z}, .normal = {0, 0, front ? -1 : 1}});
    for (size_t i = 0; i < face.indices.size(); i += 3) {
        // The face at negative z looks the other way, so two of its indices swap to turn the
        // winding with the normal.
        surface.AddTriangle(base + face.indices[i], base + face.indices[i + 1 + front],
                            base + face.indices[i + 2 - front]);
    }
}

}

Outline Soften(const Outline& outline, float radius, float tolerance) {
    Outline result;
    for (const Contour& contour : outline) {
        // Thinning goes first, because Fillet can round a corner no further than half of its
        // sides, and needless points would make those short.
        const Path kept = Thin(ToPath(contour), true, tolerance);
        if (kept.size() >= 3) result.push_back(ToContour(Fillet(kept, true, radius, tolerance, 55)));
    }
    return result;
}

Surface Extrude(const Outline& rawOutline, float depth, float round, float tolerance) {
    const Outline outline = Soften(Untangle(rawOutline, FillRule::NonZero), round, tolerance);
    // Comes after Soften, so corners in the plan get the full radius while the rims are held to
    // half the depth, where they would meet.
    round = std::min(round, depth / 2);
    const int steps = round > 0 ? ArcSteps(round, glm::half_pi<float>(), tolerance * 1.5f) : 0;

    Surface surface;
    Outline face;
    for (const Contour& contour : outline) {
        const Path normals = FlatNormals(ToPath(contour), true);
        const size_t count = contour.size();
        std::vector<SurfaceVertex> grid;
        Contour& faceEdge = face.emplace_back();
        for (size_t column = 0; column <= count; ++column) {
            const size_t i = column % count;
            const Vector2 point = contour[i];
            const Vector2 in = glm::normalize(point - contour[(i + count - 1) % count]);
            const Vector2 out = glm::normalize(contour[(i + 1) % count] - point);
            // Moving along this by a distance r puts the point r away from both sides: a square
            // corner gives (-1, 1), of length 1.41. The floor of 0.3 stops sharp corners from
            // shooting far out.
            const Vector2 mitre = Vector2(-in.y - out.y, in.x + out.x) / std::max(1 + glm::dot(in, out), 0.3f);
            const Vector2 inset = round > 0 ? mitre * Room(outline, point, mitre, round) : Vector2(0);
            if (column < count) faceEdge.push_back(point + inset);
            for (float side : {-1.0f, 1.0f}) {
                for (int step = 0; step <= steps; ++step) {
                    // The angle falls from 90 degrees to 0 on the negative side and rises again on
                    // the positive one, so a column runs from face to face in order. With no
                    // rounding it is just two points.
                    const float angle = steps ? glm::half_pi<float>() * (side < 0 ? steps - step : step) / steps : 0;
                    const float rise = side * std::sin(angle), z = side * (depth / 2 - round) + rise * round;
                    grid.push_back({.position = {point + inset * (1 - std::cos(angle)), z},
                                    .normal = normals[i] * std::cos(angle) + Vector3(0, 0, rise)});
                }
            }
        }
        surface.AddGrid(grid, 2 * steps + 2);
    }
    const Triangulation filled = Triangulate(face, FillRule::NonZero);
    AddFace(surface, filled, -depth / 2);
    AddFace(surface, filled, depth / 2);

    const Extent extent = Measure({surface});
    for (SurfaceVertex& vertex : surface.vertices) vertex.uv = Vector2((vertex.position - extent.min) / extent.Size());
    return surface;
}

}
