#pragma once

#include "engine/physics/private/CollisionShape.h"

namespace Corvane::Engine {

/// A place where two shapes touch or may soon.
struct ManifoldPoint {
    /// On the first shape's surface, in its space; and the same for the second.
    Vector3 onFirst, onSecond;
    /// Towards the first, in the second's space.
    Vector3 normal;
    /// What the last substep applied to the first, kept as the next one's starting guess.
    float normalImpulse = 0;
    Vector3 frictionImpulse;
};

/// The few points that stand for the contact between two shapes.
class Manifold {
public:
    /// Finds the points that are less than `reach` apart. Those near earlier ones inherit their impulses.
    void Update(const CollisionShape& first, const Pose& firstPose, const CollisionShape& second,
                const Pose& secondPose, float reach);
    /// One of the shapes has changed.
    void Invalidate() { foundWithin = -1; }

    std::vector<ManifoldPoint> points;

private:
    /// While the shapes lie as they did, the same points serve: that is quicker, and keeps piles still.
    Pose foundAt;
    float foundWithin = -1;
};

}
