/*
 * Splits a triangle mesh into convex hulls and hangs one convex collider per hull under the
 * component's object. The work ends in the array form of GenerateConvexMeshes; the form that takes
 * a mesh only unpacks the source and wraps each hull in a new mesh. DynamicHullmarkColliders has
 * two routes: GenerateColliders does everything in one call, while PreComputeColliders leaves its
 * hulls in precomputedColliders for ApplyPrecomputedColliders to turn into children later. Both
 * routes clear the previous children first and fall back to one collider over the source mesh when
 * there are no hulls.
 */
#include "game/minigames/core/physics/HullmarkColliders.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/tasks/Jobs.h"
#include "engine/geometry/ConvexDecomposition.h"

namespace Corvane::Project {
namespace {

// The parameters are taken by value because a coroutine keeps its own copies of them; references
// could dangle once the caller returns at the first wait.
Task<> PrecomputeOnWorker(Ref<DynamicHullmarkColliders> self, HullmarkMeshRepresentation source,
                          HullmarkParameters parameters) {
    // The worker's function owns the arrays and a copy of the settings, so it touches neither the
    // component nor its mesh.
    auto hulls = co_await RunOnWorker(
        [source = std::move(source), parameters] { return Hullmark::GenerateConvexMeshes(source, parameters); });
    // Tested after the wait, since the component may have gone in the meantime; the hulls are then
    // dropped.
    if (self) self->SetPrecomputed(std::move(hulls));
}

}

void HullmarkParameters::Reflect(TypeBuilder<HullmarkParameters>& type) {
    using Self = HullmarkParameters;
    type.Field("m_concavity", &Self::m_concavity).Field("m_alpha", &Self::m_alpha).Field("m_beta", &Self::m_beta);
    type.Field("m_minVolumePerCH", &Self::m_minVolumePerCH).Field("m_resolution", &Self::m_resolution);
    type.Field("m_maxNumVerticesPerCH", &Self::m_maxNumVerticesPerCH);
    type.Field("m_planeDownsampling", &Self::m_planeDownsampling);
    type.Field("m_convexhullDownsampling", &Self::m_convexhullDownsampling).Field("m_pca", &Self::m_pca);
    type.Field("m_mode", &Self::m_mode).Field("m_convexhullApproximation", &Self::m_convexhullApproximation);
    type.Field("m_oclAcceleration", &Self::m_oclAcceleration).Field("m_maxConvexHulls", &Self::m_maxConvexHulls);
    type.Field("m_projectHullVertices", &Self::m_projectHullVertices);
}

std::vector<Ref<Mesh>> Hullmark::GenerateConvexMeshes(const Ref<Mesh>& mesh, HullmarkParameters parameters) {
    if (!mesh) return {};
    HullmarkMeshRepresentation source{mesh->Data().positions, {}};
    // Copied element by element because the two index arrays may differ in type: the
    // representation holds int.
    source.triangles.assign(mesh->Data().indices.begin(), mesh->Data().indices.end());
    std::vector<Ref<Mesh>> meshes;
    for (HullmarkMeshRepresentation& hull : GenerateConvexMeshes(source, parameters)) {
        MeshData data;
        data.positions = std::move(hull.vertices);
        data.indices.assign(hull.triangles.begin(), hull.triangles.end());
        meshes.push_back(MakeAsset<Mesh>(std::move(data)));
    }
    return meshes;
}

std::vector<HullmarkMeshRepresentation> Hullmark::GenerateConvexMeshes(const HullmarkMeshRepresentation& mesh,
                                                                       HullmarkParameters parameters) {
    // Without vertices or one whole triangle there is nothing to split, and the empty result is
    // not logged as a failure.
    if (mesh.vertices.empty() || mesh.triangles.size() < 3) return {};
    try {
        std::vector<uint32_t> indices;
        // Rounds down to whole triangles: 8 indices give 8 / 3 * 3 = 6, and the loop below
        // likewise stops after index 5, leaving the last two out.
        indices.reserve(mesh.triangles.size() / 3 * 3);
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            for (size_t k = 0; k < 3; ++k) {
                const int index = mesh.triangles[i + k];
                // Checked while still signed, because -1 cast to uint32_t would become 4294967295.
                // One bad index gives up the whole mesh rather than just its triangle.
                if (index < 0 || index >= int(mesh.vertices.size()))
                    throw InvalidOperationError("A triangle index is out of range");
                indices.push_back(uint32_t(index));
            }
        }
        // The hull count is held between 1 and MaxHulls, so the default of 1024 ends up as 6 and
        // an authored 0 as 1.
        const ConvexDecompositionSettings settings{
            .concavity = parameters.m_concavity,
            .alpha = parameters.m_alpha,
            .beta = parameters.m_beta,
            .maxHulls = std::clamp<uint32_t>(parameters.m_maxConvexHulls, 1, MaxHulls),
            .maxVerticesPerHull = parameters.m_maxNumVerticesPerCH,
        };
        std::vector<HullmarkMeshRepresentation> result;
        for (ConvexHull& hull : DecomposeConvex(mesh.vertices, indices, settings)) {
            // This reference holds only until the next emplace_back, which may move the elements,
            // so it must not be kept beyond this pass.
            HullmarkMeshRepresentation& shape = result.emplace_back();
            shape.vertices = std::move(hull.vertices);
            shape.triangles.assign(hull.indices.begin(), hull.indices.end());
        }
        return result;
    } catch (const std::exception&) {
        // A failure looks to callers just like a mesh without hulls, which is what lets the
        // colliders fall back to the source mesh.
        Log::Error("Failed to compute floats for HULLMARK collider!");
        return {};
    }
}

