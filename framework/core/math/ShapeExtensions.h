#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Corvane::Engine {
class AnimationCurve;
class Collider;
struct Collision;
struct RaycastHit;
}

namespace Corvane::Framework {

enum class BoundsSides { Front = 1, Back = 2, Top = 4, Bottom = 8, Left = 16, Right = 32 };
constexpr bool IsFlags(BoundsSides) {
    return true;
}

/// Scaled evenly to fit a cube of that edge; it never grows.
Bounds FitToSize(const Bounds& bounds, float size);
/// The centre and the half size of one face. The front is towards +z.
Vector3 GetCenter(const Bounds& bounds, BoundsSides side);
Vector3 GetExtents(const Bounds& bounds, BoundsSides side);

/// The box around a collider, in its own space.
Bounds GetLocalBounds(const Collider& collider);
/// Zero without any contact.
Vector3 GetAverageContactPoint(const Collision& collision);
/// Negative infinity unless a triangle of a mesh was hit.
Vector2 GetTexCoordForChannel(const RaycastHit& hit, int channel);

/// Joins the keys with straight lines, and clamps beyond them.
void SetCurveLinear(AnimationCurve& curve);

}
