/*
 * Builds meshes from short YAML recipes and measures them, with no bake or engine running. Build
 * turns the text into a mesh, and ForEachTriangle, Facing and Volume reduce the mesh to areas and
 * volumes that can be worked out by hand. Most tests are tables of recipes with such numbers, so a
 * failure names its recipe. The tolerances leave room for curved surfaces made of flat triangles.
 */
#include "tools/bake/models/Model.h"
#include "tools/bake/source/SourceFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvane::Bake;

namespace {

/// `translate` gives the words of a label's term.
MeshData Build(const std::string& yaml, std::function<std::string(const std::string&)> translate = {}) {
    // The name given here is the one that error messages start with.
    const Value recipe = ParseYaml(yaml, "test.yaml");
    // Any model name leads back to the same recipe, which is how `{model: Itself}` comes to
    // contain itself. Without a translate function a label is an error.
    return BuildModel(Recipe(recipe),
                      {.findModel = [&](const Recipe&) { return Recipe(recipe); }, .translate = std::move(translate)});
}

// Passes the three vertex indices and not the positions, so that the visitor can also look up
// normals, colours or uvs.
template <class Visit> void ForEachTriangle(const MeshData& mesh, Visit visit) {
    for (size_t i = 0; i < mesh.indices.size(); i += 3)
        visit(mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]);
}

/// Twice the area, pointing out.
Vector3 Facing(const MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    return Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
}

/// Measured from a point well outside, so that any hole or flipped triangle shows.
float Volume(const MeshData& mesh) {
    // Each triangle forms a tetrahedron with the outside point, and its signed volume is a sixth
    // of the dot product. On a closed mesh the parts outside the shape cancel, wherever the point
    // is. They are large beside the result and have both signs, so the sum is kept in double.
    double volume = 0;
    ForEachTriangle(mesh, [&](auto a, auto b, auto c) {
        volume += Dot(mesh.positions[a] - Vector3(3, 5, 7), Facing(mesh, a, b, c)) / 6;
    });
    return float(volume);
}

MATCHER_P(IsNear, wanted, "") {
    *result_listener << fmt::format("{}", arg);
    // The limit is on the distance over all three axes together.
    return Distance(arg, wanted) < 0.012f;
}

}

TEST(Model, ShapesAreClosedFaceOutAndHaveTheirVolume) {
    // A ball of radius 0.5: 4/3 * Pi * 0.125 = Pi / 6.
    const float ball = Pi / 6;
    // The volumes follow from the sizes. The ellipsoid's radii multiply to 0.125, like the ball's.
    // The cup with wall 0.05 loses an inner cylinder of radius 0.45 and depth 0.95, as its floor
    // is 0.05 thick. The square path is scaled from 4 to 1 and loses a quarter to its hole, so
    // 0.75 * 0.5 = 0.375. Twist and bend must keep the volume: 0.3 * 2 * 0.3 = 0.18. Paint may
    // split triangles but must not move the surface.
    const std::pair<const char*, float> cases[] = {
        {"{sphere: 0.5}", ball},
        {"{sphere: [0.5, 0.25, 1]}", ball},
        {"{box: [1, 0.5, 2], round: 0.02}", 1},
        {"{box: 1, round: 0.5}", ball},
        {"{cylinder: [0.5, 1], round: 0}", Pi / 4},
        {"{cylinder: [0.5, 1], round: 0.01, arc: 270}", Pi * 3 / 16},
        {"{cylinder: [0.5, 1], round: 0.01, wall: 0.05}", Pi * (0.25f - 0.2025f * 0.95f)},
        {"{cone: [0.5, 1], round: 0}", Pi / 12},
        {"{dome: [0.5, 0.5], round: 0.01}", ball / 2},
        {"{capsule: [0.5, 2]}", ball + Pi / 4},
        {"{torus: [1, 0.25]}", Pi * Pi / 8},
        {"{lathe: [[0.5, 1], [1, 1], [1, 0], [0.5, 0]], closed: true, round: 0}", Pi * 0.75f},
        {"{extrude: 'M0 0H4V4H0Z M1 1h2v2h-2z', size: 1, depth: 0.5, round: 0.01}", 0.375f},
        {"{extrude: 'M0 0a1 1 0 102 0A1 1 0 0 0 0 0', size: 1, depth: 1, round: 0, flat: true}", Pi / 4},
        {"{blend: [{sphere: 0.5}, {box: 2, at: 1, round: 0, cut: true}], soft: 0}", ball / 2},
        {"{sphere: 0.5, at: [1, 0, 0], mirror: x}", ball * 2},
        {"{box: [0.3, 2, 0.3], round: 0.01, twist: 120, bend: 90}", 0.18f},
        {"{sphere: 0.5, paint: [{dots: 9, color: '#FF0000'}, {above: 0, soft: 0.2, shade: 0.5}]}", ball},
    };
    for (const auto& [yaml, volume] : cases) {
        SCOPED_TRACE(yaml);
        const MeshData mesh = Build(yaml);
        // Comes before the measuring, which uses the indices without checking them.
        ASSERT_EQ(mesh.FindFault(), std::nullopt);
        EXPECT_NEAR(Volume(mesh), volume, volume * 0.03f);
        float area = 0, agreement = 0;
        ForEachTriangle(mesh, [&](auto a, auto b, auto c) {
            area += Length(Facing(mesh, a, b, c));
            // Facing is as long as twice the triangle's area, so this adds the area times the
            // cosine between surface and normals. Divided by the whole area it is the average
            // cosine: 1 is perfect, and normals that point inwards count against it.
            agreement += Dot(Facing(mesh, a, b, c), Normalized(mesh.normals[a] + mesh.normals[b] + mesh.normals[c]));
        });
        EXPECT_GT(agreement / area, 0.95f) << "the normals do not follow the surface";
    }
}

