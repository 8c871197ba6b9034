#pragma once

#include "engine/core/tasks/Jobs.h"
#include "engine/geometry/PointTree.h"
#include "framework/assets/NamedTemplates.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/core/targets/AssemblyTarget.h"
#include "game/minigames/shaping/sculpting/SculptingJobs.h"
#include "game/minigames/shaping/sculpting/SculptingShape.h"

#include <array>

namespace Corvane::Engine {
class Mesh;
class MeshCollider;
class MeshRenderer;
}

namespace Corvane::Project {

class ColorOutputManager;
class MixConsistencyOutputManager;
class SculptingResultData;

/// A point on a vertex's path, reached at factor `time`.
struct VertexKey {
    float time = 0;
    Vector3 position{0};
};

/// Where one vertex sits: on the path through its keys, at its factor.
class SculptingVertexData {
public:
    static constexpr int MaxKeys = 4;

    SculptingVertexData() = default;
    explicit SculptingVertexData(int blendShapeCount) : blendShapeCount(blendShapeCount) {}

    void SetInterpolationPoint(int index, float interpolationPoint, Vector3 position);
    const VertexKey& GetKey(int index) const;
    /// Clamped to 0..1. It leaves the push mark alone.
    void SetFactor(float factor);
    /// Clamped to 0..1, and marks the vertex as pushed.
    void AddFactor(float delta);
    Vector3 CalculatePosition();
    Vector3 GetPointForFactor(float factor) const;
    float CurrentFactor() const { return currentFactor; }
    bool HasFactorAdded() const { return hasFactorAdded; }
    int BlendShapeCount() const { return blendShapeCount; }

private:
    static int CheckedIndex(int index);

    bool hasCachedCurveValues = false;
    Vector3 cachedVertexPosition{0};
    float currentFactor = 0;
    bool hasFactorAdded = false;
    int blendShapeCount = 1;
    std::array<VertexKey, MaxKeys> keys{};
};

/// Colours a piece's materials from what an earlier step mixed. Either manager may be missing.
class SculptMaterialHelper {
public:
    SculptMaterialHelper(Ref<ColorOutputManager> colorOutputManager,
                         Ref<MixConsistencyOutputManager> mixConsistencyOutputManager)
        : colorOutputManager(std::move(colorOutputManager)),
          mixConsistencyOutputManager(std::move(mixConsistencyOutputManager)) {}

    /// With a slot, only configs of that slot take their colour.
    void ApplyMaterialProperties(std::optional<ColorSlot> slot, const SculptMaterialConfig& config, Material& material,
                                 bool skipColor) const;
    static void DisableDirtiness(Material& material);

private:
    Ref<ColorOutputManager> colorOutputManager;
    Ref<MixConsistencyOutputManager> mixConsistencyOutputManager;
};

/// One sculptable piece. Every vertex of its shape's reference mesh has a factor in 0..1 that places it on the path
/// through its keys; brushes change only factors. The drawn mesh is a copy of the shape's UV mesh, whose vertices
/// follow their nearest sculpted vertex, rebuilt on worker threads and shown at the latest in the next frame. A rebuild
/// reads a copy of the vertices as they were when it was asked for, so the brushes may change them at any time.
class SculptingTarget : public IdentifiableObject, public IPaintingTarget, public IDrawsAhead {
public:
    static void Reflect(TypeBuilder<SculptingTarget>& type);
    static constexpr std::string_view PreviewObjectName = "Sculpt Preview";

    /// In its preview's look, which it shows over itself in play.
    void DrawAhead(std::span<const Ref<SceneObject>> drawn) const override;

    void InitializeWithShape(Ref<SculptingShape> shape);
    /// Gives this piece the shape and the factors of another, as a copy of it.
    void CopySculptFrom(SculptingTarget& original);
    bool IsInitialized() const { return isInitialized; }

    void UpdateMesh(bool forceUVComplete);
    void FinishUVMeshGeneration();

