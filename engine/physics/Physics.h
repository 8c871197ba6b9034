#pragma once

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Contacts.h"

namespace Corvane::Engine {

struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    /// The fastest that overlapping bodies are pushed apart.
    float maxDepenetrationVelocity = 10;
    /// The kinetic energy for each unit of mass below which a body that stays in place may fall asleep.
    float sleepThreshold = 0.005f;
    /// Colliders this close are watched, and once touching still count as touching.
    float contactOffset = 0.01f;
    /// More make long chains of joints and tall piles stiffer.
    int solverIterations = 6;
};

/// What a query looks at.
struct QueryFilter {
    LayerMask layers = ~LayerMask::Of(Layers::IgnoreRaycast);
    bool includeTriggers = true;
};

/// The physics world. Queries see every collider as it is at this moment, whether or not a step has run since it
/// changed. A cast passes over what it starts inside of, and a ray over the back of a triangle.
namespace Physics {

PhysicsSettings& Settings();

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity, QueryFilter filter = {});
/// One hit for each collider, the nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, QueryFilter filter = {});
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = Infinity,
                                     QueryFilter filter = {});
std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Infinity,
                                      QueryFilter filter = {});

std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, QueryFilter filter = {});
/// The signs of `halfExtents` don't matter.
std::vector<Ref<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation = {},
                                      QueryFilter filter = {});

/// Lets two colliders pass through each other, unreported, for as long as both exist. Empty references are ignored.
void IgnoreCollision(const Ref<Collider>& a, const Ref<Collider>& b, bool ignore = true);

}
}
