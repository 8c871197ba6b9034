#pragma once

#include "engine/core/tasks/Task.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyBlock.h"
#include "game/minigames/core/cutting/CutPolygonMeshGenerator.h"
#include "game/minigames/core/physics/HullmarkColliders.h"
#include "game/minigames/core/references/Identifiable.h"

namespace Corvane::Project {

/// What a piece is drawn with: a material and the values that this piece sets on it.
struct PropertyBlockMaterialPair {
    Ref<Material> material;
    PropertyBlock block;
};

/// One flat-shaped solid made from an outline in its drawing plane: the slab before a cut, or a piece that a cut made.
/// It generates its mesh on a worker, with convex colliders when asked, and can be rebuilt from a stored mesh.
class PolygonTarget : public Component, public virtual IReferenceableComponent {
public:
    static void Reflect(TypeBuilder<PolygonTarget>& type);
    static constexpr float MassPerArea = 30;

    /// Sets the material index and thickness, then starts the generation. Without `async` it has ended, colliders
    /// included, when this returns. A generation that a newer one replaces, or whose piece goes, applies nothing.
    Task<> GenerateMesh(std::vector<Vector2> path, int materialIndex, const PropertyBlockMaterialPair& pair,
                        bool generateColliders, bool async, float uniformThickness, bool useReduction, bool debug);
    Task<> GenerateMeshInternal(std::vector<Vector2> path, const PropertyBlockMaterialPair& pair,
                                bool generateColliders, bool async, float uniformThickness, bool useReduction,
                                bool debug);
    /// Builds the last outline again, at once and with colliders, in the look the renderer has now. The debug form
    /// leaves the rim square.
    Task<> Regenerate();
    Task<> RegenerateDebug();
    /// From a stored mesh. Triangles that point outside the vertices, and points that are not finite, are refused:
    /// nothing is built and false returned. Mirrored, x is negated and each triangle turned round.
    bool ApplySerializedPath(std::vector<Vector3> vertices, std::vector<int> triangles, int materialIndex,
                             const PropertyBlockMaterialPair& pair, bool mirror);
    void ApplyMesh(Ref<Mesh> mesh, int materialIndex, const PropertyBlockMaterialPair& pair);
    /// A mesh of its own with `source`'s shape and look, and a collider of it when it has one.
    void CopyMeshFrom(const PolygonTarget& source);
    /// The outline's area times `MassPerArea`; 0 for a piece rebuilt from a stored mesh.
    float CalculateMass() const;

    Vector2 GetLocalPlanePosition(Vector3 world) const;
    Vector3 GetWorldPlanePosition(Vector2 local) const;
    Ref<SceneObject> DrawingPlane() const { return drawingPlaneTransform; }

    /// Set only by a generation that fully succeeded.
    const std::optional<PolygonGeneratedShape>& GetPolygonGeneratedShape() const { return polygonGeneratedShape; }
    const std::vector<Vector2>& CurrentPath() const { return currentPath; }
    const Ref<Mesh>& CurrentMesh() const { return currentMesh; }
    const Task<>& GenerationTask() const { return generationTask; }
    void SetGenerationTask(Task<> task) { generationTask = std::move(task); }
    bool IsGeneratingMesh() const { return generationTask && !generationTask.IsCompleted(); }
    int MaterialIndex() const { return materialIndex; }
    void SetMaterialIndex(int index) { materialIndex = index; }
    float Thickness() const { return thickness; }
    void SetThickness(float value) { thickness = value; }
    const Ref<MeshRenderer>& Renderer() const { return meshRenderer; }
    /// The colour of the piece's material, for effects.
    Color PieceColor() const { return pieceColor; }

    Ref<ReferenceId> GetReferenceId() const override { return referenceId; }
    void SetReferenceId(Ref<ReferenceId> value) override { referenceId = std::move(value); }

    /// A generation's result, computed on a worker.
    struct Generated {
        PolygonGeneratedShape shape;
        std::vector<HullmarkMeshRepresentation> hulls;
    };
    /// The part of a generation that runs on a worker: the mesh, and its hulls when asked.
    static Generated Generate(std::vector<Vector2> path, float uniformThickness, bool debug, bool withHulls,
                              const HullmarkParameters& parameters);
    /// The generation's main-thread end. False when a newer generation has started since `number`.
    bool ApplyGenerated(int number, Generated generated, const PropertyBlockMaterialPair& pair, bool generateColliders);
    int GenerationNumber() const { return generation; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Task<> RegenerateWith(bool debug);

    Ref<MeshRenderer> meshRenderer;
    Ref<DynamicHullmarkColliders> colliders;
    /// For pieces rebuilt from a stored mesh.
    Ref<MeshCollider> simpleMeshCollider;
    Ref<ReferenceId> referenceId;
    Ref<SceneObject> drawingPlaneTransform;
    Ref<Mesh> currentMesh;
    Task<> generationTask;
    float thickness = -Infinity;
    std::optional<PolygonGeneratedShape> polygonGeneratedShape;
    std::vector<Vector2> currentPath;
    int materialIndex = 0;
    int generation = 0;
    Color pieceColor = Color::White;
};

}
