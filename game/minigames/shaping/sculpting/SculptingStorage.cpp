/*
 * Turns sculpted pieces into a record of vertex factors and builds scene objects from that record
 * again. SetResults appends a played step's pieces; GenerateResults finds the step config of a
 * stored group and has its pieces remade from shape, factors and materials. Without input, a
 * record of unsculpted pieces is written first and then takes the same path. A result group makes
 * its colliders at once or, as an assembly target, in two calls that must come in order: start,
 * then finish.
 */
#include "game/minigames/shaping/sculpting/SculptingStorage.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/json/JsonMarks.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/physics/HullmarkColliders.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/core/physics/PhysicsConfig.h"
#include "game/minigames/core/placement/PlacementObject.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/mixing/outputs/MixConsistency.h"
#include "game/minigames/painting/results/ModelPaintingResultData.h"
#include "game/minigames/shaping/sculpting/SculptingConfig.h"
#include "game/minigames/shaping/sculpting/SculptingTarget.h"

namespace Corvane::Project {
namespace {

/// Sculpted pieces are small and round: a coarse voxel grid finds their hulls.
constexpr uint32_t GroupColliderResolution = 10000;

constexpr std::string_view PieceNamePrefix = "Sculpting Result ";
/// How deep decorations stuck on one another are still on the group.
constexpr int AttachmentDepth = 5;

/// The colours and mix of the steps before `step`.
SculptMaterialHelper MaterialHelperFor(const ISculptingConfig& config, const Ref<MiniGameSequenceStep>& step,
                                       const Ref<SequenceGenerationResults>& results) {
    // Both managers are looked up by the ids in the config. If one is null,
    // ApplyMaterialProperties logs an error, but only for a material config that asks for it.
    return SculptMaterialHelper(
        MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(config.ColorInputId(), step, results),
        MiniGameStepUtilities::GetComponentForId<MixConsistencyOutputManager>(config.MixConsistencyInputId(), step,
                                                                              results));
}

Ref<SceneObject> MakePieceObject(const SculptingShape& shape, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> object = SceneObject::Create(std::string(PieceNamePrefix) + shape.Name(), parent);
    // Pieces sit at the group's origin without offset, so their arrangement comes from the mesh
    // positions alone.
    object->SetLocalPosition(Vector3(0));
    object->SetLocalRotation(Quaternion());
    object->SetLocalScale(Vector3(1));
    return object;
}

}

void SculptingResultData::Reflect(TypeBuilder<SculptingResultData>& type) {
    using Self = SculptingResultData;
    type.Record()
        .Field("factorArray", &Self::factorArray)
        .Field("guid", &Self::guid)
        .Field("sculptingShape", &Self::sculptingShape)
        .Field("configIndex", &Self::configIndex);
}

// Takes a snapshot: later brushing of the piece does not change the stored factors. Only factors
// are kept, not positions, so the record can be rebuilt only with a reference mesh of the same
// vertex count; ApplySculptingData refuses another.
void SculptingResultData::StoreValues(SculptingTarget& piece, int index) {
    factorArray.data.resize(piece.VertexCount());
    for (int i = 0; i < piece.VertexCount(); ++i) factorArray.data[i] = piece.GetVertexFactor(i);
    guid = piece.GetGuid();
    sculptingShape = piece.Shape();
    configIndex = index;
}

void SculptingGroupData::Reflect(TypeBuilder<SculptingGroupData>& type) {
    using Self = SculptingGroupData;
    type.Record()
        .Field("referenceId", &Self::referenceId)
        .Field("sculptingResultDatas", &Self::sculptingResultDatas)
        .Field("guid", &Self::guid);
}

void SculptingRecord::Reflect(TypeBuilder<SculptingRecord>& type) {
    // The name in the mark has to stay the name of the field registered below it.
    type.Base<StepRecord>()
        .Record()
        .Mark(JsonContent{"generationResults"})
        .Field("generationResults", &SculptingRecord::generationResults);
}

// Stops at the first fault, and checks the sizes before it walks the factors. A group may be
// empty, but a piece must have a shape, because its factors mean nothing without one.
std::string SculptingRecord::FindFault() const {
    if (generationResults.size() > MaxGroups) return "it has too many groups";
    for (const SculptingGroupData& group : generationResults) {
        if (group.sculptingResultDatas.size() > MaxPiecesInGroup) return "a group has too many pieces";
        for (const SculptingResultData& piece : group.sculptingResultDatas) {
            if (!piece.Shape()) return "a piece has no shape";
            // A factor that is not a number fails both comparisons and so counts as out of range
            // too.
            const bool inRange = std::ranges::all_of(piece.Data(), [](float f) { return f >= 0 && f <= 1; });
            if (!inRange) return "a factor lies outside 0..1";
        }
    }
    return {};
}

void SculptingMiniGameStorage::SetResults(std::vector<SculptingResultData> pieces, Ref<ReferenceId> outputId) {
    // The first result creates the record; later ones are appended to it, which keeps the groups
    // in the order of the calls.
    if (!SerializableData()) SetSerializableData(SculptingRecord());
    SerializableData()->generationResults.push_back({std::move(outputId), std::move(pieces), GuidHelper::GetGuid()});
}

// The first match wins, so two steps with the same output id would both resolve to the earlier
// one. The pointer refers into the config's own list and is good only as long as that list is.
const SculptingStepConfig* SculptingMiniGameStorage::GetStepConfigForReferenceId(const ISculptingConfig& config,
                                                                                 const Ref<ReferenceId>& id) {
    for (const SculptingStepConfig& step : config.StepConfigs()) {
        if (EnumItem::Equals(step.OutputSculptGroupId(), id)) return &step;
    }
    return nullptr;
}

// The record decides what is built, not the config: a step without a stored group yields nothing,
// and without a record the method returns before it touches the config.
void SculptingMiniGameStorage::GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    const auto record = SerializableData();
    if (!record) return;
    const auto config = GetAttachedConfig<ISculptingConfig>();
    const SculptMaterialHelper materialHelper = MaterialHelperFor(*config, step, results);
    for (const SculptingGroupData& group : record->generationResults) {
        const SculptingStepConfig* stepConfig = GetStepConfigForReferenceId(*config, group.referenceId);
        if (!stepConfig) {
            Log::Error("A sculpted group is stored for {}, which no step of {} makes; it is left out",
                       group.referenceId ? group.referenceId->Name() : "no id", config->Name());
            // Only this group is dropped; the ones after it are still built.
            continue;
        }
        // A step's group is either a decoration's look or something to decorate, never both. The
        // look is a plain group that makes its colliders on start, while the assembly target
        // leaves them to the assembly's preparation.
        const Ref<SculptingResultGroup> object =
            GenerateSculptGroupObject(group, materialHelper, !stepConfig->UseAsGeneratedVisual());
        if (stepConfig->UseAsGeneratedVisual()) object->SetTargetDecorationConfig(stepConfig->TargetDecorationConfig());
        if (stepConfig->HideOutputInReveal()) object->Owner()->AddComponent<VisibleAsResultToggle>();
        object->SetReferenceId(group.referenceId);
        results->AddResultToStep(step, object->Owner());
    }
}

