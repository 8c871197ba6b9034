/*
 * Turns cut pieces into records that can be stored, and those records back into cakes in the
 * scene. StoreResults appends one cake record per call, and GenerateResults later builds one
 * object from each usable record, plus a mirrored one where the step asks for it. When there was
 * no input, a full rectangle is recorded for each step and sent down the same path. Pieces or
 * cakes that cannot be built are skipped one by one, so the others still appear. The cakes built
 * here can then be copied as a decoration's look or asked for the objects placed on them.
 */
#include "game/minigames/building/etch/EtchStorage.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "game/minigames/building/etch/EtchStackingPhysics.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/placement/PlacementObject.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"

namespace Corvane::Project {

void SerializedEtchResult::Reflect(TypeBuilder<SerializedEtchResult>& type) {
    using Self = SerializedEtchResult;
    type.Field("vertices", &Self::vertices).Field("triangles", &Self::triangles).Field("position", &Self::position);
    type.Field("rotation", &Self::rotation).Field("dirtinessFraction", &Self::dirtinessFraction);
    type.Field("materialIndex", &Self::materialIndex);
}

void EtchCakeResult::Reflect(TypeBuilder<EtchCakeResult>& type) {
    using Self = EtchCakeResult;
    type.Field("cakeId", &Self::cakeId).Field("guid", &Self::guid).Field("duplicateGuid", &Self::duplicateGuid);
    type.Field("shapes", &Self::shapes).Field("outputScale", &Self::outputScale);
    type.Field("configIndex", &Self::configIndex);
}

void EtchResults::Reflect(TypeBuilder<EtchResults>& type) {
    type.Base<StepRecord>().Record().Field("generationResults", &EtchResults::generationResults);
}

// Stops at the first shape whose position or dirtiness is infinite or not a number, so one such
// piece is enough to report the whole record.
std::string EtchResults::FindFault() const {
    for (const EtchCakeResult& cake : generationResults)
        for (const SerializedEtchResult& shape : cake.shapes)
            if (!IsFinite(shape.position) || !std::isfinite(shape.dirtinessFraction)) return "a piece pose not finite";
    return {};
}

namespace {

/// How deep decorations stuck on one another are still on the cake.
constexpr int AttachmentDepth = 5;

}

void EtchStackingGeneratedCake::Reflect(TypeBuilder<EtchStackingGeneratedCake>& type) {
    type.Base<IdentifiableObject>().Field("referenceId", &EtchStackingGeneratedCake::referenceId);
    type.Field("targetDecorationConfig", &EtchStackingGeneratedCake::targetDecorationConfig);
}

// Pairs the pieces with their copies by sibling index: the piece at index 2 is looked up as the
// copy's child 2. This needs the pieces to be direct children of the cake and the copy to keep
// their order.
Ref<SceneObject> EtchStackingGeneratedCake::InstantiateCopy() {
    const Ref<SceneObject> copy = Instantiate(Owner());
    const Ref<EtchStackingGeneratedCake> cake = copy->GetComponent<EtchStackingGeneratedCake>();
    // Rebuilt from the copy's own children, so that the copy's list never points at pieces of the
    // source.
    cake->pieces.clear();
    for (const Ref<PolygonTarget>& piece : pieces) {
        if (!piece) continue;
        const Ref<SceneObject> child = copy->Child(piece->Owner()->SiblingIndex());
        const Ref<PolygonTarget> copied = child ? child->GetComponent<PolygonTarget>() : nullptr;
        if (!copied) continue;
        copied->CopyMeshFrom(*piece);
        cake->pieces.push_back(copied);
    }
    // A copy is a decoration's look, carried by the decoration's own body: bodies of its own would hold its colliders
    // and let the decoration fall through whatever it lies on.
    for (const auto& physics : copy->GetComponentsInChildren<EtchStackingPhysics>(Inactive::Include)) Destroy(physics);
    for (const auto& body : copy->GetComponentsInChildren<Rigidbody>(Inactive::Include)) Destroy(body);
    // The copy keeps the source's guid, so a guid alone does not tell the two apart.
    cake->SetGuid(GetGuid());
    copy->SetActive(true);
    return copy;
}

void EtchStackingGeneratedAssemblyCake::Reflect(TypeBuilder<EtchStackingGeneratedAssemblyCake>& type) {
    type.Base<EtchStackingGeneratedCake>();
}

void EtchStackingGeneratedAssemblyCake::PrePrepareForAssembly() {
    placementObject = Owner()->GetOrAddComponent<PlacementObject>();
}

// Prepares itself on first use, so the order of the two calls does not matter.
std::vector<Ref<PlacementObject>> EtchStackingGeneratedAssemblyCake::GetAttachedPlacementObjects() {
    if (!placementObject) PrePrepareForAssembly();
    return placementObject->GetChildrenRecursive(AttachmentDepth);
}

// Adds to what is already recorded, so several steps share one set of results. The config index is
// kept because CreateCakeResult needs it to find the step's materials and settings again.
void EtchBaseStorage::StoreResults(int configIndex, const EtchBaseStepConfig& config,
                                   const std::vector<RuntimeEtchResult>& pieces) {
    if (!SerializableData()) SetSerializableData(EtchResults());
    EtchCakeResult cake;
    cake.cakeId = config.cakeId;
    cake.outputScale = config.outputScale;
    cake.configIndex = configIndex;
    // Both guids are drawn now and stored, so building from the same record again gives the same
    // identities. The second is drawn whether or not the step wants a mirrored copy; that is
    // decided in GenerateResults.
    cake.guid = GuidHelper::GetGuid();
    cake.duplicateGuid = GuidHelper::GetGuid();
    for (const RuntimeEtchResult& piece : pieces) {
        // A count of 65536 still passes the test below, since its indices run from 0 to 65535.
        if (!piece.generatedShape) continue;
        // Sixteen bits an index: a larger piece can't be stored.
        if (piece.generatedShape->vertices.size() > 65536) continue;
        SerializedEtchResult& shape = cake.shapes.emplace_back();
        shape.vertices.data = piece.generatedShape->vertices;
        shape.triangles.data = piece.generatedShape->triangles;
        shape.position = piece.position;
        shape.rotation = piece.rotation;
        shape.materialIndex = piece.materialIndex;
        // Without a modifier the shape keeps its default dirtiness.
        if (piece.materialDirtinessModifier)
            shape.dirtinessFraction = piece.materialDirtinessModifier->DirtinessFraction();
    }
    // Stored even when no piece got through; GenerateResults passes over a cake without shapes.
    SerializableData()->generationResults.push_back(std::move(cake));
}

// Expects a config index that is in range, which GenerateResults checks first. `mirrored` picks
// the duplicate's id, guid and decoration config, and is passed on to the mesh as well.
Ref<SceneObject> EtchBaseStorage::CreateCakeResult(const IEtchBaseConfig& config, const EtchMaterialHelper& materials,
                                                   const EtchCakeResult& cake, bool mirrored) {
    const EtchBaseStepConfig& step = config.BaseStep(cake.configIndex);
    const Ref<ReferenceId> id = mirrored ? step.duplicateId : cake.cakeId;
    const Ref<SceneObject> root = SceneObject::Create(fmt::format("Cake {}", id ? id->Name() : std::string("None")));
    const Ref<EtchStackingGeneratedCake> generated =
        config.UseAsAssemblyTarget()
            ? Ref<EtchStackingGeneratedCake>(root->AddComponent<EtchStackingGeneratedAssemblyCake>())
            : root->AddComponent<EtchStackingGeneratedCake>();
    generated->SetGuid(mirrored ? cake.duplicateGuid : cake.guid);
    generated->SetReferenceId(id);
    generated->SetTargetDecorationConfig(mirrored ? step.duplicateDecorationConfig : step.targetDecorationConfig);
    for (const SerializedEtchResult& shape : cake.shapes) {
        // Compared with the step's present material list: with three materials, 0 to 2 are
        // accepted. This must come before the index is used below, and a miss costs one piece, not
        // the cake.
        if (shape.materialIndex < 0 || shape.materialIndex >= int(step.etchMaterialConfigs.size())) {
            Log::Error(fmt::format("Cake material with index {} does not exist for step {}", shape.materialIndex,
                                   cake.configIndex));
            continue;
        }
        const Ref<SceneObject> made = Instantiate(config.PolygonResultTemplate().Get(), root);
        made->SetLocalPosition(shape.position);
        made->SetLocalRotation(shape.rotation);
        made->SetLocalScale(Vector3(1));
        const Ref<PolygonTarget> piece = made->GetComponent<PolygonTarget>();
        const auto pair = materials.GetPropertyBlockMaterialPair(step.etchMaterialConfigs[shape.materialIndex]);
        // A damaged or foreign mesh is left out, and the rest of the cake still builds.
        if (!piece->ApplySerializedPath(shape.vertices.data, shape.triangles.data, shape.materialIndex, pair,
                                        mirrored)) {
            Log::Warning("A stored etch piece of step {} has a broken mesh and is left out", cake.configIndex);
            Destroy(made);
            continue;
        }
        if (const auto dirtiness = made->GetComponent<MaterialDirtinessModifier>())
            dirtiness->SetDirtiness(shape.dirtinessFraction);
        // Reached just by pieces whose mesh was accepted, so the cake's list has no entry for one
        // that was destroyed above.
        generated->AddPiece(piece);
    }
    // Scales the root rather than the pieces, so the gaps grow with them: at a scale of 2, a piece
    // stored at 0.5 from the root's origin ends up at 1.
    root->SetLocalScale(cake.outputScale);
    root->AddComponent<VisibleAsResultToggle>()->SetVisible(step.alwaysShowInReveal);
    return root;
}

// Builds in the order of the records, with the mirrored copy straight after its original. Without
// stored data it adds nothing.
void EtchBaseStorage::GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    const auto data = SerializableData();
    if (!data) return;
    const Ref<IEtchBaseConfig> config = GetAttachedConfig<IEtchBaseConfig>();
    const EtchMaterialHelper materials = EtchMaterialHelper::FindFor(*config, step, results);
    for (const EtchCakeResult& cake : data->generationResults) {
        // A slab that the player never cut makes no cake: later steps show their own stand-in.
        if (cake.shapes.empty()) {
            Log::Warning(
                "Etch Cake Result with config index {} has no stored shape(s), possibly due to no input during "
                "that etch step. Skipping generation of result object.",
                cake.configIndex);
            continue;
        }
        // Guards the BaseStep lookups below and in CreateCakeResult: with three steps, 0 to 2 are
        // valid.
        if (cake.configIndex < 0 || cake.configIndex >= config->StepCount()) {
            Log::Error("Config index of etch result exceeds the configured amount. Skipping generation!");
            continue;
        }
        results->AddResultToStep(step, CreateCakeResult(*config, materials, cake, false));
        if (config->BaseStep(cake.configIndex).createMirroredDuplicate)
            results->AddResultToStep(step, CreateCakeResult(*config, materials, cake, true));
    }
}

