/*
 * Checks the way from a drawn stroke to a solid cut piece and its convex colliders. Strokes are
 * gathered into lines and loops and clipped to a rectangle with even-odd filling; outlines become
 * closed meshes whose depth is either fixed or, for a thickness of -Infinity, equal to their width
 * at each height. The hull test then splits such a mesh into convex parts. Two helpers judge the
 * meshes: one looks for holes, the other for triangles that face inwards.
 */
#include "engine/core/Error.h"
#include "engine/geometry/PathClipping.h"
#include "game/minigames/core/cutting/CutPolygonMeshGenerator.h"
#include "game/minigames/core/cutting/PolyPathUtil.h"
#include "game/minigames/core/physics/HullmarkColliders.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvane::Project {
namespace {

using Path = std::vector<Vector2>;

/// Every edge of a closed surface is met once in each direction.
bool IsClosed(const PolygonGeneratedShape& shape) {
    // Edges are counted by direction. Neighbouring triangles with the same winding run along their
    // shared edge in opposite directions, so a hole lacks the reverse edge and a flipped triangle
    // gives a count of 2. A shape without triangles passes, so a caller has to check for content
    // separately.
    std::map<std::pair<int, int>, int> edges;
    for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) ++edges[{shape.triangles[t + k], shape.triangles[t + (k + 1) % 3]}];
    for (const auto& [edge, count] : edges)
        if (count != 1 || !edges.contains({edge.second, edge.first})) return false;
    return true;
}

/// Positive when the triangles face outwards.
float SignedVolume(const PolygonGeneratedShape& shape) {
    float volume = 0;
    for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3) {
        const Vector3 a = shape.vertices[shape.triangles[t]], b = shape.vertices[shape.triangles[t + 1]],
                      c = shape.vertices[shape.triangles[t + 2]];
        // This is the signed volume of the tetrahedron between the origin and the triangle. Over a
        // closed surface the parts outside the shape cancel, so it does not matter where the
        // origin lies.
        volume += Dot(a, Cross(b - a, c - a)) / 6;
    }
    return volume;
}