// For each piece the order matters: the shape creates the vertices that the factors go to and the
// material list that SetupMaterials fills, and the mesh is built once the factors are in.
Ref<SculptingResultGroup> SculptingMiniGameStorage::GenerateSculptGroupObject(const SculptingGroupData& group,
                                                                              const SculptMaterialHelper& helper,
                                                                              bool asAssemblyTarget) {
    const Ref<SceneObject> object = SceneObject::Create("Sculpting Group");
    const Ref<SculptingResultGroup> result =
        asAssemblyTarget ? Ref<SculptingResultGroup>(object->AddComponent<AssemblySculptingResultGroup>())
                         : object->AddComponent<SculptingResultGroup>();
    // A group of an older record, made for a player who did not play, may have none: it still gets one that links can
    // name.
    result->SetGuid(group.guid.empty() ? GuidHelper::GetGuid() : group.guid);
    for (const SculptingResultData& data : group.sculptingResultDatas) {
        if (!data.Shape()) continue;
        const Ref<SculptingTarget> piece = MakePieceObject(*data.Shape(), object)->AddComponent<SculptingTarget>();
        // Set here as well as in ApplySculptingData, which returns early when the vertex count
        // differs. Such a piece stays at factor 0 but keeps its stored GUID.
        piece->SetGuid(data.Guid());
        piece->InitializeWithShape(data.Shape());
        piece->ApplySculptingData(data);
        piece->SetupMaterials(std::nullopt, &helper, false);
        // Forced to complete, so that the mesh already has its sculpted form when the group makes
        // colliders from it.
        piece->UpdateMesh(true);
        piece->SetReferenceId(data.Shape()->ReferenceId());
        result->AddSculptingTarget(piece);
    }
    return result;
}

