#pragma once

#include "engine/scene/SceneObject.h"

namespace Corvane::Engine {
class Rigidbody;
}

namespace Corvane::Project {

/// Places an object so that a point of it, such as where it is held, lands at a given pose. Without that point it
/// places the object itself. Everything is in world space.
class RelativeTransform {
public:
    RelativeTransform() = default;
    RelativeTransform(Ref<SceneObject> rootTransform, Ref<SceneObject> relativeTransform)
        : hasRelativeTransform(bool(relativeTransform)), rootTransform(std::move(rootTransform)),
          relativeTransform(std::move(relativeTransform)) {}

    Vector3 GetPosition() const { return Point().Position(); }
    Quaternion GetRotation() const { return Point().Rotation(); }
    /// Where the root must be, as it is turned now, for the point to lie at `position`.
    Vector3 GetRelativePosition(Vector3 position) const;
    /// How the root must be turned for the point to have `rotation`.
    Quaternion GetRelativeRotation(Quaternion rotation) const;

    void SetRelativePositionAndRotation(Vector3 position, Quaternion rotation) const;
    /// Moves the body alone, so the offset is still that of the old rotation.
    void SetRelativeRigidbodyPositionAndRotation(const Ref<Rigidbody>& rigidbody, Vector3 position,
                                                 Quaternion rotation) const;
    /// Moves the body and, when there is a point, its object with it.
    void SetAllRelativePositionsAndRotations(const Ref<SceneObject>& transform, const Ref<Rigidbody>& rigidbody,
                                             Vector3 position, Quaternion rotation) const;

    bool operator==(const RelativeTransform&) const = default;

private:
    SceneObject& Point() const { return hasRelativeTransform ? *relativeTransform : *rootTransform; }

    bool hasRelativeTransform = false;
    Ref<SceneObject> rootTransform, relativeTransform;
};

}
