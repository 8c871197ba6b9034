#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Corvane::Engine {

class Collider;
class Mesh;
class Rigidbody;
struct ColliderState;
struct ShapeRecipe;

/// What a ray or a sweep met.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point, normal;
    float distance = 0;
    /// For a ray that met a concave mesh; otherwise -1.
    int triangle = -1;
    Vector3 barycentric;

    /// The collider's body, if it has one.
    Ref<Rigidbody> Body() const;
    /// The mesh's UV there, from set 0 or 1 (which falls back to 0). Zero unless a concave mesh was met.
    Vector2 TextureCoordinate(int set = 0) const;
};

/// How a surface grips and bounces. Two that meet use their averages.
class PhysicsMaterial : public Asset {
public:
    static void Reflect(TypeBuilder<PhysicsMaterial>& type);

    float friction = 0.6f;
    /// The share of the approach speed that comes back, 0..1.
    float bounciness = 0;
};

/// A shape in the physics world, while it is enabled. It belongs to the nearest `Rigidbody` on its object or above;
/// with none it is static. Its fields and its object's pose and scale may be changed at any time.
class Collider : public Component {
public:
    static void Reflect(TypeBuilder<Collider>& type);
    Collider();
    ~Collider() override;

    Ref<Rigidbody> AttachedBody() const;
    /// Up to date, also while it is disabled.
    Bounds WorldBounds() const;
    /// In its object's own space.
    Bounds LocalBounds() const;
    /// Against this collider alone, if it is enabled.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity) const;

    /// A trigger stops nothing and has no mass; it reports what overlaps it.
    bool isTrigger = false;
    Ref<PhysicsMaterial> material;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    friend struct ColliderState;

    virtual ShapeRecipe Recipe() const = 0;

    std::unique_ptr<ColliderState> state;
};

class BoxCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<BoxCollider>& type);

    /// Left at zero, the box is fitted to its object's mesh when it is created, or becomes a unit cube.
    Vector3 size;
    Vector3 center;

private:
    void OnCreate() override;
    ShapeRecipe Recipe() const override;
};

/// Stays round, at the largest of its object's scales.
class SphereCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<SphereCollider>& type);

    float radius = 0.5f;
    Vector3 center;

private:
    ShapeRecipe Recipe() const override;
};

class CapsuleCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& type);

    float radius = 0.5f;
    /// From tip to tip.
    float height = 1;
    /// The axis it lies along: 0, 1 or 2.
    int direction = 1;
    Vector3 center;

private:
    ShapeRecipe Recipe() const override;
};

/// A mesh's triangles, or its simplified convex hull. Two concave ones pass through each other.
class MeshCollider final : public Collider {
public:
    static void Reflect(TypeBuilder<MeshCollider>& type);

    /// Left empty, it is its object's mesh when it is created.
    Ref<Mesh> mesh;
    bool convex = false;

private:
    void OnCreate() override;
    ShapeRecipe Recipe() const override;
};

}