// Builds each piece for a moment only to read its values. A new piece stands at factor 0
// throughout, so a shape with 500 vertices stores 500 zeros, along with the piece's GUID and the
// index of the step.
SculptingGroupData SculptingMiniGameStorage::GenerateNoInputResultForStep(const SculptingStepConfig& stepConfig,
                                                                          int configIndex,
                                                                          const SculptMaterialHelper& helper) {
    // Named once here, so that every rebuild of the record is the same group to the links made against it.
    SculptingGroupData group{stepConfig.OutputSculptGroupId(), {}, GuidHelper::GetGuid()};
    for (const Ref<SculptingShape>& shape : stepConfig.SculptingShapes()) {
        if (!shape) continue;
        const Ref<SceneObject> object = MakePieceObject(*shape, nullptr);
        const Ref<SculptingTarget> piece = object->AddComponent<SculptingTarget>();
        piece->InitializeWithShape(shape);
        piece->UpdateMesh(true);
        piece->SetupMaterials(std::nullopt, &helper, false);
        piece->SetReferenceId(shape->ReferenceId());
        group.sculptingResultDatas.emplace_back().StoreValues(*piece, configIndex);
        // The stored data holds copies of the factors and the GUID, so the object is no longer
        // needed.
        Destroy(object);
    }
    return group;
}

// Replaces a record that was there before. The record is filled for the whole config before
// GenerateResults runs, because that reads nothing but the record to decide what to build.
void SculptingMiniGameStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step,
                                                      Ref<SequenceGenerationResults> results) {
    SetSerializableData(SculptingRecord());
    const auto config = GetAttachedConfig<ISculptingConfig>();
    const SculptMaterialHelper helper = MaterialHelperFor(*config, step, results);
    const auto& steps = config->StepConfigs();
    for (int i = 0; i < std::ssize(steps); ++i)
        SerializableData()->generationResults.push_back(GenerateNoInputResultForStep(steps[i], i, helper));
    GenerateResults(step, results);
}

void SculptingResultGroup::Reflect(TypeBuilder<SculptingResultGroup>& type) {
    using Self = SculptingResultGroup;
    type.Base<IdentifiableObject>()
        .Field("targetDecorationConfig", &Self::targetDecorationConfig)
        .Field("isClone", &Self::isClone)
        .Field("sculptingTargets", &Self::sculptingTargets)
        .Field("referenceId", &Self::referenceId);
}

// Measures the union of the pieces' boxes, not their sum: pieces spanning 0 to 2 and 1 to 5 in y
// give 5. Without a piece that has a renderer the height is 0.
float SculptingResultGroup::GetSculptHeight() const {
    // Starts empty rather than as a box at the origin, which would stretch the union down or up to
    // y = 0.
    std::optional<Bounds> all;
    for (const Ref<SculptingTarget>& piece : sculptingTargets) {
        if (!piece || !piece->GetMeshRenderer()) continue;
        const Bounds bounds = piece->GetMeshRenderer()->WorldBounds();
        if (all)
            all->Encapsulate(bounds);
        else
            all = bounds;
    }
    return all ? all->Max().y - all->Min().y : 0;
}

// Gives a radius rather than a side-to-side extent: the greatest horizontal distance of a box
// corner from the world's origin. A corner at x = 3, z = 4 gives 5, whatever its height. The
// group's position therefore counts.
float SculptingResultGroup::GetSculptWidth() const {
    float widest = 0;
    for (const Ref<SculptingTarget>& piece : sculptingTargets) {
        if (!piece || !piece->GetMeshRenderer()) continue;
        const Bounds bounds = piece->GetMeshRenderer()->WorldBounds();
        for (const Vector3 corner : {bounds.Min(), bounds.Max()})
            widest = std::max(widest, Length(Vector2(corner.x, corner.z)));
    }
    return widest;
}

// One body for the group, but a convex mesh collider on every piece. Physics on create is switched
// off, so that the group does not start moving merely because it was given a body.
void SculptingResultGroup::PrepareForStacking() {
    const Ref<PhysicsBody> body = Owner()->GetOrAddComponent<PhysicsBody>();
    body->SetEnablePhysicsOnCreate(false);
    body->SetPhysicsConfig(PhysicsConfig::Medium());
    for (const Ref<SculptingTarget>& piece : sculptingTargets) {
        if (piece) piece->GetOrAddMeshCollider()->convex = true;
    }
}

void SculptingResultGroup::GenerateColliders() {
    for (const Ref<SculptingTarget>& piece : sculptingTargets) {
        if (!piece) continue;
        const Ref<DynamicHullmarkColliders> built = piece->Owner()->GetOrAddComponent<DynamicHullmarkColliders>();
        // The parameters are read, changed and written back, so that the settings other than the
        // resolution stay as they were.
        HullmarkParameters parameters = built->Parameters();
        parameters.m_resolution = GroupColliderResolution;
        built->SetParameters(parameters);
        built->SetMesh(piece->MeshResult());
        built->GenerateColliders();
    }
}

