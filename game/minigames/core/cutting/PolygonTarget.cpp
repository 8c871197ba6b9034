/*
 * Turns an outline or a stored triangle list into the mesh, colliders and colour of one piece. An
 * outline goes through GenerateMeshInternal, which numbers the request, then Generate, which may
 * run on a worker, then ApplyGenerated, which drops the result if a newer request has raised the
 * number. Stored and copied meshes skip those steps, but every route ends in ApplyMesh, which
 * replaces and destroys the old mesh. OnCreate has to run first, since it finds the renderer that
 * ApplyMesh writes to.
 */
#include "game/minigames/core/cutting/PolygonTarget.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Reflection.h"
#include "engine/core/tasks/Jobs.h"
#include "engine/physics/Collider.h"
#include "game/minigames/core/cutting/PolyPathUtil.h"

namespace Corvane::Project {
namespace {

const ShaderProperty BaseColor("_BaseColor");

/// Runs while its piece exists; a piece that goes takes the task with it, as cancelled.
Task<> RunGeneration(Ref<PolygonTarget> self, int number, std::vector<Vector2> path, PropertyBlockMaterialPair pair,
                     bool generateColliders, bool async, float uniformThickness, bool debug,
                     HullmarkParameters parameters) {
    PolygonTarget::Generated generated;
    if (async) {
        // The lambda owns its path and parameters by value and calls a static function, so the
        // work reads nothing from the component while it is away from the main thread.
        generated = co_await RunOnWorker(
            [path = std::move(path), uniformThickness, debug, generateColliders, parameters]() mutable {
                return PolygonTarget::Generate(std::move(path), uniformThickness, debug, generateColliders, parameters);
            });
    } else {
        generated = PolygonTarget::Generate(std::move(path), uniformThickness, debug, generateColliders, parameters);
    }
    // The piece may have gone during the wait, so it is tested again before its members are
    // touched.
    if (self) self->ApplyGenerated(number, std::move(generated), pair, generateColliders);
}

}

PolygonTarget::Generated PolygonTarget::Generate(std::vector<Vector2> path, float uniformThickness, bool debug,
                                                 bool withHulls, const HullmarkParameters& parameters) {
    Generated generated;
    generated.shape = CutPolygonMeshGenerator().GenerateMeshInternal(path, uniformThickness, debug);
    // The hulls are computed from the finished solid rather than from the outline, so they follow
    // the same vertices that are drawn.
    if (withHulls)
        generated.hulls =
            Hullmark::GenerateConvexMeshes({generated.shape.vertices, generated.shape.triangles}, parameters);
    return generated;
}

void PolygonTarget::Reflect(TypeBuilder<PolygonTarget>& type) {
    using Self = PolygonTarget;
    type.Base<Component>().Field("meshRenderer", &Self::meshRenderer).Field("colliders", &Self::colliders);
    type.Field("simpleMeshCollider", &Self::simpleMeshCollider).Field("referenceId", &Self::referenceId);
}

void PolygonTarget::OnCreate() {
    drawingPlaneTransform = SceneObject::Create("DrawingPlane", Owner());
    drawingPlaneTransform->SetLocalPosition({});
    drawingPlaneTransform->SetLocalRotation(Quaternion(1, 0, 0, 0));
    drawingPlaneTransform->SetLocalScale(Vector3(1));
    // A renderer set through reflection wins, then one on the owner, and a new one is the last
    // resort. Colliders are looked up but not added, so a piece without them generates no hulls.
    if (!meshRenderer) meshRenderer = Owner()->GetComponent<MeshRenderer>();
    if (!meshRenderer) meshRenderer = Owner()->AddComponent<MeshRenderer>();
    if (!colliders) colliders = Owner()->GetComponent<DynamicHullmarkColliders>();
}

void PolygonTarget::OnDestroy() {
    if (currentMesh) Destroy(currentMesh);
}

Task<> PolygonTarget::GenerateMesh(std::vector<Vector2> path, int index, const PropertyBlockMaterialPair& pair,
                                   bool generateColliders, bool async, float uniformThickness, bool useReduction,
                                   bool debug) {
    materialIndex = index;
    thickness = uniformThickness;
    generationTask =
        GenerateMeshInternal(std::move(path), pair, generateColliders, async, uniformThickness, useReduction, debug);
    return generationTask;
}

Task<> PolygonTarget::GenerateMeshInternal(std::vector<Vector2> path, const PropertyBlockMaterialPair& pair,
                                           bool generateColliders, bool async, float uniformThickness, bool,
                                           bool debug) {
    // Copied before the path is moved on. From here CurrentPath and CalculateMass describe the new
    // outline, while the mesh stays the old one until the result is applied.
    currentPath = path;
    const HullmarkParameters parameters = colliders ? colliders->Parameters() : HullmarkParameters();
    // The number marks the latest request. If request 1 is still on a worker when request 2
    // starts, generation is 2, so the result numbered 1 is refused when it arrives.
    return RunGeneration(this, ++generation, std::move(path), pair, generateColliders && colliders, async,
                         uniformThickness, debug, parameters);
}

Task<> PolygonTarget::Regenerate() {
    return RegenerateWith(false);
}

Task<> PolygonTarget::RegenerateDebug() {
    return RegenerateWith(true);
}

Task<> PolygonTarget::RegenerateWith(bool debug) {
    const PropertyBlockMaterialPair pair{meshRenderer->SharedMaterial(), meshRenderer->properties};
    // Runs without async and bypasses GenerateMesh, so the stored material index and thickness are
    // reused unchanged.
    generationTask = GenerateMeshInternal(currentPath, pair, true, false, thickness, true, debug);
    return generationTask;
}

bool PolygonTarget::ApplyGenerated(int number, Generated generated, const PropertyBlockMaterialPair& pair,
                                   bool generateColliders) {
    // A newer outline has been handed over since; this one is no longer wanted.
    if (number != generation) return false;
    const FrameSection section("cut piece applied");
    MeshData data;
    data.positions = generated.shape.vertices;
    data.indices.assign(generated.shape.triangles.begin(), generated.shape.triangles.end());
    data.RecalculateNormals();
    const Ref<Mesh> mesh = MakeAsset<Mesh>(std::move(data));
    // The colliders receive the new mesh before ApplyMesh destroys the previous one.
    if (generateColliders && colliders) {
        colliders->SetMesh(mesh);
        colliders->SetPrecomputed(std::move(generated.hulls));
        colliders->ApplyPrecomputedColliders();
    }
    // The index is read now, not when the generation began, so a SetMaterialIndex call made in
    // between is kept.
    ApplyMesh(mesh, materialIndex, pair);
    polygonGeneratedShape = std::move(generated.shape);
    return true;
}

void PolygonTarget::ApplyMesh(Ref<Mesh> mesh, int index, const PropertyBlockMaterialPair& pair) {
    // Applying the mesh already in use must not destroy it, hence the comparison.
    if (currentMesh && currentMesh != mesh) Destroy(currentMesh);
    currentMesh = std::move(mesh);
    materialIndex = index;
    meshRenderer->mesh = currentMesh;
    // A null material leaves the renderer's own in place, whereas the property block is replaced
    // either way.
    if (pair.material) meshRenderer->SetSharedMaterial(pair.material);
    meshRenderer->properties = pair.block;
    // A clear colour in the block counts as not set. The piece colour then falls back to the
    // material's base colour, and to white without a material.
    const bool blockColored = pair.block.Has(BaseColor) && pair.block.GetColor(BaseColor) != Color::Clear;
    pieceColor = blockColored    ? pair.block.GetColor(BaseColor)
                 : pair.material ? pair.material->GetColor(BaseColor)
                                 : Color::White;
}

void PolygonTarget::CopyMeshFrom(const PolygonTarget& source) {
    // Sharing the mesh would leave one of the two drawing a destroyed mesh.
    if (currentMesh == source.currentMesh) currentMesh = nullptr;
    // A source without a mesh has nothing to copy, so this piece keeps whatever else it had.
    if (!source.currentMesh) return;
    const Ref<Mesh> mesh = MakeAsset<Mesh>(source.currentMesh->Data());
    ApplyMesh(mesh, source.materialIndex, {source.meshRenderer->SharedMaterial(), source.meshRenderer->properties});
    polygonGeneratedShape = source.polygonGeneratedShape;
    currentPath = source.currentPath;
    // Colliders that still refer to the source's mesh are moved to the copy, so they don't depend
    // on the source's lifetime. Those with another mesh are left alone.
    for (const Ref<MeshCollider>& collider : Owner()->GetComponents<MeshCollider>())
        if (collider->mesh == source.currentMesh) collider->mesh = mesh;
}

bool PolygonTarget::ApplySerializedPath(std::vector<Vector3> vertices, std::vector<int> triangles, int index,
                                        const PropertyBlockMaterialPair& pair, bool mirror) {
    // Stored meshes come from files and other players.
    if (vertices.empty() || triangles.empty() || triangles.size() % 3 != 0) return false;
    for (const Vector3 v : vertices)
        if (!IsFinite(v)) return false;
    // With 3 vertices the valid indices are 0 to 2. All checks come before the first change, so a
    // refused mesh leaves the piece as it was.
    for (const int t : triangles)
        if (t < 0 || t >= int(vertices.size())) return false;
    if (mirror) {
        for (Vector3& v : vertices) v.x = -v.x;
        // Negating x turns each triangle inside out; swapping its first and last index, (0, 1, 2)
        // to (2, 1, 0), turns it back. This must precede RecalculateNormals, which works from the
        // final triangles.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i], triangles[i + 2]);
    }
    MeshData data;
    data.positions = std::move(vertices);
    data.indices.assign(triangles.begin(), triangles.end());
    data.RecalculateNormals();
    const Ref<Mesh> mesh = MakeAsset<Mesh>(std::move(data));
    ApplyMesh(mesh, index, pair);
    polygonGeneratedShape.reset();
    currentPath.clear();
    if (!simpleMeshCollider)
        simpleMeshCollider = Owner()->AddComponent<MeshCollider>([&](MeshCollider& made) {
            made.mesh = mesh;
            made.convex = true;
        });
    // Repeated for a collider that existed before: it may still hold the mesh that ApplyMesh has
    // just destroyed, or be disabled.
    simpleMeshCollider->convex = true;
    simpleMeshCollider->mesh = mesh;
    simpleMeshCollider->SetEnabled(true);
    return true;
}

float PolygonTarget::CalculateMass() const {
    // The unsigned area makes the winding irrelevant, and thickness plays no part: an area of 0.5
    // gives 0.5 * 30 = 15.
    return float(PolyPathUtil::UnsignedArea(currentPath)) * MassPerArea;
}

Vector2 PolygonTarget::GetLocalPlanePosition(Vector3 world) const {
    // Dropping z projects the point onto the drawing plane, so GetWorldPlanePosition returns the
    // same point only if it lay in that plane.
    const Vector3 local = drawingPlaneTransform->InverseTransformPoint(world);
    return {local.x, local.y};
}

Vector3 PolygonTarget::GetWorldPlanePosition(Vector2 local) const {
    return drawingPlaneTransform->TransformPoint({local.x, local.y, 0});
}

}
