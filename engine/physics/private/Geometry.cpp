/*
 * Builds the rounded convex shapes that contacts are found between, from capsules, scaled
 * polyhedra and single triangles. Each is a core of points with a radius around it; those with
 * faces also get one normal for each face of their hull, in the same order, so that an index into
 * one serves for the other.
 */
#include "engine/physics/private/Geometry.h"

namespace Corvane::Engine {
namespace {

/// How much the edges of a polyhedron are rounded, at most.
constexpr float EdgeRadius = 0.004f;

std::shared_ptr<const Hull> MakeUnitCube() {
    Hull cube;
    // The bits of the number choose the sides: corner 5 is binary 101 and lies at (0.5, -0.5,
    // 0.5).
    for (int corner = 0; corner < 8; ++corner)
        cube.points.push_back(Vector3(corner & 1, corner >> 1 & 1, corner >> 2) - 0.5f);
    cube.normals = {Axis::Left, Axis::Right, Axis::Down, Axis::Up, Axis::Back, Axis::Forward};
    cube.faces = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    return std::make_shared<Hull>(std::move(cube));
}

}

Vector3 RotationVector(Quaternion rotation) {
    // A quaternion and its negative are the same rotation; the one with a positive w turns the
    // shorter way.
    const Vector3 axis = Vector3(rotation.x, rotation.y, rotation.z) * Sign(rotation.w);
    const float sine = Length(axis);
    // For a quarter turn both sine and w are 0.707, so the angle is 2 * atan2(0.707, 0.707), or
    // half of pi. Near zero the quotient would be 0 / 0, and the angle is about twice the sine.
    return sine < 1e-6f ? axis * 2.0f : axis * (2 * std::atan2(sine, std::abs(rotation.w)) / sine);
}

Bounds BoundsOf(std::span<const Vector3> points) {
    Vector3 min(Infinity), max(-Infinity);
    for (const Vector3& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return points.empty() ? Bounds() : Bounds::FromMinMax(min, max);
}

const std::shared_ptr<const Hull>& Hull::UnitCube() {
    static const auto cube = MakeUnitCube();
    return cube;
}

Convex Convex::Capsule(Vector3 from, Vector3 to, float radius) {
    Convex capsule{.points = {from}, .radius = std::abs(radius)};
    if (to != from) capsule.points.push_back(to);
    capsule.bounds = BoundsOf(capsule.points);
    capsule.bounds.size += 2 * capsule.radius;
    return capsule;
}

Convex Convex::Polyhedron(std::shared_ptr<const Hull> hull, Vector3 offset, Vector3 scale) {
    const Bounds unscaled = BoundsOf(hull->points);
    Convex shape{.hull = hull, .bounds = {offset + unscaled.center * scale, glm::abs(unscaled.size * scale)}};
    const Vector3 size = shape.bounds.size;
    // A box 0.01 thick gets a radius of 0.002 and a core 0.006 thick, so even thin shapes keep a
    // core.
    shape.radius = std::min(EdgeRadius, 0.2f * std::min({size.x, size.y, size.z}));

    // The core is shrunk by the radius, so that the rounded shape has the right size.
    scale *= DivideSafely(size - 2 * shape.radius, size);
    for (const Vector3& point : hull->points)
        shape.points.push_back(shape.bounds.center + (point - unscaled.center) * scale);
    // Normals are divided by the scale to stay perpendicular to stretched faces, and a flat axis
    // would divide by zero.
    for (int axis = 0; axis < 3; ++axis) scale[axis] = Sign(scale[axis]) * std::max(std::abs(scale[axis]), 1e-6f);
    for (const Vector3& normal : hull->normals) shape.normals.push_back(glm::normalize(normal / scale));
    return shape;
}

void Convex::BecomeTriangle(Vector3 a, Vector3 b, Vector3 c) {
    // Both sides are faces with the same corners, one for each of the two normals.
    static const auto triangle = std::make_shared<const Hull>(Hull{.faces = {{0, 1, 2}, {0, 1, 2}}});
    const Vector3 area = Cross(b - a, c - a);
    // A sliver has no direction of its own, and normalizing its area would give values that are
    // not finite.
    const Vector3 normal = LengthSquared(area) > 1e-24f ? glm::normalize(area) : Axis::Up;
    if (hull != triangle) hull = triangle;
    points = {a, b, c};
    normals = {normal, -normal};
    radius = 0.001f;
    bounds = BoundsOf(points);
}

}
