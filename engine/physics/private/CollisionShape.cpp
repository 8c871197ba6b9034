/*
 * Turns a shape recipe and an object's scale into one convex piece or a set of triangles, and
 * hands the pieces near a region to a visitor. A recipe that the constructor gives up on leaves
 * the shape empty. Work on meshes goes through a cache, where the hull and the triangles of a mesh
 * version are made on first demand and then shared.
 */
#include "engine/physics/private/CollisionShape.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace Corvane::Engine {
namespace {

/// What has been worked out from one version of a mesh.
struct Cooked {
    WeakToken mesh;
    int version = 0;
    bool usable = false;
    std::shared_ptr<const Hull> hull;
    std::shared_ptr<const TriangleSoup> triangles;
};

// The result refers into a vector that the next call may shrink or grow, so it must not be held
// across calls.
Cooked& Cook(const Mesh& mesh, const Object& subject) {
    static AppStatic<std::vector<Cooked>> cache;
    std::erase_if(*cache, [&](const Cooked& entry) {
        return entry.mesh.Expired() || (entry.mesh.Get() == &mesh && entry.version != mesh.Version());
    });
    const auto known = std::ranges::find(*cache, WeakToken(mesh), &Cooked::mesh);
    if (known != cache->end()) return *known;

    const MeshData& data = mesh.Data();
    const bool usable = data.TriangleCount() > 0 && !data.FindFault() &&
                        std::ranges::all_of(data.positions, [](Vector3 point) { return IsFinite(point); });
    // The unusable entry is cached as well, so later colliders with the same mesh version don't
    // repeat the warning.
    if (!usable) Log::Warning("{} has an empty or malformed mesh and touches nothing", subject.Describe());
    return cache->emplace_back(Cooked{WeakToken(mesh), mesh.Version(), usable, nullptr, nullptr});
}

// A capsule's length includes its round ends: with axis 1 and a scaled size of (1, 3, 1), the
// radius is 0.5 and the segment reaches 1 to each side. If it is no longer than it is wide, the
// segment shrinks to a point.
Convex MakeRound(const ShapeRecipe& recipe, Vector3 scale) {
    const Vector3 center = recipe.center * scale, size = glm::abs(recipe.size * scale);
    if (recipe.kind == ShapeKind::Sphere)
        return Convex::Capsule(center, center, std::max({size.x, size.y, size.z}) / 2);
    const float radius = std::max(size[(recipe.axis + 1) % 3], size[(recipe.axis + 2) % 3]) / 2;
    Vector3 half;
    half[recipe.axis] = std::max(size[recipe.axis] / 2 - radius, 0.0f);
    return Convex::Capsule(center - half, center + half, radius);
}

}

CollisionShape::CollisionShape(const ShapeRecipe& recipe, Vector3 scale, const Object& subject) : scale(scale) {
    if (!IsFinite(recipe.center + recipe.size + scale)) {
        Log::Error("{} has a size that is not finite", subject.Describe());
        return;
    }
    const Vector3 magnitude = glm::abs(scale);
    // ForEachPiece divides by the scale, so no axis of a filled shape may be close to zero.
    if (std::min({magnitude.x, magnitude.y, magnitude.z}) < 1e-5f) return;

    if (recipe.kind == ShapeKind::Box) {
        convex = Convex::Polyhedron(Hull::UnitCube(), recipe.center * scale, recipe.size * scale);
    } else if (recipe.kind == ShapeKind::Sphere || recipe.kind == ShapeKind::Capsule) {
        convex = MakeRound(recipe, scale);
    } else if (const auto* mesh = static_cast<const Mesh*>(recipe.mesh.Get())) {
        Cooked& cooked = Cook(*mesh, subject);
        if (!cooked.usable) return;
        const MeshData& data = mesh->Data();
        if (recipe.kind == ShapeKind::Hull) {
            if (!cooked.hull) cooked.hull = Hull::Around(data.positions);
            if (cooked.hull) convex = Convex::Polyhedron(cooked.hull, {}, scale);
        } else {
            if (!cooked.triangles) cooked.triangles = std::make_shared<TriangleSoup>(data.positions, data.indices);
            triangles = cooked.triangles;
            // The points stay empty, so IsConvex() is false while LocalBounds() still works. A
            // mirrored scale is negative, hence the magnitude for the size.
            convex.bounds = {triangles->LocalBounds().center * scale, triangles->LocalBounds().size * magnitude};
        }
    }
}

void CollisionShape::ForEachPiece(const Pose& pose, const Bounds& region,
                                  FunctionRef<void(const PlacedConvex&)> visit) const {
    if (IsConvex()) return visit({convex, pose});
    if (!triangles) return;
    const Bounds local = pose.Inverted().Around(region);
    // Refilled for each visit, so a visitor must not keep the piece it is given.
    Convex triangle;
    triangles->ForEachIn({local.center / scale, local.size / glm::abs(scale)},
                         [&](int, Vector3 a, Vector3 b, Vector3 c) {
                             triangle.BecomeTriangle(a * scale, b * scale, c * scale);
                             visit({triangle, pose});
                         });
}

}