    void AddVertexFactor(int index, float delta);
    void SetVertexFactor(int index, float factor);
    void ApplyFactorToAllVertices(float factor);
    Vector3 GetVertex(int index) const { return nativeInVertices[index]; }
    float GetVertexFactor(int index) const { return vertexInfos[index].CurrentFactor(); }
    /// The part of the vertices that the push brush has touched.
    float GetModifiedVertexFraction() const;
    int VertexCount() const { return int(vertexInfos.size()); }
    /// The sculpt amount as it was last set, which may lie beyond 1.
    float GetSculptAmount(int index) const { return nativeSculptAmounts[index]; }

    /// Starts a rebuild of the tree over the current vertices, which the next query waits for.
    void RebuildTree();
    void CompleteRebuildTree();
    void GetPointsInRadius(Vector3 localPosition, float radius, std::vector<int>& found);

    void ApplySculptingData(const SculptingResultData& data);
    void ApplyNoise();

    void SetupMaterials(std::optional<ColorSlot> slot, const SculptMaterialHelper* materialHelper, bool skipColor);
    void ShowPreview(float maxIntensity, float duration, float fadeDuration);
    Ref<MeshCollider> GetOrAddMeshCollider();

    const std::vector<SculptingVertexData>& VertexInfos() const { return vertexInfos; }
    const Ref<SculptingShape>& Shape() const { return sculptingShape; }
    const std::vector<std::vector<uint32_t>>& NativeSubmeshTriangles() const { return nativeSubmeshTriangles; }
    const std::vector<Vector3>& NativeInVertices() const { return nativeInVertices; }
    const std::vector<uint32_t>& NativeInTriangles() const { return nativeInTriangles; }
    const std::vector<Vector3>& NativeNormals() const { return nativeSmoothCalcOutNormals; }
    const Ref<Mesh>& ReferenceMesh() const { return referenceMesh; }
    const Ref<MeshRenderer>& GetMeshRenderer() const { return meshRenderer; }
    /// What is drawn.
    Ref<Mesh> MeshResult() const;

    Ref<SceneObject> PaintableGameObject() const override { return Owner(); }
    void PrepareForPainting() override { GetOrAddMeshCollider(); }
    Ref<Project::ReferenceId> GetReferenceId() const override { return referenceId; }
    void SetReferenceId(Ref<Project::ReferenceId> value) override { referenceId = std::move(value); }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Release();
    void InitializeNativeContainers();
    void GenerateUvMeshIndexMapping();
    void UpdateUVMesh();
    void StoreVertex(int index);
    Steps PreviewEnumerator(float maxIntensity, float duration, float fadeDuration);

    Ref<SculptingShape> sculptingShape;
    Ref<Project::ReferenceId> referenceId;
    std::vector<SculptingVertexData> vertexInfos;
    bool isInitialized = false;
    Ref<Mesh> referenceMesh;
    Ref<Mesh> morphedUvMesh;
    Ref<MeshRenderer> meshRenderer;
    NativeCurve nativeNormalCurve;
    Ref<MeshRenderer> previewRenderer;
    Routine previewRoutine;
    std::vector<Vector3> nativeInVertices;
    std::vector<Vector3> nativeOutVertices, nativeOutNormals;
    std::vector<Color> nativeOutColors;
    std::vector<std::vector<uint32_t>> nativeSubmeshTriangles;
    std::vector<uint32_t> nativeInTriangles;
    std::vector<Vector3> nativeSmoothCalcOutNormals;
    std::vector<float> nativeSculptAmounts;
    std::vector<Vector3> nativeTriangleNormals;
    std::unordered_map<int, int> nativeVertexMapping;
    /// What the drawn mesh is being rebuilt from, and the normals it sums, which become the piece's when it is shown.
    std::vector<Vector3> jobInVertices, jobNormals;
    std::vector<float> jobSculptAmounts;
    Job uvMeshGenerationHandle;
    bool isUvMeshBeingGenerated = false;
    PointTree kdContainer;
    /// What the tree is being rebuilt over.
    std::vector<Vector3> treeVertices;
    // Last, so that going waits for the jobs before what they use goes.
    Job rebuildTreeHandle;
    bool isRebuildingTree = false;
};

}
