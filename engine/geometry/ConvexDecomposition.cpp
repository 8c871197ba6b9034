/*
 * Checks a triangle mesh, thins it if it is too dense, hands it to HACD and copies the resulting
 * clusters out as separate hulls. A bad index or a failed computation gives an empty list, while a
 * single unusable hull is merely skipped.
 */
#include "engine/geometry/ConvexDecomposition.h"

#include "engine/geometry/IndexedMesh.h"

#include <HACD/hacdHACD.h>

namespace Corvane::Engine {

std::vector<ConvexHull> DecomposeConvex(const std::vector<Vector3>& givenVertices,
                                        const std::vector<uint32_t>& givenIndices,
                                        const ConvexDecompositionSettings& settings) {
    if (givenVertices.empty() || givenIndices.size() < 3) return {};
    // Both the simplifier and the decomposer address vertices through these indices, so one out of
    // range rejects the whole mesh before either sees it.
    for (const uint32_t index : givenIndices)
        if (index >= givenVertices.size()) return {};
    IndexedMesh source{givenVertices, givenIndices};
    if (givenIndices.size() / 3 > settings.maxTriangles) {
        Bounds bounds = Bounds::FromMinMax(givenVertices[0], givenVertices[0]);
        for (const Vector3 v : givenVertices) bounds.Encapsulate(v);
        // The tolerance setting is a fraction of the mesh's size, while Simplify wants units. With
        // a size of 5 and the default 0.02, the surface may move by 0.1.
        const float size = Length(bounds.Extents()) * 2;
        source = Simplify(source, size * settings.simplifyTolerance, settings.maxTriangles);
    }
    const std::vector<Vector3>& vertices = source.positions;
    const std::vector<uint32_t>& indices = source.indices;
    std::vector<HACD::Vec3<HACD::Real>> points;
    points.reserve(vertices.size());
    for (const Vector3 v : vertices) points.emplace_back(v.x, v.y, v.z);
    std::vector<HACD::Vec3<long>> triangles;
    triangles.reserve(indices.size() / 3);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
            return {};
        triangles.emplace_back(long(indices[i]), long(indices[i + 1]), long(indices[i + 2]));
    }
    HACD::HACD decomposer;
    // The decomposer is given bare pointers, so points and triangles must stay alive and unchanged
    // while it works.
    decomposer.SetPoints(points.data());
    decomposer.SetNPoints(points.size());
    decomposer.SetTriangles(triangles.data());
    decomposer.SetNTriangles(triangles.size());
    decomposer.SetCompacityWeight(settings.alpha);
    decomposer.SetVolumeWeight(settings.beta);
    // The decomposer measures concavity in its own units, which are a thousandth of the mesh's normalised size.
    decomposer.SetConcavity(settings.concavity * 1000);
    decomposer.SetNClusters(std::max<uint32_t>(1, settings.maxHulls));
    decomposer.SetNVerticesPerCH(std::max<uint32_t>(4, settings.maxVerticesPerHull));
    decomposer.SetAddExtraDistPoints(false);
    decomposer.SetAddFacesPoints(false);
    decomposer.SetAddNeighboursDistPoints(false);
    if (!decomposer.Compute()) return {};
    std::vector<ConvexHull> hulls;
    // The requested number of clusters is where merging stops, not a ceiling: the concavity limit
    // can end it earlier and leave more. Reading is capped at four times the setting, so at 32 for
    // the default 8.
    const size_t count = std::min<size_t>(decomposer.GetNClusters(), std::max<uint32_t>(1, settings.maxHulls) * 4);
    hulls.reserve(count);
    for (size_t c = 0; c < count; ++c) {
        std::vector<HACD::Vec3<HACD::Real>> hullPoints(decomposer.GetNPointsCH(c));
        std::vector<HACD::Vec3<long>> hullTriangles(decomposer.GetNTrianglesCH(c));
        // Fewer than four points cannot enclose a volume.
        if (hullPoints.size() < 4 || !decomposer.GetCH(c, hullPoints.data(), hullTriangles.data())) continue;
        ConvexHull& hull = hulls.emplace_back();
        for (const auto& p : hullPoints) hull.vertices.push_back({float(p.X()), float(p.Y()), float(p.Z())});
        for (const auto& t : hullTriangles)
            hull.indices.insert(hull.indices.end(), {uint32_t(t.X()), uint32_t(t.Y()), uint32_t(t.Z())});
    }
    return hulls;
}

}