TEST(Model, PiecesGoWhereTheyArePut) {
    // Some of the sums: a box on 0 ends at 1, and a ball of radius 0.25 on top reaches 1.5. A ring
    // with radius 1 goes round the piece's own place, so x spans 3 - 1.1 to 3 + 1.1; without a
    // radius it goes round the origin, at 3. The box of length 2 is fitted to 1, which halves
    // every side, and the turn by 90 then swaps x and z.
    const struct {
        const char* yaml;
        // For the path of length 2 with 2 copies, the centres are at 0.5 and 1.5. The long side
        // turns along the path and adds 0.2 at either end, hence 0.3 to 1.7.
        Vector3 min, max;
    } cases[] = {
        {"[{box: 1, on: 0}, {sphere: 0.25, on: top}]", {-0.5, 0, -0.5}, {0.5, 1.5, 0.5}},
        {"[{box: 1}, {sphere: 0.1, at: [0.2, 0, 5], stick: front}]", {-0.5, -0.5, -0.6}, {0.5, 0.5, 0.5}},
        {"[{box: 1, round: 0}, {capsule: [0.001, 0.4], scatter: 5}]", {-0.5, -0.5, -0.5}, {0.5, 0.7, 0.5}},
        {"{box: 0.2, ring: [4, 1], at: [3, 0, 0]}", {1.9, -0.1, -1.1}, {4.1, 0.1, 1.1}},
        {"{box: 0.2, ring: 4, at: [3, 0, 0]}", {-3.1, -0.1, -3.1}, {3.1, 0.1, 3.1}},
        {"{box: 0.2, row: [3, 1], grid: {count: [1, 2, 1], step: [0, 2, 0]}}", {-1.1, -1.1, -0.1}, {1.1, 1.1, 0.1}},
        {"{box: [0.4, 0.1, 0.1], along: {path: [[0, 0, 0], [0, 0, 2]], count: 2}}",
         {-0.05, -0.05, 0.3},
         {0.05, 0.05, 1.7}},
        {"{box: [2, 1, 1], fit: 1, turn: 90, on: 1}", {-0.25, 1, -0.5}, {0.25, 1.5, 0.5}},
        {"[{cylinder: [0.5, 1], on: 0}, {icing: 0.5, drips: 0, on: top}]", {-0.517, 0, -0.517}, {0.517, 1.025, 0.517}},
    };
    for (const auto& [yaml, min, max] : cases) {
        const Bounds bounds = Build(yaml).CalculateBounds();
        EXPECT_THAT(bounds.Min(), IsNear(min)) << yaml;
        EXPECT_THAT(bounds.Max(), IsNear(max)) << yaml;
    }
}

