/*
 * Keeps a scene object's pose relative to its parent and derives a cached world pose from it.
 * World-space setters convert their value through the parent and end in the local setters, which
 * mark the cache of the object and its descendants stale when something changed. RefreshWorld
 * rebuilds the cache from the parent's world pose.
 */
#include "engine/scene/SceneObject.h"

namespace Corvane::Engine {

void SceneObject::SetLocalPosition(Vector3 value) {
    if (std::exchange(localPosition, value) != value) InvalidateWorld();
}

void SceneObject::SetLocalRotation(Quaternion value) {
    if (value == localRotation) return;
    localRotation = Normalized(value);
    InvalidateWorld();
}

void SceneObject::SetLocalScale(Vector3 value) {
    if (std::exchange(localScale, value) != value) InvalidateWorld();
}

void SceneObject::SetPosition(Vector3 value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void SceneObject::SetRotation(Quaternion value) {
    SetLocalRotation(parent ? Inverse(parent->Rotation()) * value : value);
}

void SceneObject::SetPose(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 SceneObject::WorldScale() const {
    if (!parent) return localScale;
    const Matrix4& matrix = LocalToWorld();
    // Projecting each column on the object's own axis keeps the sign that a column's length would
    // lose: an unrotated x scale of -2 stays -2.
    return {Dot(Vector3(matrix[0]), Right()), Dot(Vector3(matrix[1]), Up()), Dot(Vector3(matrix[2]), Forward())};
}

Matrix4 SceneObject::WorldToLocal() const {
    const Matrix4 unscale = ComposeMatrix({}, {}, DivideSafely(Vector3(1), localScale));
    const Quaternion unturn = Inverse(localRotation);
    // Undoes move, turn and scale in that order. With position (3, 0, 0), scale 2 and no turn, the
    // parent's point (5, 0, 0) becomes (2, 0, 0), then (1, 0, 0).
    const Matrix4 parentToLocal = unscale * ComposeMatrix(unturn * -localPosition, unturn, Vector3(1));
    return parent ? parentToLocal * parent->WorldToLocal() : parentToLocal;
}

const SceneObject::WorldPose& SceneObject::RefreshWorld() const {
    const Matrix4 local = ComposeMatrix(localPosition, localRotation, localScale);
    // Asking the parent brings stale ancestors up to date first, which the early return in
    // InvalidateWorld relies on.
    world.matrix = parent ? parent->LocalToWorld() * local : local;
    world.rotation = parent ? parent->Rotation() * localRotation : localRotation;
    ++world.version;
    world.stale = false;
    return world;
}

void SceneObject::InvalidateWorld() {
    // Refreshing an object refreshes its ancestors, so below a stale object everything is stale already.
    if (std::exchange(world.stale, true)) return;
    for (const auto& child : children) child->InvalidateWorld();
}

}