void HullmarkComponent::Reflect(TypeBuilder<HullmarkComponent>& type) {
    using Self = HullmarkComponent;
    type.Base<Component>().Field("mesh", &Self::mesh).Field("physicMaterial", &Self::physicMaterial);
    type.Field("parameters", &Self::parameters);
}

// Without a mesh both arrays stay empty, and the decomposition then returns no hulls.
HullmarkMeshRepresentation HullmarkComponent::CopySource() const {
    HullmarkMeshRepresentation source;
    if (mesh) {
        source.vertices = mesh->Data().positions;
        source.triangles.assign(mesh->Data().indices.begin(), mesh->Data().indices.end());
    }
    return source;
}

std::vector<Ref<Mesh>> HullmarkComponent::BakeMesh() const {
    return hullmark.GenerateConvexMeshes(mesh, parameters);
}

std::vector<HullmarkMeshRepresentation> HullmarkComponent::BakeMeshData(std::vector<Vector3> vertices,
                                                                        std::vector<int> triangles) const {
    return hullmark.GenerateConvexMeshes({std::move(vertices), std::move(triangles)}, parameters);
}

void DynamicHullmarkColliders::Reflect(TypeBuilder<DynamicHullmarkColliders>& type) {
    type.Base<HullmarkComponent>().Field("initializeOnStart", &DynamicHullmarkColliders::initializeOnStart);
}

// Replaces the hulls of any earlier run, even when this one finds none. No collider changes until
// ApplyPrecomputedColliders is called.
void DynamicHullmarkColliders::PrecomputeMeshData(std::vector<Vector3> vertices, std::vector<int> triangles) {
    precomputedColliders = BakeMeshData(std::move(vertices), std::move(triangles));
}

void HullmarkColliderMeshData::Reflect(TypeBuilder<HullmarkColliderMeshData>& type) {
    type.Base<Asset>().Record().Field("bakedMeshes", &HullmarkColliderMeshData::bakedMeshes);
}

void BakedHullmarkColliderInstance::Reflect(TypeBuilder<BakedHullmarkColliderInstance>& type) {
    using Self = BakedHullmarkColliderInstance;
    type.Base<Component>().Field("colliderOwner", &Self::colliderOwner).Field("meshCollider", &Self::meshCollider);
}

void BakedHullmarkCollider::Reflect(TypeBuilder<BakedHullmarkCollider>& type) {
    using Self = BakedHullmarkCollider;
    type.Base<HullmarkComponent>()
        .Field("bakedMeshes", &Self::bakedMeshes)
        .Field("meshColliders", &Self::meshColliders);
}

void DynamicHullmarkColliders::OnStart() {
    if (initializeOnStart) GenerateColliders();
}

void DynamicHullmarkColliders::ClearExistingMeshes() {
    for (const Ref<MeshCollider>& collider : meshColliders) {
        // A collider may have been destroyed from elsewhere since it was listed.
        if (!collider) continue;
        // The fallback collider shares the source mesh, which is not ours to destroy.
        if (collider->mesh && collider->mesh != mesh) Destroy(collider->mesh);
        // Comes after the mesh has been dealt with, as that is reached through the collider. The
        // whole child goes, since AddCollider makes one object per collider.
        Destroy(collider->Owner());
    }
    meshColliders.clear();
}

// The child sits at its parent's origin, unturned and unscaled, because the hull's vertices are in
// the source mesh's own space. It takes the parent's layer so that layer rules treat it alike. The
// whole-mesh fallback comes through here too and is also marked convex.
void DynamicHullmarkColliders::AddCollider(Ref<Mesh> shape) {
    const Ref<SceneObject> child = SceneObject::Create("Convex Collider", Owner());
    child->SetLayer(Owner()->Layer());
    child->SetLocalPosition({});
    child->SetLocalRotation(Quaternion(1, 0, 0, 0));
    child->SetLocalScale(Vector3(1));
    const Ref<MeshCollider> collider = child->AddComponent<MeshCollider>([&](MeshCollider& made) {
        made.mesh = shape;
        made.convex = true;
        made.material = physicMaterial;
    });
    meshColliders.push_back(collider);
}

// The old children go before the new hulls are known, so without a mesh this ends with no
// colliders at all.
void DynamicHullmarkColliders::GenerateColliders() {
    ClearExistingMeshes();
    std::vector<Ref<Mesh>> hulls = BakeMesh();
    if (hulls.empty()) {
        if (mesh) AddCollider(mesh);
        return;
    }
    for (Ref<Mesh>& hull : hulls) AddCollider(std::move(hull));
}

// The arrays are copied before the branch, so later changes to the mesh don't reach a
// decomposition that is under way. Without async the hulls are already stored when the finished
// task is returned; otherwise the caller must wait for it before applying them.
Task<> DynamicHullmarkColliders::PreComputeColliders(bool async) {
    HullmarkMeshRepresentation source = CopySource();
    if (!async) {
        PrecomputeMeshData(std::move(source.vertices), std::move(source.triangles));
        return Task<>::FromResult();
    }
    return PrecomputeOnWorker(this, std::move(source), parameters);
}

// Called before any hulls are stored, this makes the whole-mesh fallback; called while a later run
// is still going, it uses the hulls of the run before.
void DynamicHullmarkColliders::ApplyPrecomputedColliders() {
    ClearExistingMeshes();
    if (precomputedColliders.empty()) {
        if (mesh) AddCollider(mesh);
        return;
    }
    for (const HullmarkMeshRepresentation& hull : precomputedColliders) {
        MeshData data;
        // Copied, not moved, so that the same hulls can be applied again.
        data.positions = hull.vertices;
        data.indices.assign(hull.triangles.begin(), hull.triangles.end());
        AddCollider(MakeAsset<Mesh>(std::move(data)));
    }
}

}
