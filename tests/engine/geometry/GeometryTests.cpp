/*
 * Checks triangulation against areas known by hand, and mesh queries against a sphere whose
 * distances are known exactly. The second test runs a whole chain: a distance function is meshed,
 * the mesh simplified, and a tree built over it for closest point and ray queries. Its tolerances
 * therefore take in the error of all three steps.
 */
#include "engine/core/Random.h"
#include "engine/geometry/DistanceField.h"
#include "engine/geometry/Polygon.h"
#include "engine/geometry/TriangleTree.h"

#include <gtest/gtest.h>

using namespace Corvane::Engine;

TEST(Geometry, TriangulationFillsWhatTheRuleSaysIsInside) {
    const Contour square{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, overlapping{{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    const struct {
        Outline outline;
        FillRule rule;
        float area;
    } cases[] = {{{square, overlapping}, FillRule::NonZero, 28},
                 {{square, overlapping}, FillRule::EvenOdd, 24},
                 {{{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, FillRule::EvenOdd, 2},
                 {{{{0, 0}, {1, 1}, {2, 2}}, {}}, FillRule::NonZero, 0}};
    for (const auto& [outline, rule, area] : cases) {
        const auto [points, indices] = Triangulate(outline, rule);
        float covered = 0, enclosed = 0;
        for (size_t i = 0; i < indices.size(); i += 3) {
            // The areas are signed, so a triangle wound the wrong way would subtract and show up
            // in the sum.
            covered += SignedArea({points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]});
        }
        for (const Contour& contour : Untangle(outline, rule)) enclosed += SignedArea(contour);
        EXPECT_NEAR(covered, area, 1e-4f);
        EXPECT_NEAR(enclosed, area, 1e-4f);
    }
}

TEST(Geometry, AMeshedFieldAnswersQueriesLikeTheFieldItself) {
    const IndexedMesh fine = MeshField([](Vector3 point) { return Length(point) - 1; }, Vector3(-1), Vector3(1), 0.05f);
    const IndexedMesh sphere = Simplify(fine, 0.005f);
    EXPECT_LT(sphere.indices.size(), fine.indices.size() / 4);

    const TriangleTree tree(sphere);
    // The fixed seed repeats the same 200 directions on every run.
    Random random(1);
    for (int i = 0; i < 200; ++i) {
        const Vector3 direction = random.OnUnitSphere();
        const float distance = random.Range(0.2f, 3.0f);
        // The distance has no sign: a point 0.2 from the centre is 0.8 from the surface, just as
        // one at 1.8 is.
        EXPECT_NEAR(tree.Closest(direction * distance).value().distance, std::abs(distance - 1), 0.02f);
        EXPECT_NEAR(tree.Raycast(direction * 3.0f, -direction).value().distance, 2, 0.02f);
        // The surface is 2 away, beyond the given reach of 1.9.
        EXPECT_FALSE(tree.Raycast(direction * 3.0f, -direction, 1.9f));
        EXPECT_FALSE(tree.Raycast(direction * 3.0f, direction));
    }
    EXPECT_FALSE(TriangleTree({}).Closest({}));
}
