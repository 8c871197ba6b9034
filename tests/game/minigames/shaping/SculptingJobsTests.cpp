/*
 * Checks the data and arithmetic beneath the sculpting game with inputs small enough to work out
 * by hand: a sampled curve, a ray against one triangle, a vertex's path through its keys, one
 * smoothing step and triangle normals. The jobs run directly on local arrays, with no game
 * started. The brush test samples its falloff through the same helper as the curve test, so its
 * expected values carry the sampling error too.
 */
#include "game/minigames/shaping/sculpting/SculptingJobs.h"
#include "game/minigames/shaping/sculpting/SculptingTarget.h"

#include <gtest/gtest.h>

using namespace Corvane::Project;

namespace {

NativeCurve Sampled(const AnimationCurve& curve) {
    NativeCurve sampled;
    sampled.Update(&curve);
    return sampled;
}

}

TEST(SculptingCurve, SamplesFiftyTimesShortOfTheEndAndInterpolatesBetween) {
    const NativeCurve line = Sampled(AnimationCurve::Linear(0, 0, 1, 1));
    ASSERT_EQ(line.values.size(), 50u);
    // Sample k is taken at k / 50 and the last k is 49, so the end of the curve reads 49 / 50 =
    // 0.98 instead of 1.
    EXPECT_FLOAT_EQ(line.Evaluate(1), 0.98f);
    // The input is spread over the 49 gaps between samples: 0.5 * 49 = 24.5, halfway between
    // sample 24 (0.48) and sample 25 (0.5), which gives 0.49.
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), (0.48f + 0.5f) / 2);
    EXPECT_FLOAT_EQ(line.Evaluate(-0.2f), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(1.3f), 0.98f);

    AnimationCurve looping = AnimationCurve::Linear(0, 0, 1, 1);
    looping.preWrapMode = looping.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(Sampled(looping).Evaluate(1.25f), Sampled(looping).Evaluate(0.25f), 1e-6f);
    EXPECT_THROW(NativeCurve().Update(nullptr), std::exception);
    EXPECT_FLOAT_EQ(NativeCurve::PingPong(1.5f, 1), 0.5f);
}

TEST(SculptingRay, HitsTrianglesFromBothSidesAndEdgesButNotWhatLiesBehindOrAlongside) {
    const Vector3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    // A distance of -1 means a miss; hits give the distance along the ray to the triangle's plane
    // at z = 0.
    const struct {
        Ray ray;
        float distance;
    } cases[] = {
        {{{0.2f, 0.2f, -2}, {0, 0, 1}}, 2},  // from the front
        {{{0.2f, 0.2f, 3}, {0, 0, -1}}, 3},  // from the back
        {{{0.5f, 0.5f, -1}, {0, 0, 1}}, 1},  // on the long edge
        {{{0, 0, -1}, {0, 0, 1}}, 1},        // on a corner
        {{{0.2f, 0.2f, 1}, {0, 0, 1}}, -1},  // behind the origin
        {{{0.2f, 0.2f, -1}, {1, 0, 0}}, -1}, // parallel
        {{{0.8f, 0.8f, -1}, {0, 0, 1}}, -1}, // outside
    };
    for (const auto& [ray, distance] : cases)
        EXPECT_FLOAT_EQ(RaycastSculptingMeshJob::Intersect(a, b, c, ray), distance)
            << ray.origin.x << " " << ray.origin.z;
}

