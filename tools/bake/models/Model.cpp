/*
 * Turns a model's recipe into one render mesh with optional blend shapes. BuildModel rebuilds the
 * pieces with a coarser tolerance until their triangles fit the budget, then sorts them by slot,
 * shades them, drops hidden sides and lays out texture coordinates, changing the same list of
 * solids in place. ToMesh flattens that list, and BuildBlendShape walks it again to give offsets
 * for the same vertices. The order and number of vertices must therefore stay fixed from ToMesh
 * onwards.
 */
#include "tools/bake/models/Model.h"

#include "tools/bake/models/surface/Occlusion.h"
#include "tools/bake/models/surface/Unwrap.h"

#include <map>

namespace Corvane::Bake {
namespace {

constexpr float DefaultTriangleBudget = 12000;

size_t CountTriangles(const Solids& solids) {
    size_t count = 0;
    for (const Surface& solid : solids) count += solid.TriangleCount();
    return count;
}

void Shade(const Recipe& model, Solids& solids) {
    // The default reach follows the model's size: 0.24 for one that is 2 units long. A lone number
    // under `occlusion` sets only the strength.
    OcclusionSettings settings{.reach = Measure(solids).Longest() * 0.12f};
    if (const auto given = model.Find("occlusion"); given && given->IsMap()) {
        settings.strength = given->Number("strength", 1, 0, 2);
        settings.reach = given->Number("reach", settings.reach, 1e-3f, 1000);
        settings.floor = given->Flag("floor");
        given->RejectUnknownKeys();
    } else {
        settings.strength = model.Number("occlusion", 1, 0, 2);
    }
    BakeOcclusion(solids, settings);
}

void DropHiddenSides(const Recipe& model, Solids& solids) {
    for (const Recipe& side : model.List("hidden")) {
        // The axes must stand in the same order as the names, because the choice is used as an
        // index.
        const Vector3 away = std::array{Axis::Forward, Axis::Down, Axis::Up}[side.Choice({"back", "bottom", "top"})];
        for (Surface& solid : solids) {
            solid.KeepTriangles([&](const SurfaceVertex& a, const SurfaceVertex& b, const SurfaceVertex& c) {
                // Drops triangles whose normal lies within about 53 degrees of the hidden
                // direction, that being the angle with a cosine of 0.6.
                return Dot(Unit(Cross(b.position - a.position, c.position - a.position)), away) < 0.6f;
            });
        }
    }
}

/// Joins the vertices that share a place, seams and all, so that the mesh stays closed when they are moved.
void Weld(Surface& solid) {
    std::map<std::array<int, 3>, uint32_t> firstAt;
    for (uint32_t& index : solid.indices) {
        // Places are compared in steps of 0.00005 units, which absorbs most rounding differences
        // between vertices meant to coincide.
        const Vector3Int at(glm::round(solid.vertices[index].position * 2e4f));
        // The first vertex met at a place stands for the rest, with its own normal and coat: if 4
        // and then 9 lie together, 9 becomes 4.
        index = firstAt.try_emplace({at.x, at.y, at.z}, index).first->second;
    }
    // Corners that were joined now refer to the same vertex, so equal addresses reveal a triangle
    // that has shrunk to a line or a point.
    solid.KeepTriangles([](const SurfaceVertex& a, const SurfaceVertex& b, const SurfaceVertex& c) {
        return &a != &b && &b != &c && &c != &a;
    });
}

/// Pulls each point onto the outermost surface of a target along the line from a centre, and then evens the points out
/// over that surface: lines from one centre crowd some parts of a figure and pass others by, so that a lump wrapped
/// straight onto a figure with a neck or a crease would be drawn in long thin streaks across it.
class ShrinkWrap {
public:
    // Rays must start beyond the target. No point of its box is further from the box's middle than
    // 0.87 times the longest side, so twice that side leaves ample room.
    ShrinkWrap(const Solids& target, Vector3 centre)
        : centre(centre), outside(Distance(centre, Measure(target).Centre()) + 2 * Measure(target).Longest()),
          tree(Merge(target).Bare()) {}

    Vector3 operator()(Vector3 point) const {
        const Vector3 direction = Unit(point - centre);
        // Casting inwards makes the first hit the outermost surface, and the length ends the ray
        // at the centre, before it can reach the far side. A line that misses falls back to the
        // closest point.
        const auto hit = tree.Raycast(centre + direction * outside, -direction, outside);
        return (hit ? hit : tree.Closest(point))->position;
    }

