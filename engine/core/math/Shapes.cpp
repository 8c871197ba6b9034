/*
 * Answers containment, overlap and ray queries for simple shapes. The raycasts return a distance
 * along the ray, or nothing on a miss, and rely on a direction of length 1 for that number to be a
 * true distance. Plane solves one equation, Capsule2D takes the nearest of several candidate hits,
 * and Bounds narrows an interval axis by axis.
 */
#include "engine/core/math/Shapes.h"

namespace Corvane::Engine {

Plane Plane::Through(Vector3 point, Vector3 normal) {
    normal = Normalized(normal);
    return {normal, -Dot(normal, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Dot(ray.direction, normal);
    if (std::abs(approach) < 1e-7f) return std::nullopt;
    // For a plane at height 3 facing up and a ray going down from height 5, this is -2 / -1 = 2. A
    // negative result means that the plane lies behind the origin.
    const float along = -DistanceTo(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

bool Capsule2D::Contains(Vector2 point) const {
    const Vector2 along = end - start;
    const float length = LengthSquared(along);
    // The nearest point of the segment, as a fraction of it. When both ends coincide the capsule
    // is a circle around `start`.
    const float t = length > 0 ? Clamp(Dot(point - start, along) / length, 0.0f, 1.0f) : 0.0f;
    return LengthSquared(point - (start + along * t)) <= radius * radius;
}

std::optional<float> Capsule2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance) const {
    // The candidates below assume an origin outside the capsule, so this must come first.
    if (Contains(origin)) return 0.0f;
    std::optional<float> nearest;
    const auto consider = [&](float distance) {
        if (distance >= 0 && distance <= maxDistance && (!nearest || distance < *nearest)) nearest = distance;
    };
    // The two end circles.
    for (const Vector2 centre : {start, end}) {
        const Vector2 offset = origin - centre;
        const float b = Dot(offset, direction), c = LengthSquared(offset) - radius * radius;
        const float discriminant = b * b - c;
        // Only the nearer root matters: from outside a circle both crossings lie ahead or both lie
        // behind.
        if (discriminant >= 0) consider(-b - std::sqrt(discriminant));
    }
    // The two long sides, each a segment shifted out by the radius.
    const Vector2 along = end - start;
    const float length = Length(along);
    if (length > 0) {
        const Vector2 axis = along / length, side{-axis.y, axis.x};
        for (const float sign : {-1.0f, 1.0f}) {
            const Vector2 from = start + side * (radius * sign);
            const float approach = Dot(direction, side);
            if (std::abs(approach) < 1e-9f) continue;
            const float distance = Dot(from - origin, side) / approach;
            // Keeps hits on the straight part only; beyond it the end circles decide. For a
            // capsule from (0, 0) to (4, 0) with radius 1 and a ray going down from (2, 5), the
            // upper side gives distance 4 and t = 2.
            const float t = Dot(origin + direction * distance - from, axis);
            if (t >= 0 && t <= length) consider(distance);
        }
    }
    return nearest;
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Intersects(const Bounds& other) const {
    // The boxes overlap when, on all three axes, the centres are no further apart than the half
    // sizes together. Touching counts.
    return glm::all(glm::lessThanEqual(glm::abs(center - other.center), Extents() + other.Extents()));
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    const Vector3 toMin = Min() - ray.origin, toMax = Max() - ray.origin;
    // Starting at 0 makes a ray from inside return 0 and rejects a box that lies wholly behind,
    // whose `leave` is negative.
    float enter = 0, leave = Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, so it must already lie between them.
        // Dividing would give NaN for an origin on a face.
        if (ray.direction[axis] == 0) {
            if (toMin[axis] > 0 || toMax[axis] < 0) return std::nullopt;
            continue;
        }
        const float first = toMin[axis] / ray.direction[axis], second = toMax[axis] / ray.direction[axis];
        enter = std::max(enter, std::min(first, second));
        leave = std::min(leave, std::max(first, second));
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    Bounds result{TransformPoint(matrix, center), {}};
    // Absolute values add up how far each edge reaches along the world axes, whatever its sign. A
    // cube of size 2 turned 45 degrees about y grows to about 2.83 in x and z.
    for (int axis = 0; axis < 3; ++axis) result.size += glm::abs(Vector3(matrix[axis]) * size[axis]);
    return result;
}

}
