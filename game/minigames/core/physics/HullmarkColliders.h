#pragma once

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

namespace Hullmark {

/// Every colliding piece waits for its hulls, so no decomposition makes more than this many.
inline constexpr uint32_t MaxHulls = 6;

/// Any thread. Empty without input or when the decomposition fails, which is logged.
std::vector<HullmarkMeshRepresentation> GenerateConvexMeshes(const HullmarkMeshRepresentation& mesh,
                                                             HullmarkParameters parameters);

}

/// Gives a mesh made while the game runs a set of convex colliders, as "Convex Collider" children: one for each hull,
/// or one over the whole mesh when it has none.
class DynamicHullmarkColliders : public Component {
public:
    static void Reflect(TypeBuilder<DynamicHullmarkColliders>& type);

    void SetMesh(Ref<Mesh> source) { mesh = std::move(source); }
    const HullmarkParameters& Parameters() const { return parameters; }
    void SetParameters(const HullmarkParameters& given) { parameters = given; }
    const std::vector<Ref<MeshCollider>>& Colliders() const { return meshColliders; }

    /// At once, on the main thread.
    void GenerateColliders();
    /// Copies the mesh now and decomposes it on a worker, or at once without `async`.
    Task<> PreComputeColliders(bool async);
    /// After that task has ended.
    void ApplyPrecomputedColliders();
    /// Sets the hulls that a worker found.
    void SetPrecomputed(std::vector<HullmarkMeshRepresentation> hulls) { precomputedColliders = std::move(hulls); }
    void ClearExistingMeshes();

protected:
    void OnStart() override;

private:
    void AddCollider(Ref<Mesh> shape);

    Ref<Mesh> mesh;
    Ref<PhysicsMaterial> physicMaterial;
    HullmarkParameters parameters;
    bool initializeOnStart = false;
    std::vector<Ref<MeshCollider>> meshColliders;
    std::vector<HullmarkMeshRepresentation> precomputedColliders;
};

}
