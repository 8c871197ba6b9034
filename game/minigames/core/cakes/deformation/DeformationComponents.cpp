/*
 * Applies the warp of a `DeformationRoot` to the things below it: meshes, attached objects, side
 * patterns and colliders. The root calls `UpdateDeformation` on the first three and then bakes the
 * colliders, which pick up the meshes just made. Meshes and attached objects keep their original
 * state, and every update starts from that state, so repeated updates do not add up.
 */
#include "game/minigames/core/cakes/deformation/DeformationComponents.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/cakes/deformation/DeformationRoot.h"

namespace Corvane::Project {
namespace {

/// Zero for a triangle without area.
Vector3 FaceNormal(const MeshData& mesh, std::span<const uint32_t> corners) {
    const Vector3 a = mesh.positions[corners[0]];
    const Vector3 cross = Cross(mesh.positions[corners[1]] - a, mesh.positions[corners[2]] - a);
    // The length of the cross product is twice the triangle's area: legs of 0.001 by 0.001 give
    // 1e-6, far above the limit. Below it the division would blow up.
    return Length(cross) > 1e-12f ? cross / Length(cross) : Vector3();
}

void TurnNormalsWithFaces(const MeshData& source, MeshData& warped) {
    if (source.normals.empty()) return;
    // The loop below adds to these normals, so whatever the last warp left must be cleared first.
    std::ranges::fill(warped.normals, Vector3());
    for (size_t first = 0; first + 2 < source.indices.size(); first += 3) {
        const auto corners = std::span(source.indices).subspan(first, 3);
        // Each corner's original normal is turned by as much as its face has turned. A vertex
        // shared by several faces collects one contribution from each, and normalizing the sum at
        // the end averages them.
        const Quaternion turn = FromToRotation(FaceNormal(source, corners), FaceNormal(warped, corners));
        for (const uint32_t corner : corners) warped.normals[corner] += turn * source.normals[corner];
    }
    for (Vector3& normal : warped.normals) normal = Normalized(normal);
}

}

void DeformationRenderer::Reflect(TypeBuilder<DeformationRenderer>& type) {
    type.Base<Component>()
        .Field("meshFilter", &DeformationRenderer::meshFilter)
        .Field("sourceMesh", &DeformationRenderer::sourceMesh);
}

void DeformationRenderer::UpdateDeformation(const DeformationRoot& root) {
    if (!meshFilter) meshFilter = GetComponent<MeshRenderer>();
    // The original must be taken before the renderer is given the copy further down. Otherwise the
    // next update would warp a mesh that is already warped.
    if (!sourceMesh) sourceMesh = meshFilter->mesh;
    if (!meshInstance) meshInstance = sourceMesh->Copy();

    // Vertices go into the root's space, are warped there and come back, so meshes placed
    // differently below one root still follow one common shape.
    const Matrix4 toRoot = root.Owner()->WorldToLocal() * Owner()->LocalToWorld();
    const Matrix4 fromRoot = Owner()->WorldToLocal() * root.Owner()->LocalToWorld();
    const MeshData& source = sourceMesh->Data();
    std::vector<Vector3> positions(source.positions.size());
    for (size_t i = 0; i < source.positions.size(); ++i) {
        const Vector3 normal = source.normals.empty() ? Vector3() : source.normals[i];
        positions[i] = TransformPoint(fromRoot, root.Warp(TransformPoint(toRoot, source.positions[i]), normal));
    }
    // This comes before the early return, so the renderer gets its own copy even when the warp
    // moves no vertex.
    meshFilter->mesh = meshInstance;
    // A cake is warped again as each layer joins it; a layer whose shape stays is not edited, so that it is not
    // uploaded again and keeps its coarser copies.
    if (positions == meshInstance->Data().positions) return;
    MeshData& warped = meshInstance->Edit();
    warped.positions = std::move(positions);
    // The new positions must already be in place, because the turned faces are read from them.
    TurnNormalsWithFaces(source, warped);
}

void DeformationTransform::Reflect(TypeBuilder<DeformationTransform>& type) {
    type.Base<Component>()
        .Field("startPosition", &DeformationTransform::startPosition)
        .Field("startRotation", &DeformationTransform::startRotation)
        .Field("startLocalNormal", &DeformationTransform::startLocalNormal)
        .Field("cachedPositions", &DeformationTransform::cachedPositions);
}

void DeformationTransform::UpdateDeformation(const DeformationRoot& root) {
    const SceneObject& space = *root.Owner();
    // The pose is recorded on the first update only. Later the object has already been moved, and
    // reading it again would warp it twice.
    if (!std::exchange(cachedPositions, true)) {
        startLocalNormal = space.InverseTransformDirection(Owner()->Up());
        startPosition = space.InverseTransformPoint(Owner()->Position());
        startRotation = Inverse(space.Rotation()) * Owner()->Rotation();
    }
    const Vector3 position = root.Warp(startPosition);
    // The new normal is found by warping a second point, one normal's length away, and taking the
    // direction between the two results.
    const Vector3 normal = Normalized(root.Warp(startPosition + startLocalNormal) - position);
    // Read from right to left: the recorded rotation, then the tilt, then the root's own rotation.
    // If the normal has not changed, the object keeps its recorded rotation relative to the root.
    Owner()->SetPose(space.TransformPoint(position),
                     space.Rotation() * FromToRotation(startLocalNormal, normal) * startRotation);
}

void DeformationRepeatingPatternScaler::Reflect(TypeBuilder<DeformationRepeatingPatternScaler>& type) {
    type.Base<Component>()
        .Field("renderer", &DeformationRepeatingPatternScaler::renderer)
        .Field("originalPatternHeight", &DeformationRepeatingPatternScaler::originalPatternHeight)
        .Field("referenceTextureScaleX", &DeformationRepeatingPatternScaler::referenceTextureScaleX);
}

void DeformationRepeatingPatternScaler::UpdateDeformation(const DeformationRoot& root) {
    if (!renderer) renderer = GetComponent<Renderer>();
    // The pattern shrinks with the layer. At full height and a width of 0.4 the defaults give 4 *
    // 0.4 / 0.0675, about 23.7; at half height the pattern is 0.03375 high and the scale doubles
    // to about 47.4.
    const float patternHeight = originalPatternHeight * root.height / root.OriginalHeight();
    renderer->OwnMaterial()->SetTextureScale({referenceTextureScaleX * root.Width() / patternHeight, 1});
}

void DeformationCollider::Reflect(TypeBuilder<DeformationCollider>& type) {
    type.Base<Component>()
        .Field("meshCollider", &DeformationCollider::meshCollider)
        .Field("deformationMeshFilter", &DeformationCollider::deformationMeshFilter);
}

void DeformationCollider::BakeCollision() {
    // This reads the mesh the renderer has now, so the renderers must be updated first. Listeners
    // are told only after the collider has it.
    GetCollider()->mesh = (deformationMeshFilter ? deformationMeshFilter : GetComponent<MeshRenderer>())->mesh;
    OnCollisionBaked.Dispatch();
}

std::optional<RaycastHit> DeformationCollider::Raycast(const Ray& ray, float maxDistance) const {
    return GetCollider()->Raycast(ray, maxDistance);
}

}
