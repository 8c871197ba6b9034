/*
 * Casts rays and convex shapes against one collider at a time and tests for overlap. A cast first
 * narrows the path to the stretch that crosses the collider's bounds, which rejects most misses
 * cheaply and makes an unlimited distance finite. Rays are then solved exactly against planes or
 * triangles, while moving shapes, and rays at shapes without enough planes, step forward by the
 * distance that FindProximity reports. Distances are lengths along the given direction, so callers
 * pass it normalized.
 */
#include "engine/physics/private/Casts.h"

#include "engine/physics/private/States.h"

namespace Corvane::Engine {
namespace {

// Gaps within this count as contact, since stepping by the gap approaches a curved surface without
// quite reaching it.
constexpr float CloseEnough = 1e-4f;
// A cast that has not arrived after this many steps reports no hit.
constexpr int MostAdvances = 32;

/// The stretch of the ray that crosses the box, if any does within `maxDistance`. It is a little too long.
std::optional<std::pair<float, float>> Crossing(Bounds box, const Ray& ray, float maxDistance) {
    if (ray.direction == Vector3(0) || !IsFinite(ray.origin + ray.direction)) return std::nullopt;
    // Gives flat boxes some thickness and makes up for rounding at the faces.
    box.size += 0.01f;
    const auto entry = box.Raycast(ray);
    // Written as a negation so that a NaN fails as well.
    if (!entry || !(*entry <= maxDistance)) return std::nullopt;
    // No path inside a box is longer than its diagonal, so entry plus diagonal lies at or beyond
    // the exit. A box of 3 by 4 by 0 that is entered at 10 gives about 10 to 15, cut off at
    // maxDistance.
    return std::pair(*entry, std::min(*entry + Length(box.size), maxDistance));
}

/// Moves by the gap again and again, which can never pass through.
std::optional<RaycastHit> Advance(PlacedConvex moving, Vector3 direction, float from, float to,
                                  const PlacedConvex& target) {
    const Vector3 start = moving.pose.position;
    float travelled = from;
    for (int step = 0; step < MostAdvances && travelled <= to; ++step) {
        moving.pose.position = start + direction * travelled;
        const Proximity gap = FindProximity(moving, target);
        const float approach = -Dot(gap.normal, direction);
        // An overlap at the very start is passed over. Further on, a slight one is just rounding
        // and counts as a hit below.
        if (travelled == 0 && gap.distance < -CloseEnough) break;
        // Moving sideways or away from a convex target, the shape can't meet it any more.
        if (approach < 1e-5f && gap.distance >= -CloseEnough) break;
        if (gap.distance < CloseEnough)
            return RaycastHit{.point = gap.onSecond, .normal = gap.normal, .distance = travelled};
        // Both numbers are positive here, as the checks above have dealt with the rest. The gap
        // closes at the rate of approach: a gap of 1 at an approach of 0.5 allows a step of 2.
        travelled += gap.distance / approach;
    }
    return std::nullopt;
}

/// In the shape's own space.
std::optional<RaycastHit> CastAtPlanes(const Convex& shape, const Ray& ray, float maxDistance) {
    // The solid is what lies behind all its planes, so the ray enters at the last plane it meets
    // from the front and leaves at the first it meets from behind. From (-2, 0, 0) along x, a unit
    // cube at the origin is entered at 1.5 and left at 2.5.
    RaycastHit hit{.distance = -1};
    for (size_t face = 0; face < shape.normals.size(); ++face) {
        const Vector3 normal = shape.normals[face];
        const float height = Dot(normal, ray.origin - shape.points[shape.hull->faces[face][0]]) - shape.radius;
        const float approach = -Dot(normal, ray.direction);
        // In front of a face and not getting nearer, the ray can't reach the solid.
        if (approach <= 0 && height > 0) return std::nullopt;
        // The height is zero or negative here, so the quotient is the distance to the exit.
        if (approach < 0) maxDistance = std::min(maxDistance, height / approach);
        if (approach > 0 && height / approach > hit.distance) hit = {.normal = normal, .distance = height / approach};
    }
    // From inside, every entry lies behind the origin and the distance stays negative, so there is
    // no hit.
    return hit.distance >= 0 && hit.distance <= maxDistance ? std::optional(hit) : std::nullopt;
}

/// In the shape's own space.
std::optional<RaycastHit> CastAtTriangles(const CollisionShape& shape, const Ray& ray, float from, float to) {
    std::optional<RaycastHit> nearest;
    const Vector3 scale = shape.scale;
    // The tree holds unscaled points, so the line is divided by the scale to search it. The
    // corners are scaled up again for the test, which keeps distances and normals right under
    // uneven scale.
    shape.triangles->ForEachAlong(
        ray.PointAt(from) / scale, ray.PointAt(to) / scale, [&](int index, Vector3 a, Vector3 b, Vector3 c) {
            const Vector3 ab = (b - a) * scale, ac = (c - a) * scale, toOrigin = ray.origin - a * scale;
            const Vector3 area = Cross(ab, ac);
            // A scale that mirrors the mesh reverses the winding of its triangles; the sign turns
            // the front back to the front.
            const float facing = Sign(scale.x * scale.y * scale.z), approach = -Dot(area, ray.direction);
            // Drops back faces, triangles seen edge-on and those without area, which also keeps
            // the divisions below from dividing by zero.
            if (approach * facing <= 1e-18f) return;
            const Vector3 across = Cross(toOrigin, ray.direction);
            const float u = Dot(ac, across) / approach, v = -Dot(ab, across) / approach,
                        distance = Dot(toOrigin, area) / approach;
            // The slack closes the cracks between neighbours.
            if (std::min({u, v, 1 - u - v}) < -1e-4f || distance < 0 || distance > (nearest ? nearest->distance : to))
                return;
            nearest = {.normal = glm::normalize(area) * facing,
                       .distance = distance,
                       .triangle = index,
                       .barycentric = {1 - u - v, u, v}};
        });
    return nearest;
}

}

std::optional<RaycastHit> CastRay(const ColliderState& target, const Ray& ray, float maxDistance) {
    const auto stretch = Crossing(target.bounds, ray, maxDistance);
    if (!stretch || target.shape.IsEmpty()) return std::nullopt;
    // A pose has no scale, so distances found in local space hold in the world.
    const Pose toLocal = target.pose.Inverted();
    const Ray local{toLocal * ray.origin, toLocal.rotation * ray.direction};
    const Convex& convex = target.shape.convex;
    static const Convex point = Convex::Capsule({}, {}, 0);

    // Four planes are the fewest that can enclose a volume. Shapes with fewer are met by a point
    // of no radius that advances like any moving shape.
    auto hit = target.shape.triangles      ? CastAtTriangles(target.shape, local, stretch->first, stretch->second)
               : convex.normals.size() > 3 ? CastAtPlanes(convex, local, stretch->second)
                                           : Advance({point, {local.origin, {}}}, local.direction, stretch->first,
                                                     stretch->second, {convex, {}});
    if (!hit) return std::nullopt;
    hit->collider = &target.collider;
    // Taken from the world ray, which replaces whatever point the chosen method left in the hit.
    hit->point = ray.PointAt(hit->distance);
    hit->normal = target.pose.rotation * hit->normal;
    return hit;
}

std::optional<RaycastHit> CastConvex(const PlacedConvex& moving, Vector3 direction, float maxDistance,
                                     const ColliderState& target) {
    const Bounds start = moving.WorldBounds();
    // Growing the target box by the mover's size lets the mover's centre stand for all of it.
    // Boxes 1 and 2 wide with centres 5 apart meet after 3.5, just where a ray meets a box 3 wide.
    const auto crossing = [&](const Bounds& box, float reach) {
        return Crossing({box.center, box.size + start.size}, {start.center, direction}, reach);
    };
    const auto stretch = crossing(target.bounds, maxDistance);
    if (!stretch) return std::nullopt;
    // Covers the mover along the whole stretch, so that pieces of the target outside it need not
    // be visited.
    Bounds swept{start.center + direction * stretch->first, start.size};
    swept.Encapsulate(Bounds{start.center + direction * stretch->second, start.size});

    std::optional<RaycastHit> nearest;
    target.shape.ForEachPiece(target.pose, swept, [&](const PlacedConvex& piece) {
        // Each piece has its own, shorter stretch, which ends at the nearest hit so far; a later
        // hit is therefore never further away.
        const auto near = crossing(piece.WorldBounds(), nearest ? nearest->distance : maxDistance);
        if (const auto hit = near ? Advance(moving, direction, near->first, near->second, piece) : std::nullopt)
            nearest = hit;
    });
    if (nearest) nearest->collider = &target.collider;
    return nearest;
}

bool Overlaps(const PlacedConvex& probe, const CollisionShape& shape, const Pose& pose) {
    const Bounds region = probe.WorldBounds();
    // Comparing boxes is far cheaper than measuring shapes, so it comes first.
    if (!region.Intersects(pose.Around(shape.LocalBounds()))) return false;
    bool found = false;
    // Once one piece overlaps, the short circuit spares the others the measurement. Touching, at a
    // distance of exactly 0, counts as overlap.
    shape.ForEachPiece(pose, region,
                       [&](const PlacedConvex& piece) { found = found || FindProximity(probe, piece).distance <= 0; });
    return found;
}

}