TEST(Model, PaintHasCrispBordersAndCoversItsRegion) {
    // Each paints a quarter of a black surface red.
    for (const char* shape :
         {"sphere: 0.5, paint: {band: [0, 0.25], color: '#FF0000'}",
          "sphere: 0.5, paint: {spot: [0, 0, 0.5], radius: 0.5, color: '#FF0000'}",
          "sphere: 0.5, paint: {stripes: 5, share: 0.25, twist: 90, color: '#FF0000'}",
          "plane: [8, 8], paint: [{bands: 0.5, axis: x, color: '#FF0000'}, {bands: 0.5, axis: z, color: '#000000'}]",
          "blend: [{sphere: 0.5, row: [3, 1.2]}, {sphere: 0.5, at: 1.2, color: '#FF0000'}]"}) {
        SCOPED_TRACE(shape);
        const MeshData mesh = Build(fmt::format("{{color: '#000000', {}}}", shape));
        float painted = 0, smeared = 0, all = 0;
        ForEachTriangle(mesh, [&](auto a, auto b, auto c) {
            // A triangle whose corners differ in colour would show a gradient. A crisp border
            // needs separate vertices on either side of it, so almost no area may be like this.
            if (mesh.colors[a] != mesh.colors[b] || mesh.colors[b] != mesh.colors[c])
                smeared += Length(Facing(mesh, a, b, c));
            all += Length(Facing(mesh, a, b, c));
            // Red is 1 and black is 0, so one corner's red is enough to add up the painted area.
            painted += Length(Facing(mesh, a, b, c)) * mesh.colors[a].r;
        });
        // Each recipe comes to a quarter by its geometry. On a ball the area of a band goes with
        // its height, here 0.25 of 1. The spot reaches 0.5 from its centre, which gives Pi * 0.25
        // out of Pi. On the plane, half of the red half is painted black again. In the blend one
        // ball of four is red.
        EXPECT_NEAR(painted / all, 0.25f, 0.01f);
        EXPECT_LT(smeared / all, 1e-4f);
    }
}

TEST(Model, CreasesAreShadedAndOpenSurfacesAreNot) {
    const MeshData mesh = Build("[{box: [2, 0.2, 2]}, {sphere: 0.5, on: top}]");
    // The slab's top is at 0.1 and the ball on it reaches 1.1. Vertices above 0.7 are on the
    // ball's open upper part, and those between 0.11 and 0.14 are on its underside, close to the
    // slab.
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        const float openness = mesh.finishes[i].z, height = mesh.positions[i].y;
        if (height > 0.7f) EXPECT_GT(openness, 0.99f);
        if (height > 0.11f && height < 0.14f) EXPECT_LT(openness, 0.6f);
    }
}

TEST(Model, UniqueAndDrapedUvsNeverOverlap) {
    for (const char* yaml :
         {"{uv: unique, pieces: [{torus: [0.4, 0.1]}, {box: 0.3, row: [3, 0.4]}, {cylinder: [0.2, 0.4], wall: 0.03}]}",
          "{uv: drape, cylinder: [0.5, 0.3], even: 0.06}"}) {
        const MeshData mesh = Build(yaml);
        // The uv square is sampled as a grid of 96 by 96 points, and each triangle adds 1 to the
        // points that it covers.
        constexpr int Side = 96;
        std::vector<int> cover(Side * Side);
        ForEachTriangle(mesh, [&](auto a, auto b, auto c) {
            // The columns are two edges of the triangle, so the inverse turns an offset from
            // corner a into the weights of b and c. A point is inside when both weights are
            // positive and their sum is below 1.
            const glm::mat2 edges(mesh.uvs[b] - mesh.uvs[a], mesh.uvs[c] - mesh.uvs[a]);
            EXPECT_EQ(mesh.uvs[a], glm::clamp(mesh.uvs[a], 0.0f, 1.0f));
            const glm::mat2 toWeights = glm::inverse(edges);
            for (int texel = 0; texel < Side * Side; ++texel) {
                // The uneven offsets keep the samples away from the texel centres, where regular
                // uv edges would often pass.
                const Vector2 weights =
                    toWeights * (Vector2(texel % Side + 0.43f, texel / Side + 0.61f) / float(Side) - mesh.uvs[a]);
                // The small margin leaves out points on an edge, which two neighbours would
                // otherwise both count.
                cover[texel] += weights.x > 1e-3f && weights.y > 1e-3f && weights.x + weights.y < 0.999f;
            }
        });
        EXPECT_EQ(std::ranges::max(cover), 1) << yaml;
        // Uvs shrunk to almost nothing would not overlap either, so at least a quarter of the
        // sheet must be in use.
        EXPECT_GT(std::ranges::count(cover, 1), Side * Side / 4) << yaml;
    }
}

