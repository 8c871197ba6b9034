/*
 * Answers each world query by brute force: the world is synced, its colliders are walked and
 * filtered, and those left are tested one at a time with the functions of Casts.h. A cast gathers
 * at most one hit for each collider and sorts them by distance, and the single-hit forms take the
 * front of that list. An overlap query builds a convex probe and keeps the colliders that it
 * meets. Settings and ignored pairs bypass this path and live in the world's and the colliders'
 * own state.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/private/Casts.h"
#include "engine/physics/private/World.h"

namespace Corvane::Engine {
namespace {

void ForEachCandidate(QueryFilter filter, FunctionRef<void(const ColliderState&)> visit) {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Has to come before the loop, which reads poses and bounds that may have changed since the
    // last step.
    world.SyncAll();
    for (const ColliderState* state : world.Colliders()) {
        const Collider& collider = state->collider;
        if (collider.isTrigger && !filter.includeTriggers) continue;
        if (state->IsTangible() && filter.layers.Contains(collider.Owner()->Layer())) visit(*state);
    }
}

std::vector<RaycastHit> AllHits(QueryFilter filter, FunctionRef<std::optional<RaycastHit>(const ColliderState&)> cast) {
    std::vector<RaycastHit> hits;
    ForEachCandidate(filter, [&](const ColliderState& target) {
        if (auto hit = cast(target)) hits.push_back(std::move(*hit));
    });
    // Stable, so hits at equal distances stay in the order in which the world lists its colliders.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::optional<RaycastHit> First(const std::vector<RaycastHit>& hits) {
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<Ref<Collider>> Overlapping(const Convex& shape, Pose pose, QueryFilter filter) {
    std::vector<Ref<Collider>> found;
    if (!IsFinite(pose.position) || !IsFinite(shape.bounds.size)) return found;
    ForEachCandidate(filter, [&](const ColliderState& target) {
        if (Overlaps({shape, pose}, target.shape, target.pose)) found.push_back(&target.collider);
    });
    return found;
}

}

PhysicsSettings& Physics::Settings() {
    return PhysicsWorld::Get().settings;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, QueryFilter filter) {
    return First(RaycastAll(ray, maxDistance, filter));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, QueryFilter filter) {
    // With a unit direction, distances along the ray are lengths in the world and can be compared
    // with maxDistance.
    const Ray unit{ray.origin, Normalized(ray.direction)};
    return AllHits(filter, [&](const ColliderState& target) { return CastRay(target, unit, maxDistance); });
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, QueryFilter filter) {
    return First(SphereCastAll(ray, radius, maxDistance, filter));
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, QueryFilter filter) {
    // A capsule whose ends coincide is a sphere. It sits at its own origin, and the pose supplies
    // the place.
    const Convex sphere = Convex::Capsule({}, {}, radius);
    return AllHits(filter, [&](const ColliderState& target) {
        return CastConvex({sphere, {ray.origin, {}}}, Normalized(ray.direction), maxDistance, target);
    });
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius, QueryFilter filter) {
    return Overlapping(Convex::Capsule({}, {}, radius), {center, {}}, filter);
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                               QueryFilter filter) {
    // The unit cube is scaled by the full size: half extents of (1, -2, 3) give a box of 2 by 4 by
    // 6.
    return Overlapping(Convex::Polyhedron(Hull::UnitCube(), {}, glm::abs(halfExtents) * 2.0f), {center, rotation},
                       filter);
}

void Physics::IgnoreCollision(const Ref<Collider>& a, const Ref<Collider>& b, bool ignore) {
    if (!a || !b) return;
    // Recorded on both sides, so the pair is found from either collider.
    ColliderState::Of(*a).SetIgnored(b, ignore);
    ColliderState::Of(*b).SetIgnored(a, ignore);
}

}
