/*
 * Melts several solids into one mesh by way of a distance field. Blend wraps each member in a
 * MemberField, Combine folds their signed distances together in member order, and FieldSurface
 * meshes the result. Normals and coats are then taken back from the members. The fields keep
 * references to the members, which must outlive them.
 */
#include "tools/bake/models/shapes/Blend.h"

#include "tools/bake/models/surface/Refine.h"

namespace Corvane::Bake {
namespace {

struct Sample {
    float distance;
    Vector3 normal;
};

/// Measures the distance to a member's mesh, so that any shape at all can be blended.
class MemberField {
public:
    explicit MemberField(const BlendMember& member)
        : member(member), tree(member.solid.Bare()), extent(Measure({member.solid})) {}

    /// Never more than the true distance, and much cheaper.
    float LeastDistance(Vector3 point) const { return glm::distance(point, glm::clamp(point, extent.min, extent.max)); }

    Sample At(Vector3 point) const {
        const TrianglePoint closest = *tree.Closest(point);
        const Vector3 normal = member.solid.At(closest).normal;
        // Positive on the side that the normal points to and negative inside. The mesh needs at
        // least one triangle, as the result of `Closest` is used unchecked.
        return {std::copysign(closest.distance, glm::dot(point - closest.position, normal)), normal};
    }

    const BlendMember& member;
    TriangleTree tree;
    Extent extent;
};

Sample Combine(const std::vector<MemberField>& fields, Vector3 point) {
    Sample result = fields.front().At(point);
    for (size_t i = 1; i < fields.size(); ++i) {
        // The minimum keeps the division below from being by zero when the softness is 0.
        const float softness = std::max(fields[i].member.softness, 1e-5f), sign = fields[i].member.cuts ? -1 : 1;
        // A cut is a union with the outside and the inside swapped.
        const float soFar = result.distance * sign;
        // A member further off than this has a share of 0 and would change nothing, so its costly
        // search is skipped.
        if (fields[i].LeastDistance(point) > std::max(soFar + softness, 0.0f)) continue;
        const Sample next = fields[i].At(point);
        const float share = std::clamp(0.5f + (soFar - next.distance) / (2 * softness), 0.0f, 1.0f);
        result = {SmoothMin(soFar, next.distance, softness) * sign, glm::mix(result.normal, next.normal * sign, share)};
    }
    return result;
}

/// Gives each part of the blend the coat of the member that it is nearest to.
void RestoreCoats(Surface& surface, const std::vector<BlendMember>& members, float size, float tolerance) {
    std::vector<Surface> byCoat;
    for (const BlendMember& member : members) {
        // Cuts are grouped here too, so the walls of a cut take the coat of the piece that made
        // it.
        const auto coatOf = [](const Surface& solid) { return solid.vertices.front().coat; };
        const auto same = std::ranges::find(byCoat, coatOf(member.solid), coatOf);
        (same == byCoat.end() ? byCoat.emplace_back() : *same).Append(member.solid);
    }
    for (size_t i = 1; i < byCoat.size(); ++i) {
        const TriangleTree own(byCoat[i].Bare()), earlier(Merge({byCoat.begin(), byCoat.begin() + i}).Bare());
        // Negative where this coat is nearer than all the earlier ones. The first coat needs no
        // pass, since Blend has already given it to every vertex.
        const auto nearer = [&](Vector3 point) {
            return own.Closest(point)->distance - earlier.Closest(point)->distance;
        };
        Recoat(surface, nearer, [&](Coat) { return byCoat[i].vertices.front().coat; }, size, 0, tolerance);
    }
}

}

Surface FieldSurface(const DistanceField& field, const Extent& extent, float cellSize, float tolerance) {
    const IndexedMesh mesh = Simplify(MeshField(field, extent.min, extent.max, cellSize), tolerance);
    Surface surface;
    surface.indices = mesh.indices;
    for (Vector3 position : mesh.positions) {
        surface.Add({.position = position,
                     .normal = FieldNormal(field, position, cellSize / 2),
                     .uv = Vector2((position - extent.min) / extent.Size())});
    }
    return surface;
}

Surface Blend(const std::vector<BlendMember>& members, float tolerance) {
    std::vector<MemberField> fields;
    Extent extent;
    float thinnest = TriangleTree::Anywhere;
    for (const BlendMember& member : members) {
        const Extent own = fields.emplace_back(member).extent;
        thinnest = std::min({thinnest, own.Size().x, own.Size().y, own.Size().z});
        // A cut counts towards the thinnest part above but only removes material, so it does not
        // widen the box. Soft joints can bulge past the members, hence the margin of half the
        // softness.
        if (member.cuts) continue;
        extent.Include(own.min - member.softness / 2);
        extent.Include(own.max + member.softness / 2);
    }
    // Aims at 5 cells across the thinnest member, within 48 to 110 along the longest side. A
    // length of 1 and a thickness of 0.1 give cells of 0.02, so 50.
    const float cellSize = std::clamp(thinnest / 5, extent.Longest() / 110, extent.Longest() / 48);
    const auto distance = [&](Vector3 point) { return Combine(fields, point).distance; };
    Surface surface = FieldSurface(distance, extent, cellSize, tolerance * 0.8f);
    for (SurfaceVertex& vertex : surface.vertices) {
        // The members' own normals are finer than those measured from the field, which remain as a
        // fallback where the mixed ones cancel out.
        vertex.normal = Unit(Combine(fields, vertex.position).normal, vertex.normal);
        vertex.coat = members.front().solid.vertices.front().coat;
    }

    RestoreCoats(surface, members, extent.Longest(), tolerance * 3);
    return surface;
}

}