    /// Each round moves every point halfway to the middle of its neighbours, then back onto the surface. Points that
    /// share a place move as one, so that no seam opens.
    void Relax(std::vector<Vector3>& points, const std::vector<uint32_t>& indices) const {
        std::map<std::array<int, 3>, uint32_t> firstAt;
        std::vector<uint32_t> same(points.size());
        for (uint32_t i = 0; i < points.size(); ++i) {
            const Vector3Int at(glm::round(points[i] * 2e4f));
            // Found once, from the positions passed in, so points that the wrapping brought
            // together also move as one.
            same[i] = firstAt.try_emplace({at.x, at.y, at.z}, i).first->second;
        }
        std::vector<std::vector<uint32_t>> neighbours(points.size());
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            for (int corner = 0; corner < 3; ++corner) {
                // Only the first point of a place gets neighbours. An edge shared by two triangles
                // is entered twice and so weighs double against one on an open border.
                const uint32_t from = same[indices[i + size_t(corner)]], to = same[indices[i + size_t(corner + 1) % 3]];
                neighbours[from].push_back(to);
                neighbours[to].push_back(from);
            }
        }
        std::vector<Vector3> moved = points;
        for (int round = 0; round < RelaxRounds; ++round) {
            // Reads the last round's points and writes to `moved`, so that the result does not
            // depend on the order of the points.
            for (size_t i = 0; i < points.size(); ++i) {
                if (neighbours[i].empty()) continue;
                Vector3 middle(0);
                for (const uint32_t other : neighbours[i]) middle += points[other];
                middle /= float(neighbours[i].size());
                moved[i] = tree.Closest(Lerp(points[i], middle, 0.5f))->position;
            }
            // Copies the first point's new place to its twins, whose own entries in `moved` are
            // never updated.
            for (size_t i = 0; i < points.size(); ++i) points[i] = moved[same[i]];
        }
    }

private:
    static constexpr int RelaxRounds = 12;

    Vector3 centre;
    float outside;
    TriangleTree tree;
};

// Gives one offset for each vertex of all the solids, in their order. Solids that `only` leaves
// out get zeros, which keeps the offsets in step with the mesh.
BlendShape BuildBlendShape(const std::string& name, const Recipe& shape, const Solids& solids,
                           const PieceContext& context) {
    const auto only = shape.Find("only");
    const auto moves = [&](const Surface& solid) { return !only || solid.name == only->Text(); };
    Solids moving;
    std::ranges::copy_if(solids, std::back_inserter(moving), moves);
    if (moving.empty()) only->Fail(fmt::format("no piece is named '{}'", only->Text()));

    std::vector<Warp> warps = ReadWarps(shape, Measure(moving));
    std::optional<ShrinkWrap> wrap;
    if (const auto onto = shape.Find("onto")) wrap.emplace(BuildGroup(*onto, context), Measure(moving).Centre());
    const auto pivotRecipe = shape.Find("pivot");
    const Vector3 pivot = pivotRecipe ? pivotRecipe->Point() : Vector3(0), offset = ReadPlace(shape);
    // Runs after the other warps and turns and scales about the pivot: with the pivot at height 1
    // and a scale of 2, a point at height 1.5 goes to 2.
    warps.push_back(
        [&, pose = ReadPose(shape)](Vector3 point) { return TransformPoint(pose, point - pivot) + pivot + offset; });
    shape.RejectUnknownKeys();

    BlendShape result{name, {}};
    for (const Surface& solid : solids) {
        std::vector<Vector3> positions;
        for (const SurfaceVertex& vertex : solid.vertices) positions.push_back(vertex.position);
        if (moves(solid)) {
            if (wrap) {
                for (Vector3& position : positions) position = (*wrap)(position);
                wrap->Relax(positions, solid.indices);
            }
            for (Vector3& position : positions) {
                for (const Warp& warp : warps) position = warp(position);
            }
        }
        for (size_t i = 0; i < positions.size(); ++i)
            result.deltas.push_back(positions[i] - solid.vertices[i].position);
    }
    return result;
}

/// Within a slot the small pieces go first: they tend to cover the large ones, whose hidden pixels then cost nothing.
std::vector<uint32_t> InDrawingOrder(const Solids& solids) {
    // Sorted by slot and then by longest side. A multimap is needed because pieces of equal size
    // in one slot must all be kept.
    std::multimap<std::pair<int, float>, std::vector<uint32_t>> runs;
    uint32_t first = 0;
    for (const Surface& solid : solids) {
        auto& run = runs.emplace(std::pair(solid.slot, Measure(Solids{solid}).Longest()), solid.indices)->second;
        // Only the indices are reordered, not the vertices: after a solid of 100 vertices, index 3
        // of the next one becomes 103.
        for (uint32_t& index : run) index += first;
        first += solid.vertices.size();
    }
    std::vector<uint32_t> indices;
    for (const auto& [rank, run] : runs) indices.insert(indices.end(), run.begin(), run.end());
    return indices;
}

/// The solids must be in the order of their slots.
MeshData ToMesh(const Solids& solids) {
    const Surface whole = Merge(solids);
    MeshData mesh;
    mesh.indices = InDrawingOrder(solids);
    for (const SurfaceVertex& vertex : whole.vertices) {
        mesh.positions.push_back(vertex.position);
        mesh.normals.push_back(vertex.normal);
        mesh.colors.push_back(Color::FromVector(vertex.coat.color));
        mesh.finishes.emplace_back(vertex.coat.gloss, vertex.coat.metal, vertex.openness, vertex.coat.crumb);
        mesh.uvs.push_back(vertex.uv);
    }
    // The last solid has the highest slot, so 0 there means that a single draw covers the mesh.
    if (solids.back().slot == 0) return mesh;
    // Slots that no piece uses still get an entry, so that a slot's number stays its index. Counts
    // of 300, 0 and 60 make the last one start at 300.
    mesh.subMeshes.resize(solids.back().slot + 1);
    for (const Surface& solid : solids) mesh.subMeshes[solid.slot].indexCount += solid.indices.size();
    for (size_t i = 1; i < mesh.subMeshes.size(); ++i) {
        mesh.subMeshes[i].firstIndex = mesh.subMeshes[i - 1].firstIndex + mesh.subMeshes[i - 1].indexCount;
    }
    return mesh;
}

}