TEST(PolyPath, SegmentsMeetWithTheirEndsAndNeverWhenParallel) {
    Vector2 at;
    EXPECT_TRUE(PolyPathUtil::LineSegmentsIntersection({0, 0}, {2, 0}, {1, -1}, {1, 1}, at));
    EXPECT_EQ(at, Vector2(1, 0));
    // The second segment starts exactly where the first one ends, and such a touch counts as a
    // meeting.
    EXPECT_TRUE(PolyPathUtil::LineSegmentsIntersection({0, 0}, {2, 0}, {2, 0}, {2, 1}, at));
    EXPECT_FALSE(PolyPathUtil::LineSegmentsIntersection({0, 0}, {2, 0}, {0, 1}, {2, 1}, at));
    // A miss between parallels also resets the output, which held a point from the call before.
    EXPECT_EQ(at, Vector2(0, 0));
    // The line through the first segment would meet x = 2, but the segment itself ends at x = 1.
    EXPECT_FALSE(PolyPathUtil::LineSegmentsIntersection({0, 0}, {1, 0}, {2, -1}, {2, 1}, at));

    Path clockwise{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    PolyPathUtil::SetWindingOrder(clockwise, false);
    // False asks for counterclockwise order. The path was clockwise, so it is reversed and its
    // last point comes first.
    EXPECT_EQ(clockwise.front(), Vector2(1, 0));
    EXPECT_NEAR(PolyPathUtil::UnsignedArea(clockwise), 1, 1e-9);
}

TEST(Lasso, TheLineGrowsInWholeSegmentsAndTheRestWaits) {
    std::vector<Vector2> line;
    EXPECT_EQ(PolyPathUtil::AddPointToLine(line, {0, 0}, 0.05f), PolyPathUtil::LineChange::Extended);
    EXPECT_EQ(PolyPathUtil::AddPointToLine(line, {0.23f, 0}, 0.05f), PolyPathUtil::LineChange::Extended);
    // The first call stores the starting point. 0.23 then holds four whole segments of 0.05, which
    // makes five points up to 0.2 and leaves 0.03 over.
    ASSERT_EQ(line.size(), 5u);
    EXPECT_NEAR(line.back().x, 0.2f, 1e-5f);
    // From the last point at 0.2 the finger is 0.04 away, less than one segment, so nothing is
    // added.
    EXPECT_EQ(PolyPathUtil::AddPointToLine(line, {0.24f, 0}, 0.05f), PolyPathUtil::LineChange::None);
    EXPECT_EQ(line.size(), 5u);
    // Measured from the last point, the carried-over 0.03 and these 0.03 make one more segment.
    EXPECT_EQ(PolyPathUtil::AddPointToLine(line, {0.26f, 0}, 0.05f), PolyPathUtil::LineChange::Extended);
    EXPECT_EQ(line.size(), 6u);
}

TEST(Lasso, AStrokeThatCrossesItselfKeepsOnlyItsLoop) {
    std::vector<Vector2> line{{-0.5f, 0}};
    // The stroke runs right, up and back left, three sides of a square of 0.2, with a tail on the
    // left from -0.5 to 0.
    for (const Vector2 to : {Vector2(0.2f, 0), Vector2(0.2f, 0.2f), Vector2(0, 0.2f)})
        PolyPathUtil::AddPointToLine(line, to, 0.05f);
    EXPECT_FALSE(PolyPathUtil::IsClosingEdgeBlocked(line)) << "a C closes by itself";
    // Going down along x = 0 crosses the first side at the origin. The stroke goes on to y = -0.3,
    // but what lies past the crossing is not kept.
    EXPECT_EQ(PolyPathUtil::AddPointToLine(line, {0, -0.3f}, 0.05f), PolyPathUtil::LineChange::Looped);
    // The tail up to the first segment that meets it, which ends at (0, 0), is gone, and the crossing ends the loop.
    EXPECT_NEAR(line.front().x, 0, 1e-5f);
    EXPECT_EQ(line.size(), 18u);
    EXPECT_NEAR(line.back().x, 0, 1e-5f);
    EXPECT_NEAR(line.back().y, 0, 1e-5f);
    // The loop is the square alone, 0.2 * 0.2 = 0.04; a leftover tail would show up in the count
    // and in the first point.
    EXPECT_NEAR(PolyPathUtil::UnsignedArea(line), 0.04, 1e-4);

    // The closing edge from (-0.3, -0.3) to (0.3, 0.3) cuts the middle bar of the S at the origin.
    const std::vector<Vector2> s{{0.3f, 0.3f}, {-0.3f, 0.3f}, {-0.3f, 0}, {0.3f, 0}, {0.3f, -0.3f}, {-0.3f, -0.3f}};
    EXPECT_TRUE(PolyPathUtil::IsClosingEdgeBlocked(s)) << "an S's closing edge crosses it";
}

TEST(PolyPath, AZStrokeClipsToTwoTrianglesAndALoopOutsideToNothing) {
    // The closing edge crosses the diagonal, and even-odd filling leaves two triangles.
    const Path z{{-0.4f, 0.4f}, {0.4f, 0.4f}, {-0.4f, -0.4f}, {0.4f, -0.4f}};
    const Outline regions = ClipToRectangle(z, {-0.5f, -0.5f}, {0.5f, 0.5f}, FillRule::EvenOdd);
    ASSERT_EQ(regions.size(), 2u);
    // Each triangle has a base of 0.8 and a height of 0.4, so its area is 0.16.
    for (const Contour& region : regions) EXPECT_NEAR(PolyPathUtil::UnsignedArea(region), 0.16, 1e-6);

    const Path outside{{2, 2}, {3, 2}, {3, 3}, {2, 3}};
    EXPECT_TRUE(ClipToRectangle(outside, {-0.5f, -0.5f}, {0.5f, 0.5f}, FillRule::EvenOdd).empty());

    // Half of the square lies beyond the cut area.
    const Path half{{0, -0.2f}, {1, -0.2f}, {1, 0.2f}, {0, 0.2f}};
    const Outline cut = ClipToRectangle(half, {-0.5f, -0.5f}, {0.5f, 0.5f}, FillRule::EvenOdd);
    ASSERT_EQ(cut.size(), 1u);
    // What remains is 0.5 wide and 0.4 high.
    EXPECT_NEAR(PolyPathUtil::UnsignedArea(cut[0]), 0.2, 1e-6);
}

TEST(CutPieceMesh, HeightUniformityAddsWhereAHeightCrossesAnEdge) {
    const CutPolygonMeshGenerator generator;
    // The rectangle and the diamond already have a point on both sides at each height between
    // their lowest and highest, so they stay at four points.
    EXPECT_EQ(generator.EnsureHeightPointUniformity({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).size(), 4u);
    EXPECT_EQ(generator.EnsureHeightPointUniformity({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}).size(), 4u);
    // The left corner at height 0 has no partner on the right edge, which runs from -1 to 1. The
    // point (1, 0) is added there, between the two corners of that edge.
    const Path quad = generator.EnsureHeightPointUniformity({{-1, -1}, {1, -1}, {1, 1}, {-1, 0}});
    ASSERT_EQ(quad.size(), 5u);
    EXPECT_EQ(quad[2], Vector2(1, 0));

    // With -Infinity the depth is the width of the outline: 2 at heights -1 and 0, and 0 at the
    // tip at height 1.
    const DepthCurve depth = generator.CalculateDepthCurveForPath(quad, -Infinity);
    EXPECT_FLOAT_EQ(depth.Evaluate(-1), 2);
    EXPECT_FLOAT_EQ(depth.Evaluate(0), 2);
    EXPECT_FLOAT_EQ(depth.Evaluate(1), 0);
    // A finite thickness gives the same depth at every height, whatever the width.
    EXPECT_FLOAT_EQ(generator.CalculateDepthCurveForPath(quad, 0.3f).Evaluate(0.5f), 0.3f);
}

TEST(CutPieceMesh, AnEdgeFlatButForRoundingKeepsTheSlabFullyDeep) {
    // The same rectangle, its bottom edge exactly flat and tilted by a rounding error: both must be as deep at the
    // bottom as they are wide, not pinched to nothing at the lower corner.
    const CutPolygonMeshGenerator generator;
    for (const float tilt : {0.0f, 1e-7f, -1e-7f, 5e-5f}) {
        SCOPED_TRACE(tilt);
        const Path slab{{0, 0}, {0.53f, tilt}, {0.53f, 1}, {0, 1}};
        const DepthCurve depth =
            generator.CalculateDepthCurveForPath(generator.EnsureHeightPointUniformity(slab), -Infinity);
        EXPECT_NEAR(depth.Evaluate(0), 0.53f, 1e-5f);
        // The two lower corners lie at heights 0 and tilt. Taken strictly, the lower of them is a
        // point without width, so both heights are checked.
        EXPECT_NEAR(depth.Evaluate(tilt), 0.53f, 1e-5f);
        EXPECT_NEAR(depth.Evaluate(0.5f), 0.53f, 1e-5f);
    }
    // A real apex keeps its depth of nothing.
    const DepthCurve diamond = generator.CalculateDepthCurveForPath({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, -Infinity);
    // The tolerance for nearly flat edges must not widen a point where two sloping edges meet.
    EXPECT_FLOAT_EQ(diamond.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(diamond.Evaluate(0), 2);
}

TEST(CutPieceMesh, AWideOutlineIsProbedAcrossItsWholeWidth) {
    // Beyond x = 2 a probe of fixed length would miss the right side, and the depth would be wrong.
    const CutPolygonMeshGenerator generator;
    const Path wide{{-3, -0.5f}, {3, -0.5f}, {3, 0.5f}, {-3, 0.5f}};
    const DepthCurve depth = generator.CalculateDepthCurveForPath(wide, -Infinity);
    EXPECT_FLOAT_EQ(depth.Evaluate(0), 6);
    // The same shape as the five-point quad above, but three times as wide; the right edge at x =
    // 3 must still be found and get its point at height 0.
    EXPECT_EQ(generator.EnsureHeightPointUniformity({{-3, -1}, {3, -1}, {3, 1}, {-3, 0}}).size(), 5u);
}

TEST(CutPieceMesh, PiecesAreClosedOutwardAndAsDeepAsTheySayOnTheirRim) {
    struct Case {
        const char* name;
        Path outline;
        float thickness;
        /// Half the greatest depth.
        float front;
    };
    // The rectangle and the triangle are 1 wide at their widest, so half their greatest depth is
    // 0.5; a fixed thickness is simply halved. The triangle is given clockwise and the crescent is
    // concave, so neither winding nor convexity may be taken for granted.
    const std::vector<Case> cases{
        {"uniform rectangle", {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}}, 0.3f, 0.15f},
        {"rectangle as deep as wide",
         {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}},
         -Infinity,
         0.5f},
        {"clockwise triangle", {{0, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}, -Infinity, 0.5f},
        {"crescent", {{0, 0.5f}, {0.4f, 0.3f}, {0.5f, 0}, {0.4f, -0.3f}, {0, -0.5f}, {0.2f, 0}}, 0.2f, 0.1f},
    };
    for (const Case& c : cases) {
        for (const bool debug : {false, true}) {
            // Each run gets a fresh copy, so nothing the generator does to its path carries over
            // to the next run.
            Path path = c.outline;
            const PolygonGeneratedShape shape =
                CutPolygonMeshGenerator().GenerateMeshInternal(path, c.thickness, debug);
            EXPECT_TRUE(IsClosed(shape)) << c.name << debug;
            // This also catches a mesh without triangles, which would count as closed but has no
            // volume.
            EXPECT_GT(SignedVolume(shape), 0) << c.name << debug;
            EXPECT_LT(shape.vertices.size(), 65536u);
            float front = -Infinity, back = Infinity;
            for (const Vector3 v : shape.vertices) {
                front = std::max(front, v.z);
                back = std::min(back, v.z);
            }
            // The piece lies evenly around z = 0, so the front and the back are equally far from
            // it.
            EXPECT_NEAR(front, c.front, 1e-4f) << c.name << debug;
            EXPECT_NEAR(back, -c.front, 1e-4f) << c.name << debug;
        }
    }
}

TEST(CutPieceMesh, AFaceAsDeepAsItIsWideFollowsItsDepthInsideEveryTriangle) {
    // A lumpy round piece whose points lie at heights well apart; a flat triangle across them is a facet.
    Path lump;
    for (int i = 0; i < 9; ++i) {
        // Nine points at alternating radii make a concave outline, and the starting angle of 0.3
        // keeps their heights apart.
        const float angle = 0.3f + float(i) * 2 * Pi / 9, radius = i % 2 ? 0.3f : 0.45f;
        lump.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    PolyPathUtil::SetWindingOrder(lump, false);
    const CutPolygonMeshGenerator generator;
    // The curve is worked out separately with the generator's own steps, and serves as the measure
    // for the finished mesh below.
    const DepthCurve depth =
        generator.CalculateDepthCurveForPath(generator.EnsureHeightPointUniformity(lump), -Infinity);
    Path path = lump;
    const PolygonGeneratedShape shape = generator.GenerateMeshInternal(path, -Infinity, true);
    ASSERT_TRUE(IsClosed(shape));
    int faceTriangles = 0;
    for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3) {
        const Vector3 a = shape.vertices[shape.triangles[t]], b = shape.vertices[shape.triangles[t + 1]],
                      c = shape.vertices[shape.triangles[t + 2]];
        const auto onFace = [&](Vector3 v) {
            // A front vertex lies at half the depth for its height. Requiring z above 0.01 leaves
            // out the back and the places where the depth runs out to almost nothing.
            return v.z > 0.01f && std::abs(v.z - 0.5f * depth.Evaluate(v.y)) < 1e-4f;
        };
        if (!onFace(a) || !onFace(b) || !onFace(c)) continue;
        ++faceTriangles;
        const Vector3 middle = (a + b + c) / 3.0f;
        // The corners lie on the curve by selection, so the middle is the real test: a triangle
        // spanning too many heights would cut straight across the curve and miss it there.
        EXPECT_NEAR(middle.z, 0.5f * depth.Evaluate(middle.y), 2e-3f) << t;
    }
    // Without this the loop could pass by finding no front triangles at all.
    EXPECT_GT(faceTriangles, 10);
}

TEST(CutPieceMesh, AnOutlineWithoutAreaFailsInsteadOfGivingAnEmptyMesh) {
    // Three points on one line enclose nothing, and neither do two points; both must raise an
    // Error before a mesh is made.
    Path line{{0, 0}, {1, 0}, {2, 0}};
    EXPECT_THROW(CutPolygonMeshGenerator().GenerateMeshInternal(line, 0.1f, false), Error);
    Path two{{0, 0}, {1, 0}};
    EXPECT_THROW(CutPolygonMeshGenerator().GenerateMeshInternal(two, 0.1f, false), Error);
}

TEST(Hullmark, AConcavePieceGetsAFewHullsWithinItAndNothingGetsNone) {
    Path crescent{{0, 0.5f}, {0.4f, 0.3f}, {0.5f, 0}, {0.4f, -0.3f}, {0, -0.5f}, {0.2f, 0}};
    const PolygonGeneratedShape shape = CutPolygonMeshGenerator().GenerateMeshInternal(crescent, -Infinity, false);
    const auto hulls = Hullmark::GenerateConvexMeshes({shape.vertices, shape.triangles}, {});
    // A single convex hull would fill in the hollow of the crescent, so at least two are expected.
    ASSERT_GE(hulls.size(), 2u) << "the crescent is not convex";
    EXPECT_LE(hulls.size(), size_t(Hullmark::MaxHulls));
    float left = Infinity, right = -Infinity;
    for (const Vector3 v : shape.vertices) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
    }
    for (const HullmarkMeshRepresentation& hull : hulls) {
        // Fewer than four points cannot enclose a volume.
        EXPECT_GE(hull.vertices.size(), 4u);
        for (const Vector3 v : hull.vertices) {
            // The hulls may exceed the piece sideways by no more than a rounding margin of 0.001.
            EXPECT_GE(v.x, left - 1e-3f);
            EXPECT_LE(v.x, right + 1e-3f);
        }
    }
    EXPECT_TRUE(Hullmark::GenerateConvexMeshes(HullmarkMeshRepresentation{}, {}).empty());
    // An index past the vertices is refused rather than read.
    EXPECT_TRUE(Hullmark::GenerateConvexMeshes({shape.vertices, {0, 1, int(shape.vertices.size())}}, {}).empty());
}

}
}
