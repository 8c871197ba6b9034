#pragma once

#include "engine/core/tasks/Task.h"
#include "game/minigames/core/storage/MiniGameStorage.h"
#include "game/minigames/core/storage/SerializableArrays.h"
#include "game/minigames/core/targets/StackableObject.h"
#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"
#include "game/minigames/shaping/sculpting/SculptingShape.h"

namespace Corvane::Project {

class DynamicHullmarkColliders;
class ISculptingConfig;
class PlacementObject;
class SculptMaterialHelper;
class SculptingTarget;
struct SculptingStepConfig;

/// One sculpted piece: a factor for each vertex of its shape's reference mesh, in vertex order.
class SculptingResultData {
public:
    static void Reflect(TypeBuilder<SculptingResultData>& type);

    void StoreValues(SculptingTarget& piece, int configIndex);
    const std::vector<float>& Data() const { return factorArray.data; }
    const std::string& Guid() const { return guid; }
    const Ref<SculptingShape>& Shape() const { return sculptingShape; }
    int ConfigIndex() const { return configIndex; }

private:
    SerializableFloatArray factorArray;
    std::string guid;
    Ref<SculptingShape> sculptingShape;
    int configIndex = 0;
};

/// The pieces of one step, in the order of its shapes.
struct SculptingGroupData {
    static void Reflect(TypeBuilder<SculptingGroupData>& type);

    Ref<Project::ReferenceId> referenceId;
    std::vector<SculptingResultData> sculptingResultDatas;
    std::string guid;
};

/// Its JSON is the bare list of groups, one for each step played, in order.
struct SculptingRecord : StepRecord {
    static constexpr size_t MaxGroups = 32;
    static constexpr size_t MaxPiecesInGroup = 16;

    static void Reflect(TypeBuilder<SculptingRecord>& type);
    std::string FindFault() const override;

    std::vector<SculptingGroupData> generationResults;
};

class SculptingMiniGameStorage : public MiniGameStorage<SculptingRecord> {
public:
    /// Appends a group with a new GUID.
    void SetResults(std::vector<SculptingResultData> pieces, Ref<ReferenceId> outputId);
    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    /// A group of unsculpted pieces for every step of the config.
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;

    static const SculptingStepConfig* GetStepConfigForReferenceId(const ISculptingConfig& config,
                                                                  const Ref<ReferenceId>& id);
    static Ref<class SculptingResultGroup> GenerateSculptGroupObject(const SculptingGroupData& group,
                                                                     const SculptMaterialHelper& materialHelper,
                                                                     bool asAssemblyTarget);
    static SculptingGroupData GenerateNoInputResultForStep(const SculptingStepConfig& stepConfig, int configIndex,
                                                           const SculptMaterialHelper& materialHelper);
};

/// The rebuilt pieces of one step: something to stack, to decorate, or to wear as a decoration's look.
class SculptingResultGroup : public IdentifiableObject, public IStackableObject, public IGeneratedDecorationVisual {
public:
    static void Reflect(TypeBuilder<SculptingResultGroup>& type);

    float ButterCreamWidth() const override { return 0; }
    float Height() const override { return GetSculptHeight(); }
    float MinDropTargetRadius() const override { return GetSculptWidth(); }
    float MaxDropTargetRadius() const override { return GetSculptWidth(); }
    float MinDropTargetPercentage() const override { return 1; }
    float MaxDropTargetPercentage() const override { return 1; }
    CakeLayerShape GetCakeLayerShape() const override { return CakeLayerShape::Square; }
    bool RaycastDropTargeted() const override { return false; }
    Ref<MeshCollider> RaycastDropTargetReferenceCollider() const override { return nullptr; }
    void PrepareForStacking() override;

    Ref<Project::ReferenceId> GetReferenceId() const override { return referenceId; }
    void SetReferenceId(Ref<Project::ReferenceId> value) override { referenceId = std::move(value); }
    Ref<DecorationConfig> TargetDecorationConfig() const override { return targetDecorationConfig; }
    void SetTargetDecorationConfig(Ref<DecorationConfig> config) { targetDecorationConfig = std::move(config); }
    Ref<SceneObject> InstantiateCopy() override;
    void PrepareAsDecorationVisual() override { GenerateColliders(); }

    const std::vector<Ref<SculptingTarget>>& SculptingTargets() const { return sculptingTargets; }
    void AddSculptingTarget(Ref<SculptingTarget> target) { sculptingTargets.push_back(std::move(target)); }
    bool IsClone() const { return isClone; }
    /// From the pieces' bounds, in the world.
    float GetSculptHeight() const;
    float GetSculptWidth() const;
    /// Convex colliders for every piece, at once.
    void GenerateColliders();
    /// The same, decomposed on workers until `FinishGenerateCollidersAsync`.
    void StartGenerateCollidersAsync();
    void FinishGenerateCollidersAsync();

protected:
    void OnStart() override { Prepare(); }
    virtual void Prepare() { GenerateColliders(); }
    Ref<PlacementObject> CachePlacementObject();

private:
    Ref<DecorationConfig> targetDecorationConfig;
    bool isClone = false;
    Ref<PlacementObject> placementObject;
    std::vector<Ref<SculptingTarget>> sculptingTargets;
    std::vector<Task<>> colliderTasks;
    std::vector<Ref<DynamicHullmarkColliders>> colliders;
    Ref<Project::ReferenceId> referenceId;
};

/// The same, as something that a later step decorates.
class AssemblySculptingResultGroup final : public SculptingResultGroup, public IAssemblyTarget {
public:
    static void Reflect(TypeBuilder<AssemblySculptingResultGroup>& type);

    void PrePrepareForAssembly() override;
    void PostPrepareForAssembly() override { FinishGenerateCollidersAsync(); }
    void SetTargetActive(bool active) override { Owner()->SetActive(active); }
    std::vector<Ref<PlacementObject>> GetAttachedPlacementObjects() override;

protected:
    /// Its colliders come with the assembly's preparation.
    void Prepare() override {}
};

}
