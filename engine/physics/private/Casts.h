#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/private/CollisionShape.h"

namespace Corvane::Engine {

// Queries against one collider, which must be in step with its object. Directions have length 1, or 0 to find nothing.

std::optional<RaycastHit> CastRay(const ColliderState& target, const Ray& ray, float maxDistance);
std::optional<RaycastHit> CastConvex(const PlacedConvex& moving, Vector3 direction, float maxDistance,
                                     const ColliderState& target);
bool Overlaps(const PlacedConvex& probe, const CollisionShape& shape, const Pose& pose);

}
