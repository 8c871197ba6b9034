/*
 * Adds, removes, moves and recoats the vertices of a surface. SplitOnce halves the edges that a
 * test picks out, and the other splitting functions repeat it with their own tests and limits.
 * CutAndRecoat instead cuts triangles exactly where a region ends, a region being a function that
 * is negative inside. Recoat and Deform refine first and change the surface afterwards, because
 * their changes are worked out at vertices alone.
 */
#include "tools/bake/models/surface/Refine.h"

#include <unordered_map>

namespace Corvane::Bake {
namespace {

/// A pattern or a warp too fine to follow must not take the bake all day.
constexpr size_t MostTrianglesToSplit = 30000;

using MakeMiddle = std::function<SurfaceVertex(const SurfaceVertex&, const SurfaceVertex&)>;

// The smaller index goes in the upper half, so (7, 3) and (3, 7) give the same key.
uint64_t EdgeKey(uint32_t a, uint32_t b) {
    return uint64_t(std::min(a, b)) << 32 | std::max(a, b);
}

/// Splits the triangle at its longest marked edge, then each half at the marked edges that remain.
void EmitSplit(Surface& surface, std::array<uint32_t, 3> corners, std::array<std::optional<uint32_t>, 3> middles) {
    int edge = -1;
    // Below zero, so that a marked edge of no length is still chosen and its middle is not lost.
    float longest = -1;
    for (int i = 0; i < 3; ++i) {
        const float length =
            glm::distance(surface.vertices[corners[i]].position, surface.vertices[corners[(i + 1) % 3]].position);
        if (middles[i] && length > longest) edge = i, longest = length;
    }
    // With no marks left the triangle is written out. One, two or three marks end in two, three or
    // four triangles.
    if (edge < 0) return (void)surface.indices.insert(surface.indices.end(), corners.begin(), corners.end());
    // Edge i runs from corner i to the next. Both halves keep the winding, and each takes along
    // the mark of the one old edge that it keeps whole.
    const int next = (edge + 1) % 3, last = (edge + 2) % 3;
    EmitSplit(surface, {corners[edge], *middles[edge], corners[last]}, {std::nullopt, std::nullopt, middles[last]});
    EmitSplit(surface, {*middles[edge], corners[next], corners[last]}, {std::nullopt, middles[next], std::nullopt});
}

bool SplitOnce(Surface& surface, const EdgeTest& shouldSplit, const MakeMiddle& makeMiddle) {
    const size_t vertexCount = surface.vertices.size();
    // The triangles are taken out and written anew. Old vertices stay where they are, so these
    // indices remain valid while new vertices are added.
    const std::vector<uint32_t> indices = std::exchange(surface.indices, {});
    std::unordered_map<uint64_t, std::optional<uint32_t>> middleOfEdge;
    middleOfEdge.reserve(indices.size());
    const auto middle = [&](uint32_t a, uint32_t b) {
        // An edge is judged once and the answer kept, even a refusal. Both triangles beside it
        // then get the same middle vertex, and no crack opens between them.
        const auto [entry, isNew] = middleOfEdge.try_emplace(EdgeKey(a, b));
        if (isNew && shouldSplit(surface.vertices[a], surface.vertices[b])) {
            entry->second = surface.Add(makeMiddle(surface.vertices[a], surface.vertices[b]));
        }
        return entry->second;
    };
    for (size_t i = 0; i < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        EmitSplit(surface, {a, b, c}, {middle(a, b), middle(b, c), middle(c, a)});
    }
    return surface.vertices.size() > vertexCount;
}

float EdgeLength(const SurfaceVertex& a, const SurfaceVertex& b) {
    return glm::distance(a.position, b.position);
}

/// Whether a function of position strays from a straight line along the edge.
template <class Function> bool Strays(Function function, Vector3 from, Vector3 to, float tolerance) {
    const auto start = function(from), end = function(to);
    // The outer two places mirror each other, so an edge is tested alike from either end. They
    // catch a bend that happens to cross the straight line at the middle.
    for (float t : {0.5f, 0.22f, 0.78f}) {
        if (glm::length(function(glm::mix(from, to, t)) - glm::mix(start, end, t)) > tolerance) return true;
    }
    return false;
}

/// The fraction of the way from a point inside to one outside at which the region ends. Exact for a plane.
float FindBorder(const Region& region, Vector3 inside, Vector3 outside) {
    const auto at = [&](float t) { return region(glm::mix(inside, outside, t)); };
    float in = 0, out = 1;
    // `in` stays on the negative side and `out` on the other while six halvings bring them within
    // 1/64. With a plane at 0.3 they end at 19/64 and 20/64, and the straight line between them
    // gives 0.3 again.
    for (int i = 0; i < 6; ++i) (at((in + out) / 2) < 0 ? in : out) = (in + out) / 2;
    return Lerp(in, out, InverseLerp(at(in), at(out), 0));
}

// Cuts every triangle that the border passes through, as told by its corners, and applies `change`
// to the vertices inside. Passing std::identity cuts without recoating. The border gets separate
// vertices for its two sides, so the coat changes sharply instead of fading across a triangle.
void CutAndRecoat(Surface& surface, const Region& region, const std::function<Coat(Coat)>& change) {
    const std::vector<uint32_t> indices = std::exchange(surface.indices, {});
    std::vector<bool> inside;
    for (SurfaceVertex& vertex : surface.vertices) inside.push_back(region(vertex.position) < 0);

    // A crossing is two vertices in a row: the one for the outside, then its twin for the inside.
    std::unordered_map<uint64_t, uint32_t> crossings;
    const auto crossing = [&](uint32_t from, uint32_t to) {
        const auto [entry, isNew] = crossings.try_emplace(EdgeKey(from, to));
        if (isNew) {
            // Copies, because adding a vertex may move the others in memory.
            const SurfaceVertex in = surface.vertices[inside[from] ? from : to];
            const SurfaceVertex out = surface.vertices[inside[from] ? to : from];
            const float t = FindBorder(region, in.position, out.position);
            entry->second = surface.Add(Mix(in, out, t));
            surface.Add(Mix(in, out, t));
            // Keeps `inside` in step with the vertices. The sides are set outright, since the
            // region is about zero here and testing it could go either way.
            inside.insert(inside.end(), {false, true});
        }
        // Gives the twin on the side of `from`. If the pair is 10 and 11, an inside `from` gets 11
        // and an outside one gets 10.
        return entry->second + inside[from];
    };
    for (size_t i = 0; i < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (inside[a] == inside[b] && inside[b] == inside[c]) {
            surface.AddTriangle(a, b, c);
            continue;
        }
        while (inside[b] != inside[c]) std::tie(a, b, c) = std::tuple(b, c, a);
        // The corners have been turned until `a` is alone on its side. It keeps the tip, and the
        // four-sided rest becomes two triangles made of the other twins.
        surface.AddTriangle(a, crossing(a, b), crossing(a, c));
        surface.AddTriangle(crossing(b, a), b, c);
        surface.AddTriangle(crossing(b, a), c, crossing(c, a));
    }
    for (size_t i = 0; i < surface.vertices.size(); ++i) {
        if (inside[i]) surface.vertices[i].coat = change(surface.vertices[i].coat);
    }
}

}

void SplitEdges(Surface& surface, const EdgeTest& shouldSplit, int rounds) {
    const auto halfway = [](const SurfaceVertex& a, const SurfaceVertex& b) { return Mix(a, b, 0.5f); };
    // The limit is checked before a round, not during it, and one round can turn a triangle into
    // four.
    while (rounds-- > 0 && surface.TriangleCount() < MostTrianglesToSplit && SplitOnce(surface, shouldSplit, halfway)) {
    }
}

void Subdivide(Surface& surface, float longestEdge) {
    const auto tooLong = [&](const SurfaceVertex& a, const SurfaceVertex& b) { return EdgeLength(a, b) > longestEdge; };
    const auto onCurve = [](const SurfaceVertex& a, const SurfaceVertex& b) {
        SurfaceVertex middle = Mix(a, b, 0.5f);
        const Vector3 edge = b.position - a.position;
        // Lifts the middle towards the curve that the normals suggest; on a flat surface it adds
        // nothing. For a quarter of a unit circle it moves the middle from 0.71 to 0.88 from the
        // centre. Swapping the ends gives the same point.
        middle.position += (b.normal * glm::dot(edge, b.normal) - a.normal * glm::dot(edge, a.normal)) / 8.0f;
        return middle;
    };
    // Eight rounds can cut an edge into 256 parts at most.
    for (int round = 0; round < 8 && SplitOnce(surface, tooLong, onCurve); ++round) {
    }
}

void Coarsen(Surface& surface, float tolerance) {
    // A copy is rounded to a fine grid for the comparison. Adding 0.0f turns a negative zero into
    // a positive one, as the two differ in their bits.
    IndexedMesh mesh = surface.Bare();
    // Only vertices at the very same place count as the two sides of a seam.
    for (Vector3& position : mesh.positions) position = glm::round(position * 65536.0f) / 65536.0f + 0.0f;
    // The new indices refer to the surface's own vertices, which keep their unrounded places.
    surface.indices = SimplifyIndices(mesh, tolerance);
    surface.KeepTriangles([](auto&&...) { return true; });
}

void MoveVertices(Surface& surface, const Warp& warp) {
    constexpr float Step = 1e-3f;
    for (SurfaceVertex& vertex : surface.vertices) {
        const Vector3 at = vertex.position, normal = vertex.normal;
        // The helper axis changes when the normal is nearly upright, where a cross product with
        // the y axis would all but vanish.
        const Vector3 u =
            Step * Unit(glm::cross(normal, std::abs(normal.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
        const Vector3 v = glm::cross(normal, u);
        // Warps two short steps along the surface and takes the normal from where they land. `v`
        // is built so that u, v and the normal keep their handedness, and an unbending warp
        // returns the old normal.
        vertex.normal = Unit(glm::cross(warp(at + u) - warp(at - u), warp(at + v) - warp(at - v)), normal);
        vertex.position = warp(at);
    }
}

void Deform(Surface& surface, const Warp& warp, float tolerance) {
    const auto bends = [&](const SurfaceVertex& a, const SurfaceVertex& b) {
        // Only bending out of the surface shows; sliding along it does not.
        const Vector3 middle = (a.position + b.position) / 2.0f;
        // Where the surface will face after the warp, found by warping a short step along the mean
        // normal.
        const Vector3 normal = Unit(warp(middle + Unit(a.normal + b.normal) * 1e-3f) - warp(middle));
        return Strays([&](Vector3 p) { return glm::dot(warp(p), normal); }, a.position, b.position, tolerance);
    };
    // Splitting comes first, since the test warps the places that the vertices have before they
    // move.
    SplitEdges(surface, bends, 6);
    MoveVertices(surface, warp);
}

void RecoatSlices(Surface& surface, Vector3 direction, const std::vector<float>& borders, const Region& region,
                  const std::function<Coat(Coat)>& change) {
    for (float border : borders) {
        // Only cuts along the plane at this border; the coats are changed further down.
        CutAndRecoat(surface, [&](Vector3 point) { return Dot(point, direction) - border; }, std::identity());
    }
    // No vertex is shared across a cut, so each takes the side that its triangles are on. Slivers have little say.
    std::vector<float> depth(surface.vertices.size());
    for (size_t i = 0; i < surface.indices.size(); i += 3) {
        const auto corner = [&](int n) { return surface.vertices[surface.indices[i + n]].position; };
        // Twice the triangle's area, which does as well for weighing votes. A weight of 4 at depth
        // -1 and a sliver of 0.1 at depth 1 add up to -3.9, so a vertex that they share counts as
        // inside.
        const float area = Length(Cross(corner(1) - corner(0), corner(2) - corner(0)));
        const float vote = area * region((corner(0) + corner(1) + corner(2)) / 3.0f);
        for (int n = 0; n < 3; ++n) depth[surface.indices[i + n]] += vote;
    }
    for (size_t i = 0; i < depth.size(); ++i) {
        if (depth[i] < 0) surface.vertices[i].coat = change(surface.vertices[i].coat);
    }
}

void Recoat(Surface& surface, const Region& region, const std::function<Coat(Coat)>& change, float feature,
            float softness, float tolerance) {
    if (softness > 0) {
        // Cuts across the fade give it just the vertices that it needs.
        for (float level : {-softness / 2, 0.0f, softness / 2}) {
            // Moves the border to where the region has this value. The inner call has no softness,
            // so it goes no deeper.
            const auto shifted = [&](Vector3 point) { return region(point) - level; };
            Recoat(surface, shifted, std::identity(), feature, 0, std::max(tolerance, softness / 8));
        }
        for (SurfaceVertex& vertex : surface.vertices) {
            // Goes from 0 at the outer edge of the fade to 1 at the inner one: with a softness of
            // 0.4, a depth of -0.1 gives 0.75.
            const float amount = InverseLerp(softness / 2, -softness / 2, region(vertex.position));
            vertex.coat = Mix(vertex.coat, change(vertex.coat), amount);
        }
        return;
    }
    const auto needsDetail = [&](const SurfaceVertex& a, const SurfaceVertex& b) {
        const float length = EdgeLength(a, b), atA = region(a.position), atB = region(b.position);
        const float atMiddle = region((a.position + b.position) / 2.0f);
        // The middle is tested too, for a border that dips into the edge and out again between two
        // ends on the same side.
        const bool crosses = (atA < 0) != (atB < 0) || (atA < 0) != (atMiddle < 0);
        const bool near = std::min({std::abs(atA), std::abs(atB), std::abs(atMiddle)}) < length / 2;
        const bool matters = crosses ? length > tolerance * 8 : near && length > feature;
        // A border that runs straight needs no extra vertices, because the cut finds it anyway.
        return matters && Strays(region, a.position, b.position, tolerance * 1.5f);
    };
    // CutAndRecoat looks just at the corners of a triangle, so a small spot between them has to
    // get its own vertices first.
    SplitEdges(surface, needsDetail, 7);
    CutAndRecoat(surface, region, change);
}

}
