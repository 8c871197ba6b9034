#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/Math.h"

#include <memory>
#include <span>
#include <vector>

namespace Corvane::Engine {

/// A position and a rotation. `pose * x` takes a point or another pose from its space to the one outside.
struct Pose {
    Vector3 position;
    Quaternion rotation;

    Vector3 operator*(Vector3 point) const { return position + rotation * point; }
    Pose operator*(const Pose& inner) const { return {*this * inner.position, rotation * inner.rotation}; }
    Pose Inverted() const { return {Inverse(rotation) * -position, Inverse(rotation)}; }
    Bounds Around(const Bounds& local) const {
        return local.Transformed(ComposeMatrix(position, rotation, Vector3(1)));
    }
    bool IsNear(const Pose& other, float distance, float degrees) const {
        return LengthSquared(position - other.position) <= distance * distance &&
               Angle(rotation, other.rotation) <= degrees;
    }
    bool operator==(const Pose&) const = default;
};

/// The axis of a rotation times its angle in radians, by the shorter way.
Vector3 RotationVector(Quaternion rotation);

/// A convex polyhedron.
struct Hull {
    std::vector<Vector3> points;
    std::vector<Vector3> normals;
    /// For each normal, its face's points in order round it.
    std::vector<std::vector<int>> faces;

    static const std::shared_ptr<const Hull>& UnitCube();
    /// Of about a hundred points at most. Flat tops and sides stay flat. Null for no points.
    static std::shared_ptr<const Hull> Around(std::span<const Vector3> cloud);
};

/// A convex shape: all that lies within `radius` of a core of one or more points. Polyhedra are rounded a little too,
/// because the distance between two cores that don't touch is much cheaper to find than an overlap.
struct Convex {
    std::vector<Vector3> points;
    float radius = 0;
    /// Null unless the core has faces.
    std::shared_ptr<const Hull> hull;
    std::vector<Vector3> normals;
    Bounds bounds;

    static Convex Capsule(Vector3 from, Vector3 to, float radius);
    static Convex Polyhedron(std::shared_ptr<const Hull> hull, Vector3 offset, Vector3 scale);
    /// Reuses the memory.
    void BecomeTriangle(Vector3 a, Vector3 b, Vector3 c);
};

struct PlacedConvex {
    const Convex& shape;
    Pose pose;

    Bounds WorldBounds() const { return pose.Around(shape.bounds); }
};

/// Where two shapes are closest, or overlap the most.
struct Proximity {
    /// From the second towards the first.
    Vector3 normal;
    /// Negative for an overlap.
    float distance = 0;
    Vector3 onSecond;
};

Proximity FindProximity(const PlacedConvex& first, const PlacedConvex& second);

/// Triangles that can be searched by place.
class TriangleSoup {
public:
    using Visitor = FunctionRef<void(int triangle, Vector3 a, Vector3 b, Vector3 c)>;

    TriangleSoup(std::span<const Vector3> points, std::span<const uint32_t> indices);
    ~TriangleSoup();

    const Bounds& LocalBounds() const { return bounds; }
    /// Visits at least those that reach into the box, or lie along the segment.
    void ForEachIn(const Bounds& box, Visitor visit) const;
    void ForEachAlong(Vector3 from, Vector3 to, Visitor visit) const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree;
    Bounds bounds;
};

Bounds BoundsOf(std::span<const Vector3> points);

}
