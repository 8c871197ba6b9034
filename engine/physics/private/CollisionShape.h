#pragma once

#include "engine/core/Object.h"
#include "engine/physics/private/Geometry.h"

namespace Corvane::Engine {

enum class ShapeKind { None, Box, Sphere, Capsule, Hull, Triangles };

/// All that a collider's shape depends on, but for its object's scale.
struct ShapeRecipe {
    ShapeKind kind = ShapeKind::None;
    Vector3 center, size;
    int axis = 0;
    WeakToken mesh;
    int meshVersion = 0;

    bool operator==(const ShapeRecipe&) const = default;
};

/// A collider's shape at its object's scale: one convex piece, many triangles, or nothing.
class CollisionShape {
public:
    CollisionShape() = default;
    /// Nothing for a size of zero; and, with a line in the log that names `subject`, for an unusable mesh or size.
    CollisionShape(const ShapeRecipe& recipe, Vector3 scale, const Object& subject);

    bool IsEmpty() const { return !IsConvex() && !triangles; }
    bool IsConvex() const { return !convex.points.empty(); }
    const Bounds& LocalBounds() const { return convex.bounds; }

    /// Visits the convex piece, or the triangles that may reach into the world-space `region`.
    void ForEachPiece(const Pose& pose, const Bounds& region, FunctionRef<void(const PlacedConvex&)> visit) const;

    Convex convex;
    /// Unscaled, so that colliders share them.
    std::shared_ptr<const TriangleSoup> triangles;
    Vector3 scale{1};
};

}
