#pragma once

#include "engine/core/math/Vector.h"

#include <optional>

namespace Corvane::Engine {

struct Ray {
    Vector3 origin;
    /// Of length 1.
    Vector3 direction = Axis::Forward;

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// The points where `Dot(normal, point) + distance` is 0.
struct Plane {
    Vector3 normal = Axis::Up;
    float distance = 0;

    static Plane Through(Vector3 point, Vector3 normal);
    /// Positive on the side that the normal points to.
    float DistanceTo(Vector3 point) const { return Dot(normal, point) + distance; }
    Vector3 ClosestPoint(Vector3 point) const { return point - normal * DistanceTo(point); }
    /// How far along the ray it meets the plane; nothing if it is parallel or points away.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// An axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 size;

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }
    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }
    void Encapsulate(Vector3 point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 point) const { return ClosestPoint(point) == point; }
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const { return glm::clamp(point, Min(), Max()); }
    /// How far along the ray it enters the box; 0 from inside.
    std::optional<float> Raycast(const Ray& ray) const;
    /// The axis-aligned box around this one after it is transformed.
    Bounds Transformed(const Matrix4& matrix) const;
    bool operator==(const Bounds&) const = default;
};

/// A flat capsule: the points within `radius` of the segment from `start` to `end`.
struct Capsule2D {
    Vector2 start, end;
    float radius = 0;

    bool Contains(Vector2 point) const;
    /// How far along the ray, within `maxDistance`, it enters the capsule; 0 from inside. `direction` has length 1.
    std::optional<float> Raycast(Vector2 origin, Vector2 direction, float maxDistance) const;
};

/// A rectangle whose x and y are its bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() * 0.5f; }
    /// The top and right edges are outside.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

}
