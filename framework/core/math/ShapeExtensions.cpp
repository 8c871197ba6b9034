/*
 * Answers questions about boxes, colliders and hits, and straightens animation curves. The two
 * face functions share `NormalOf`, whose unit vector selects the axis of a side.
 */
#include "framework/core/math/ShapeExtensions.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"
#include "engine/render/Mesh.h"

namespace Corvane::Framework {
namespace {

Vector3 NormalOf(BoundsSides side) {
    switch (side) {
    case BoundsSides::Front: return Axis::Forward;
    case BoundsSides::Back: return Axis::Back;
    case BoundsSides::Top: return Axis::Up;
    case BoundsSides::Bottom: return Axis::Down;
    case BoundsSides::Left: return Axis::Left;
    case BoundsSides::Right: return Axis::Right;
    }
    // Reached by combined flags too, such as front and top together, because a face is a single
    // side.
    throw ArgumentError("Out of range: side");
}

}

Bounds FitToSize(const Bounds& bounds, float size) {
    const float longest = std::max({bounds.size.x, bounds.size.y, bounds.size.z});
    // A box of 4, 2, 1 fitted to 2 is halved to 2, 1, 0.5.
    return {bounds.center, longest > size ? bounds.size * (size / longest) : bounds.size};
}

Vector3 GetCenter(const Bounds& bounds, BoundsSides side) {
    return bounds.center + bounds.Extents() * NormalOf(side);
}

Vector3 GetExtents(const Bounds& bounds, BoundsSides side) {
    // Zeroes the axis the face looks along and keeps the others. For a size of 2, 4, 6, the top
    // face gives 1, 0, 3.
    return bounds.Extents() * (1.0f - glm::abs(NormalOf(side)));
}

Bounds GetLocalBounds(const Collider& collider) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) return {box->center, box->size};
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        return {sphere->center, Vector3(2 * sphere->radius)};
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        Vector3 size(2 * capsule->radius);
        // The diameter fills all three axes first, then the height replaces the one the capsule
        // runs along. A radius of 0.5 and a height of 2 along axis 1 give 1, 2, 1. The clamp keeps
        // the index within the vector.
        size[Clamp(capsule->direction, 0, 2)] = capsule->height;
        return {capsule->center, size};
    }
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) return mesh->mesh->LocalBounds();
    Log::Error("Collider does not have valid type {}", ShortTypeName(typeid(collider)));
    return {};
}

Vector3 GetAverageContactPoint(const Collision& collision) {
    Vector3 mean;
    // Dividing inside the loop means that no contacts also means no division by zero.
    for (const ContactPoint& contact : collision.contacts) mean += contact.point / float(collision.contacts.size());
    return mean;
}

Vector2 GetTexCoordForChannel(const RaycastHit& hit, int channel) {
    return hit.triangle >= 0 ? hit.TextureCoordinate(channel) : Vector2(-Infinity);
}

void SetCurveLinear(AnimationCurve& curve) {
    std::vector<Keyframe> keys = curve.Keys();
    // Rebuilding each key from time and value drops its old tangents.
    for (Keyframe& key : keys) key = {key.time, key.value};
    for (size_t i = 1; i < keys.size(); ++i) {
        // Both ends of a segment share its slope, which makes it straight: from (0, 0) to (2, 6)
        // it is 3. Neighbouring keys need different times.
        const float slope = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
        keys[i - 1].outTangent = keys[i].inTangent = slope;
    }
    curve = AnimationCurve(keys);
}

}