// Starts one task per piece and returns. The colliders and colliderTasks lists grow together, so
// the same index means the same piece in both; null pieces are in neither, so that index does not
// fit sculptingTargets. A second start before the finish is refused, as it would mix two runs in
// the lists.
void SculptingResultGroup::StartGenerateCollidersAsync() {
    if (!colliderTasks.empty())
        return Log::Warning("Attempting to create new collider tasks while previous tasks have not been cleared out "
                            "yet.");
    for (const Ref<SculptingTarget>& piece : sculptingTargets) {
        if (!piece) continue;
        const Ref<DynamicHullmarkColliders> built = piece->Owner()->GetOrAddComponent<DynamicHullmarkColliders>();
        built->SetMesh(piece->MeshResult());
        colliders.push_back(built);
        colliderTasks.push_back(built->PreComputeColliders(true));
    }
}

// Has to follow StartGenerateCollidersAsync. A group without pieces starts no tasks and so gets
// the warning here as well.
void SculptingResultGroup::FinishGenerateCollidersAsync() {
    if (colliderTasks.empty()) return Log::Warning("Attempting to Finish Generate Colliders with an empty task list.");
    for (size_t i = 0; i < colliders.size(); ++i) {
        // A piece may have been destroyed since the start; its entry is skipped but keeps its
        // place, so the indices still fit.
        if (!colliders[i]) continue;
        // The main thread cannot block on a worker, so a decomposition still running is done again here at once.
        if (colliderTasks[i].IsCompleted())
            colliders[i]->ApplyPrecomputedColliders();
        else
            colliders[i]->GenerateColliders();
    }
    // Both lists are emptied together, which is what allows the next start.
    colliderTasks.clear();
    colliders.clear();
}

// Searches the parents before adding one, so that a group placed inside an existing placement
// object uses that one. The result is kept for later calls.
Ref<PlacementObject> SculptingResultGroup::CachePlacementObject() {
    if (!placementObject) placementObject = Owner()->GetComponentInParent<PlacementObject>();
    if (!placementObject) placementObject = Owner()->GetOrAddComponent<PlacementObject>();
    return placementObject;
}

// The copy's sculpt is carried over piece by piece, since reflection registers only the shape of a
// SculptingTarget and not its factors. The copy keeps the GUID of this group and is told apart by
// isClone.
Ref<SceneObject> SculptingResultGroup::InstantiateCopy() {
    const Ref<SceneObject> copy = Instantiate(Owner());
    if (colliderTasks.empty()) GenerateColliders();
    const Ref<SculptingResultGroup> group = copy->GetComponent<SculptingResultGroup>();
    // The list is refilled with the copy's own pieces, so that it cannot go on naming those of the
    // original.
    group->sculptingTargets.clear();
    for (const Ref<SculptingTarget>& piece : sculptingTargets) {
        if (!piece) continue;
        // Matches a piece with its copy by sibling index, which needs the pieces to be direct
        // children of the group with their order unchanged by the copying.
        const Ref<SceneObject> child = copy->Child(piece->Owner()->SiblingIndex());
        const Ref<SculptingTarget> copied = child ? child->GetComponent<SculptingTarget>() : nullptr;
        if (!copied) continue;
        // The copy keeps the sculpt: it must not start again from the unsculpted shape.
        copied->CopySculptFrom(*piece);
        // And the paint on it.
        if (const auto paint = piece->Owner()->GetComponent<PaintingResultVisualizer>())
            paint->CloneTo(*child->GetOrAddComponent<PaintingResultVisualizer>());
        group->sculptingTargets.push_back(copied);
    }
    group->SetGuid(GetGuid());
    group->isClone = true;
    return copy;
}

void AssemblySculptingResultGroup::Reflect(TypeBuilder<AssemblySculptingResultGroup>& type) {
    type.Base<SculptingResultGroup>();
}

// The first half of the preparation: the decomposition runs on workers until
// PostPrepareForAssembly applies it. Prepare is empty in this class, so starting the object makes
// no colliders.
void AssemblySculptingResultGroup::PrePrepareForAssembly() {
    CachePlacementObject();
    StartGenerateCollidersAsync();
}

std::vector<Ref<PlacementObject>> AssemblySculptingResultGroup::GetAttachedPlacementObjects() {
    return CachePlacementObject()->GetChildrenRecursive(AttachmentDepth);
}

}
