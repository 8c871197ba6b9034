/*
 * Describes each kind of collider to the physics world as a `ShapeRecipe`, and answers rays and
 * bounds queries about it. A collider owns one `ColliderState` for its whole life, but that state
 * is in the `PhysicsWorld` only between `OnEnable` and `OnDisable`. World queries sync the state
 * first, so changed fields need no extra call. Box and mesh colliders fill in what was left empty
 * from the `MeshRenderer` beside them, once, at creation.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Reflection.h"
#include "engine/physics/private/Casts.h"
#include "engine/physics/private/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane::Engine {
namespace {

Ref<Mesh> DrawnMesh(const Component& beside) {
    const auto renderer = beside.GetComponent<MeshRenderer>();
    return renderer ? renderer->mesh : nullptr;
}

}

Ref<Rigidbody> RaycastHit::Body() const {
    return collider ? collider->AttachedBody() : nullptr;
}

Vector2 RaycastHit::TextureCoordinate(int set) const {
    const auto met = collider.As<MeshCollider>();
    // The mesh may have been swapped or edited since the hit, so the triangle is checked against
    // its present data.
    if (!met || !met->mesh || triangle < 0 || triangle >= met->mesh->Data().TriangleCount()) return {};
    const MeshData& data = met->mesh->Data();
    const std::vector<Vector2>& uvs = set == 1 && !data.uvs2.empty() ? data.uvs2 : data.uvs;
    Vector2 uv;
    for (int corner = 0; corner < 3 && !uvs.empty(); ++corner) {
        // Triangle 2 reads indices 6, 7 and 8. UVs (0,0), (1,0) and (0,1) with weights 0.5, 0.25,
        // 0.25 blend to (0.25, 0.25).
        uv += uvs.at(data.indices[triangle * 3 + corner]) * barycentric[corner];
    }
    return uv;
}

void PhysicsMaterial::Reflect(TypeBuilder<PhysicsMaterial>& type) {
    type.Base<Asset>().Field("friction", &PhysicsMaterial::friction).Field("bounciness", &PhysicsMaterial::bounciness);
}

void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Base<Component>().Field("isTrigger", &Collider::isTrigger).Field("material", &Collider::material);
}

Collider::Collider() : state(std::make_unique<ColliderState>(*this)) {}

// Defined here, where `ColliderState` is complete; the header only declares it, and `unique_ptr`
// needs the full type to delete it.
Collider::~Collider() = default;

Ref<Rigidbody> Collider::AttachedBody() const {
    // An inactive body still counts, so the collider is not handed to a body further up.
    return GetComponentInParent<Rigidbody>(Inactive::Include);
}

Bounds Collider::WorldBounds() const {
    PhysicsWorld::Get().Sync(*state);
    return state->bounds;
}

Bounds Collider::LocalBounds() const {
    const ShapeRecipe recipe = Recipe();
    const auto* mesh = static_cast<const Mesh*>(recipe.mesh.Get());
    // A size may be negative: (-2, 1, 1) gives bounds of (2, 1, 1).
    return mesh ? mesh->LocalBounds() : Bounds{recipe.center, glm::abs(recipe.size)};
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    if (!IsActiveAndEnabled()) return std::nullopt;
    PhysicsWorld::Get().Sync(*state);
    // With a unit direction, `maxDistance` is in world units however long the caller's direction
    // was.
    return CastRay(*state, {ray.origin, Normalized(ray.direction)}, maxDistance);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*state);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*state);
}

void Collider::OnParentChanged() {
    // A new parent can change which body `AttachedBody` finds.
    PhysicsWorld::Get().HierarchyChanged();
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().Field("size", &BoxCollider::size).Shorthand().Field("center", &BoxCollider::center);
}

void BoxCollider::OnCreate() {
    // Only an exact zero asks for fitting; any other size is kept, along with its center.
    if (size != Vector3(0)) return;
    const Ref<Mesh> mesh = DrawnMesh(*this);
    size = mesh ? mesh->LocalBounds().size : Vector3(1);
    // A mesh need not be centred on its origin, so fitting replaces the center too. Without a mesh
    // the center stays as set.
    if (mesh) center = mesh->LocalBounds().center;
}

ShapeRecipe BoxCollider::Recipe() const {
    return {.kind = ShapeKind::Box, .center = center, .size = size};
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::radius).Shorthand().Field("center", &SphereCollider::center);
}

ShapeRecipe SphereCollider::Recipe() const {
    return {.kind = ShapeKind::Sphere, .center = center, .size = Vector3(radius * 2)};
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>().Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
    type.Field("direction", &CapsuleCollider::direction).Field("center", &CapsuleCollider::center);
}

ShapeRecipe CapsuleCollider::Recipe() const {
    ShapeRecipe recipe{
        .kind = ShapeKind::Capsule, .center = center, .size = Vector3(radius * 2), .axis = Clamp(direction, 0, 2)};
    // The size starts as the diameter on all three axes, then the long one is replaced: radius
    // 0.5, height 2 and direction 1 give (1, 2, 1). The clamp above keeps this index valid, so
    // direction 5 acts as 2.
    recipe.size[recipe.axis] = height;
    return recipe;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type) {
    type.Base<Collider>().Field("mesh", &MeshCollider::mesh).Shorthand().Field("convex", &MeshCollider::convex);
}

void MeshCollider::OnCreate() {
    if (!mesh) mesh = DrawnMesh(*this);
}

ShapeRecipe MeshCollider::Recipe() const {
    // Returns before `*mesh` below would dereference an empty reference.
    if (!mesh) return {};
    return {.kind = convex ? ShapeKind::Hull : ShapeKind::Triangles,
            .mesh = WeakToken(*mesh),
            .meshVersion = mesh->Version()};
}

}
