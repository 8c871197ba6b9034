#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/tasks/Task.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace Corvane::Project {

/// The settings of a convex decomposition, as authored on a component.
struct HullmarkParameters {
    static void Reflect(TypeBuilder<HullmarkParameters>& type);

    double m_concavity = 0.001, m_alpha = 0.05, m_beta = 0.05, m_minVolumePerCH = 0.0001;
    uint32_t m_resolution = 100000, m_maxNumVerticesPerCH = 64, m_planeDownsampling = 4, m_convexhullDownsampling = 4;
    uint32_t m_pca = 0, m_mode = 0, m_convexhullApproximation = 1, m_oclAcceleration = 0, m_maxConvexHulls = 1024;
    bool m_projectHullVertices = true;
};

/// Plain arrays of one mesh, which a worker may read.
struct HullmarkMeshRepresentation {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

/// The binding to the convex decomposer. Each call makes and ends a decomposition of its own.
class Hullmark {
public:
    using Parameters = HullmarkParameters;
    using MeshRepresentation = HullmarkMeshRepresentation;

    /// Every colliding piece waits for its hulls, so no decomposition makes more than this many.
    static constexpr uint32_t MaxHulls = 6;

    /// Any thread. Empty without input or when the decomposition fails, which is logged.
    static std::vector<HullmarkMeshRepresentation> GenerateConvexMeshes(const HullmarkMeshRepresentation& mesh,
                                                                        HullmarkParameters parameters);
    /// Main thread: one mesh for each hull.
    static std::vector<Ref<Mesh>> GenerateConvexMeshes(const Ref<Mesh>& mesh, HullmarkParameters parameters);
};

/// A source mesh and the settings with which it is split into convex hulls.
class HullmarkComponent : public Component {
public:
    static void Reflect(TypeBuilder<HullmarkComponent>& type);

    const Ref<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(Ref<Mesh> source) { mesh = std::move(source); }
    const HullmarkParameters& Parameters() const { return parameters; }
    void SetParameters(const HullmarkParameters& given) { parameters = given; }

    /// The hulls of the source mesh, at once.
    std::vector<Ref<Mesh>> BakeMesh() const;
    /// The hulls of those arrays; any thread.
    std::vector<HullmarkMeshRepresentation> BakeMeshData(std::vector<Vector3> vertices,
                                                         std::vector<int> triangles) const;

protected:
    /// Plain copies of the source mesh's arrays, which a worker may read.
    HullmarkMeshRepresentation CopySource() const;

    Ref<Mesh> mesh;
    Ref<PhysicsMaterial> physicMaterial;
    HullmarkParameters parameters;
    Hullmark hullmark;
};

/// Gives a mesh made while the game runs a set of convex colliders, as "Convex Collider" children: one for each hull,
/// or one over the whole mesh when it has none.
class DynamicHullmarkColliders : public HullmarkComponent {
public:
    static void Reflect(TypeBuilder<DynamicHullmarkColliders>& type);

    const std::vector<Ref<MeshCollider>>& Colliders() const { return meshColliders; }

    /// At once, on the main thread.
    void GenerateColliders();
    /// Copies the mesh now and decomposes it on a worker, or at once without `async`.
    Task<> PreComputeColliders(bool async);
    /// After that task has ended.
    void ApplyPrecomputedColliders();
    /// Sets the hulls that a worker found.
    void SetPrecomputed(std::vector<HullmarkMeshRepresentation> hulls) { precomputedColliders = std::move(hulls); }
    /// Decomposes those arrays at once into the hulls that the next apply uses.
    void PrecomputeMeshData(std::vector<Vector3> vertices, std::vector<int> triangles);
    void ClearExistingMeshes();

protected:
    void OnStart() override;

private:
    void AddCollider(Ref<Mesh> shape);

    bool initializeOnStart = false;
    std::vector<Ref<MeshCollider>> meshColliders;
    std::vector<HullmarkMeshRepresentation> precomputedColliders;
};

/// Hull meshes that were split once, ahead of time, for a mesh that never changes.
class HullmarkColliderMeshData : public Asset {
public:
    static void Reflect(TypeBuilder<HullmarkColliderMeshData>& type);
    std::vector<Ref<Mesh>> bakedMeshes;
};

class BakedHullmarkCollider;

/// One collider of a baked set, knowing the set it belongs to.
class BakedHullmarkColliderInstance : public Component {
public:
    static void Reflect(TypeBuilder<BakedHullmarkColliderInstance>& type);

    void Initialize(Ref<BakedHullmarkCollider> owner, Ref<MeshCollider> collider) {
        colliderOwner = std::move(owner);
        meshCollider = std::move(collider);
    }
    const Ref<BakedHullmarkCollider>& ColliderOwner() const { return colliderOwner; }
    const Ref<MeshCollider>& GetMeshCollider() const { return meshCollider; }

private:
    Ref<BakedHullmarkCollider> colliderOwner;
    Ref<MeshCollider> meshCollider;
};

/// Holds colliders made from baked hulls; it does nothing while the game runs.
class BakedHullmarkCollider : public HullmarkComponent {
public:
    static void Reflect(TypeBuilder<BakedHullmarkCollider>& type);

    const Ref<HullmarkColliderMeshData>& BakedMeshes() const { return bakedMeshes; }
    const std::vector<Ref<BakedHullmarkColliderInstance>>& MeshColliders() const { return meshColliders; }

private:
    Ref<HullmarkColliderMeshData> bakedMeshes;
    std::vector<Ref<BakedHullmarkColliderInstance>> meshColliders;
};

}