// Makes a temporary piece for each step, records its uncut rectangle through StoreResults, and
// then builds from the records as if they had been played.
void EtchBaseStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    // Starts from an empty record, so earlier results are replaced and a second call does not
    // double the cakes.
    SetSerializableData(EtchResults());
    const Ref<IEtchBaseConfig> config = GetAttachedConfig<IEtchBaseConfig>();
    const EtchMaterialHelper materials = EtchMaterialHelper::FindFor(*config, step, results);
    for (int i = 0; i < config->StepCount(); ++i) {
        const EtchBaseStepConfig& stepConfig = config->BaseStep(i);
        const Ref<SceneObject> made = Instantiate(config->PolygonResultTemplate().Get());
        const Ref<PolygonTarget> piece = made->GetComponent<PolygonTarget>();
        // Half sizes, as the rectangle is centred on the origin: a cut area of 4 by 2 gives
        // corners at x -2 and 2 and y -1 and 1.
        const float w = stepConfig.cutArea.x / 2, h = stepConfig.cutArea.y / 2;
        // Minus infinity is no real thickness but the mark passed to GenerateMesh when the
        // thickness should match the width.
        const float thickness = stepConfig.matchThicknessToWidth ? -Infinity : stepConfig.thickness;
        const auto pair = stepConfig.etchMaterialConfigs.empty()
                              ? PropertyBlockMaterialPair()
                              : materials.GetPropertyBlockMaterialPair(stepConfig.etchMaterialConfigs[0]);
        const Task<> generation =
            piece->GenerateMesh({{-w, -h}, {-w, h}, {w, h}, {w, -h}}, i, pair, false, false, thickness, true, false);
        RuntimeEtchResult result;
        // Read without awaiting the task above, so the mesh has to be complete by the time
        // GenerateMesh returns. StoreResults drops the piece if there is no shape.
        result.generatedShape = piece->GetPolygonGeneratedShape();
        // Must run while the temporary piece exists, as the collecting version measures its mesh.
        ModifyZeroInputEtchResult(*piece, result);
        StoreResults(i, stepConfig, {result});
        Destroy(made);
    }
    GenerateResults(step, results);
}

// Without a mesh there is nothing to measure, and the result keeps the pose it came with.
void EtchCollectingStorage::ModifyZeroInputEtchResult(const PolygonTarget& piece, RuntimeEtchResult& result) {
    if (!piece.CurrentMesh()) return;
    const Bounds bounds = piece.CurrentMesh()->LocalBounds();
    // Negates the centre in x and z but the lowest point in y. Bounds centred on (1, 2, 3) with
    // their lowest y at 1.5 give the position (-1, -1.5, -3).
    result.position = -Vector3(bounds.center.x, bounds.Min().y, bounds.center.z);
    result.rotation = Quaternion(1, 0, 0, 0);
}

}