MeshData BuildModel(const Recipe& model, PieceContext context, float* tolerance) {
    const float budget = model.Number("triangles", DefaultTriangleBudget, 10, 200000);
    const bool given = tolerance && *tolerance > 0;
    if (given) context.tolerance = *tolerance;
    Solids solids;
    // The budget is a goal, not a hard limit: the fourth attempt is kept even if it is still too
    // heavy.
    for (int attempt = 0; attempt < 4; ++attempt) {
        solids = BuildPiece(model, context);
        // Written before the tolerance is raised, so that the caller learns the one these solids
        // were made with.
        if (tolerance) *tolerance = context.tolerance;
        if (given) break;
        // Hidden sides are dropped from a copy, as the real solids must still have them when they
        // are shaded.
        Solids visible = solids;
        DropHiddenSides(model, visible);
        // Shading adds some more.
        const float excess = CountTriangles(visible) * 1.15f / budget;
        if (excess <= 1) break;
        // With 24000 visible triangles and a budget of 12000 the excess is 2.3, and the factor of
        // 2.76 is capped at 2.5.
        context.tolerance *= std::min(excess * 1.2f, 2.5f);
    }
    // ToMesh relies on this order. Being stable, the sort keeps the recipe's order within a slot.
    std::ranges::stable_sort(solids, {}, &Surface::slot);
    Shade(model, solids);
    DropHiddenSides(model, solids);
    if (model.Flag("weld")) std::ranges::for_each(solids, Weld);
    if (const auto uv = model.Find("uv")) {
        // The names must stay in the order of the values of UvLayout, since the index is cast to
        // it.
        Unwrap(solids, static_cast<UvLayout>(uv->Choice({"pieces", "unique", "drape", "top", "front", "around"})),
               model.Number("uvTurns", 1, 1, 16));
    }
    MeshData mesh = ToMesh(solids);
    if (const auto shapes = model.Find("shapes")) {
        for (const auto& [name, shape] : shapes->Entries())
            mesh.blendShapes.push_back(BuildBlendShape(name, shape, solids, context));
    }
    model.RejectUnknownKeys();
    if (mesh.indices.empty()) model.Fail("nothing of the model is left");
    if (!std::ranges::all_of(mesh.positions, IsFinite<3>)) model.Fail("some size or angle makes the model infinite");
    return mesh;
}

}