TEST(Model, AWrapAroundCoversTheSidesFromFootToBrimAsManyTimesRoundAsAsked) {
    // A rounded layer: the sheet's height spans only the side that faces outwards, and not its rounded edges.
    for (const float turns : {1.0f, 6.0f}) {
        const MeshData mesh = Build(fmt::format("{{uv: around, uvTurns: {}, cylinder: [0.5, 0.36], round: 0.06, "
                                                "even: 0.04}}",
                                                turns));
        float lowest = 1, highest = 0;
        int front = 0, back = 0;
        for (int i = 0; i < mesh.VertexCount(); ++i) {
            // Skips vertices that face mostly up or down: the flat ends and the steeper part of
            // the rounded edges.
            if (std::abs(glm::normalize(mesh.normals[i]).y) >= 0.55f) continue;
            lowest = std::min(lowest, mesh.uvs[i].y), highest = std::max(highest, mesh.uvs[i].y);
            // The vertices furthest along z in either direction lie opposite each other, half a
            // turn apart. The difference in u should then be 0.5 for one turn and 3 for six.
            if (mesh.positions[i].z > mesh.positions[front].z) front = i;
            if (mesh.positions[i].z < mesh.positions[back].z) back = i;
        }
        EXPECT_NEAR(lowest, 0, 1e-3f) << turns;
        EXPECT_NEAR(highest, 1, 1e-3f) << turns;
        // Halfway round from the back, the sheet has gone half its turns.
        EXPECT_NEAR(std::abs(mesh.uvs[front].x - mesh.uvs[back].x), turns / 2, 0.05f * turns) << turns;
    }
}

TEST(Model, BlendShapesMoveTheVerticesOfAWeldedMesh) {
    MeshData mesh = Build("{sphere: 0.5, even: 0.05, weld: true, shapes: {Flat: {scale: [1, 0.5, 1]}, Cube: {onto: "
                          "{box: 1, round: 0}}}}");
    // Euler's formula for a closed surface without handles is V - E + F = 2. Each triangle has
    // three edges, each shared by two, so E is 3F / 2 and V - F / 2 must be 2. A seam with doubled
    // vertices would raise the number.
    EXPECT_EQ(mesh.VertexCount() - mesh.TriangleCount() / 2, 2) << "it is not one closed surface";
    ASSERT_EQ(mesh.blendShapes.size(), 2u);
    // Flat halves the ball's height and so its volume, Pi / 6, while Cube should fill the box of
    // 1.
    for (const auto& [shape, volume] : {std::pair(0, Pi / 12), std::pair(1, 1.0f)}) {
        // A fresh copy for each shape, since the deltas count from the unmoved mesh.
        MeshData moved = mesh;
        for (int i = 0; i < mesh.VertexCount(); ++i) moved.positions[i] += mesh.blendShapes[shape].deltas[i];
        EXPECT_NEAR(Volume(moved), volume, 0.02f);
    }
}

TEST(Model, AWrapOntoAFigureWithANeckSpreadsItsTrianglesOverIt) {
    // Lines from the lump's centre crowd the head and skip the neck; the wrap evens that out, so that no triangle
    // stretches far across the crease.
    MeshData mesh = Build("{sphere: 0.3, at: 0.2, even: 0.03, weld: true, shapes: {Figure: {onto: [{sphere: 0.25, at: "
                          "0.15}, {sphere: 0.12, at: 0.5}]}}}");
    for (int i = 0; i < mesh.VertexCount(); ++i) mesh.positions[i] += mesh.blendShapes[0].deltas[i];
    std::vector<float> edges;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        for (int corner = 0; corner < 3; ++corner) {
            // % binds before +, so the third edge runs from the last corner back to the first of
            // the same triangle.
            edges.push_back(Distance(mesh.positions[mesh.indices[i + size_t(corner)]],
                                     mesh.positions[mesh.indices[i + size_t(corner + 1) % 3]]));
        }
    }
    std::ranges::sort(edges);
    // Compares the median with the length that 99.9% of the edges stay under, so a few odd edges
    // do not decide the test.
    const float typical = edges[edges.size() / 2], longest = edges[edges.size() * 999 / 1000];
    EXPECT_LT(longest, typical * 5) << "longest " << longest << " typical " << typical;
    EXPECT_EQ(mesh.VertexCount() - mesh.TriangleCount() / 2, 2) << "still one closed surface";
}