TEST(SculptingVertex, APathThroughItsKeysInTheOrderOfTheirTimes) {
    SculptingVertexData vertex(3);
    vertex.SetInterpolationPoint(0, 0.2f, {0, 0, 0});
    vertex.SetInterpolationPoint(1, 0.6f, {4, 0, 0});
    vertex.SetInterpolationPoint(2, 1, {4, 2, 0});
    // Factors before the first key or after the last hold that key's position. In between, 0.4
    // lies (0.4 - 0.2) / (0.6 - 0.2) = 0.5 of the way from key 0 to key 1, so x is 2.
    const struct {
        float factor;
        Vector3 position;
    } cases[] = {{0, {0, 0, 0}},    {0.2f, {0, 0, 0}}, {0.4f, {2, 0, 0}}, {0.6f, {4, 0, 0}},
                 {0.8f, {4, 1, 0}}, {1, {4, 2, 0}},    {1.5f, {4, 2, 0}}};
    for (const auto& [factor, position] : cases) {
        const Vector3 at = vertex.GetPointForFactor(factor);
        EXPECT_NEAR(Distance(at, position), 0, 1e-5f) << factor;
    }
    EXPECT_THROW(vertex.SetInterpolationPoint(4, 1, {}), std::exception);

    // A single key leaves no segment to interpolate over, so its position answers for other
    // factors as well.
    SculptingVertexData still(1);
    still.SetInterpolationPoint(0, 0, {1, 2, 3});
    EXPECT_EQ(still.GetPointForFactor(0.7f), Vector3(1, 2, 3));

    vertex.SetFactor(1.5f);
    EXPECT_EQ(vertex.CurrentFactor(), 1);
    EXPECT_FALSE(vertex.HasFactorAdded());
    vertex.SetFactor(std::nanf(""));
    EXPECT_EQ(vertex.CurrentFactor(), 1) << "not a number changes nothing";
    // Lowering the factor also counts as adding: the flag tells that AddFactor was used, not that
    // the factor grew.
    vertex.AddFactor(-0.3f);
    EXPECT_FLOAT_EQ(vertex.CurrentFactor(), 0.7f);
    EXPECT_TRUE(vertex.HasFactorAdded());
}

// One frame of the smooth brush over three vertices: each moves towards the mean by its own falloff.
TEST(SculptingBrush, OneSmoothFrameOverThreeVertices) {
    const std::vector<Vector3> vertices{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}};
    const std::vector<float> before{0, 0.5f, 1};
    const std::vector<int> touching{0, 1, 2};
    std::vector<float> after(3);
    const NativeCurve falloff = Sampled(AnimationCurve::Linear(0, 1, 1, 0));
    const SmoothBrushJob job{{0, 0, 0}, 0.5f, 2, 2, 0.5f, vertices, before, touching, &falloff, after};
    job.Run();
    // Weights at distances 0, 0.25 and 0.5 of the brush: 1, 0.75 and 0.5, times strength and time.
    EXPECT_FLOAT_EQ(after[0], 0.5f);
    // This vertex already has the mean of 0.5, so it stays put whatever its weight; vertex 0, at
    // full weight, goes all the way from 0 to 0.5.
    EXPECT_FLOAT_EQ(after[1], 0.5f);
    // The falloff is sampled at k / 50, so half the brush reads 0.51 rather than 0.5.
    EXPECT_NEAR(after[2], 1 + (0.5f - 1) * 0.51f, 1e-5f);
}

TEST(SculptingNormals, AFlatTriangleAddsNothingAndEachUpdateStartsAfresh) {
    EXPECT_EQ(CalculateTriangleNormalsJob::CalculateSurfaceNormal({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), Vector3(0));
    // Edges of 1e-6 give a cross product of about 1e-12, which must still be normalised and not be
    // taken for a flat triangle.
    EXPECT_EQ(CalculateTriangleNormalsJob::CalculateSurfaceNormal({0, 0, 0}, {1e-6f, 0, 0}, {0, 1e-6f, 0}),
              Vector3(0, 0, 1));

    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    // Vertices 0 and 3 coincide, so the second triangle has no area. Vertex 0 belongs to both
    // triangles and keeps the first one's normal; vertex 3 belongs only to the flat one and must
    // end at zero.
    const std::vector<uint32_t> triangles{0, 1, 2, 0, 3, 1};
    std::vector<Vector3> faces(2), sums(4);
    CalculateTriangleNormalsJob{vertices, triangles, faces}.Run();
    AggregateTriangleNormalsJob{triangles, faces, sums}.Execute();
    EXPECT_EQ(faces[1], Vector3(0));
    EXPECT_EQ(sums[0], Vector3(0, 0, 1));
    EXPECT_EQ(sums[3], Vector3(0));
}