TEST(Model, SlotsBecomeSubMeshesAndABudgetLowersTheDetail) {
    const MeshData slotted = Build("{occlusion: 0, pieces: [{box: 1, round: 0, slot: 1, at: 5}, {plane: [1, 1]}]}");
    // Start and count of the indices. The plane has slot 0 and comes first, although it is listed
    // second: 2 triangles, 6 indices. The box follows at 6 with 12 triangles, 36 indices.
    EXPECT_EQ(slotted.subMeshes, (std::vector<SubMesh>{{0, 6}, {6, 36}}));
    // Shows that the ball has over 1000 triangles by itself, so the budget of 500 really has to
    // lower it.
    EXPECT_GT(Build("{sphere: 0.5}").TriangleCount(), 1000);
    EXPECT_LE(Build("{sphere: 0.5, triangles: 500}").TriangleCount(), 500);
}

TEST(Model, LettersOfEveryScriptKeepTheirSizeUnlessTheyWouldOverflowTheirWidth) {
    // `shrinks` says whether the word at size 0.1 is wider than the 0.6 it is given.
    const struct {
        const char* text;
        bool shrinks;
    } cases[] = {
        {"Milk", false},      {"Mantequilla", true}, {"Молоко", false},    {"Разрыхлитель", true},
        {"Ζάχαρη", false},    {"حليب", false},       {"אבקת אפייה", true}, {"น้ำตาล", false},
        {"बेकिंग पाउडर", true}, {"小麦粉", false},     {"Bột mì", false},    {"베이킹파우더", true},
    };
    constexpr float Width = 0.6f;
    for (const auto& [text, shrinks] : cases) {
        SCOPED_TRACE(text);
        const MeshData mesh =
            Build(fmt::format("{{label: Word, size: 0.1, width: {}}}", Width), [&](const std::string& term) {
                // The label passes on its term, and what comes back is the text that is drawn.
                EXPECT_EQ(term, "Word");
                return std::string(text);
            });
        ASSERT_EQ(mesh.FindFault(), std::nullopt);
        const Vector3 size = mesh.CalculateBounds().size;
        EXPECT_LE(size.x, Width + 1e-4f);
        // A word that had to shrink should fill its width and not end up smaller than needed.
        if (shrinks) EXPECT_NEAR(size.x, Width, 0.002f);
        // Unshrunk, as tall as capitals or the tallest letters of its script.
        if (!shrinks) EXPECT_GT(size.y, 0.095f);
        // Leaves room for marks above and below the letters, but not for a second line or a wrong
        // scale.
        EXPECT_LT(size.y, 0.2f);
    }
}

TEST(Model, MistakesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"- {box: 1}\n- {box: 1, colour: '#FFFFFF'}",
         "test.yaml:2: colour: this key means nothing here. Did you mean 'color'?"},
        {"{sphere: 1, wall: 0.1}", "wall: this key means nothing here"},
        {"{ball: 1}", "needs a shape"},
        {"{cylinder: [1, -1]}", "above 0"},
        {"{extrude: 'M0 0 L1', size: 1}", "bad path data"},
        {"{extrude: heart}", "needs a 'size'"},
        {"{tube: [[0, 0], [0, 0]]}", "two different points"},
        {"[{box: 1}, {sphere: 0.1, at: 3, stick: front}]", "misses the earlier pieces"},
        {"{box: 1, scatter: 3}", "nothing to scatter over"},
        {"{box: 1, row: [900, 1], ring: 900}", "too many copies"},
        {"{model: Itself}", "contain itself"},
        {"{text: ქართული}", "no font has every letter of 'ქართული'"},
        {"{label: Labels.Jam}", "only a bake has"},
    };
    for (const auto& [yaml, message] : cases) {
        // Only a RecipeError counts; any other exception fails the case, and so does a recipe that
        // builds.
        EXPECT_THAT([&] { Build(yaml); }, testing::ThrowsMessage<RecipeError>(testing::HasSubstr(message))) << yaml;
    }
}
