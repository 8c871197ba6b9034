/*
 * Describes and checks the settings of the moulding game, and turns stored moulding data back into
 * scene objects. StoreResult collects shapes in a ModelingRecord; GenerateResults later rebuilds
 * each usable one from its spline data and the step it came from, and adds it to the sequence's
 * results. GenerateNoInputResults makes a record from the first step without a player and sends it
 * down the same path. Stored data refers to steps by index, so reordering a config's steps changes
 * which settings an older record picks up.
 */
#include "game/minigames/shaping/modelling/ModelingStorage.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "framework/core/json/JsonMarks.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/painting/results/ModelPaintingResultData.h"
#include "game/minigames/shaping/splinemodelling/NoInputSplineModeller.h"

namespace Corvane::Project {

void ModelingMultiStepConfiguration::PartialStep::Reflect(TypeBuilder<PartialStep>& type) {
    type.Field("duration", &PartialStep::duration).Field("orientation", &PartialStep::orientation);
}

void ModelingMultiStepConfiguration::Reflect(TypeBuilder<ModelingMultiStepConfiguration>& type) {
    type.Field("steps", &ModelingMultiStepConfiguration::steps);
}

void ModelingStepConfiguration::Reflect(TypeBuilder<ModelingStepConfiguration>& type) {
    using Self = ModelingStepConfiguration;
    type.Field("shape", &Self::shape).Required().Field("targetId", &Self::targetId);
    type.Field("hideAfterGeneratedByDefault", &Self::hideAfterGeneratedByDefault);
    type.Field("noiseAmount", &Self::noiseAmount).Field("noiseScale", &Self::noiseScale);
    type.Field("outputScale", &Self::outputScale).Field("alignOutputY", &Self::alignOutputY);
    type.Field("targetDecorationConfig", &Self::targetDecorationConfig).Field("colorInputId", &Self::colorInputId);
    type.Field("colorSlotToApply", &Self::colorSlotToApply).Field("isMultiStep", &Self::isMultiStep);
    type.Field("multiStepConfiguration", &Self::multiStepConfiguration).Field("stepDuration", &Self::stepDuration);
    type.Field("referenceTemplate", &Self::referenceTemplate);
    type.Field("overrideReferenceTransform", &Self::overrideReferenceTransform);
    type.Field("referenceTransform", &Self::referenceTransform).Field("referenceTextTerm", &Self::referenceTextTerm);
}

namespace {

// Adds up in double and rounds to float once at the end, which keeps small errors from piling up.
// Steps of 20, 30 and 15 seconds give 65; an empty list gives 0, not an empty optional.
std::optional<float> SumOfDurations(const std::vector<ModelingStepConfiguration>& steps) {
    double total = 0;
    for (const ModelingStepConfiguration& step : steps) total += step.stepDuration.Seconds();
    return float(total);
}

void ValidateSteps(Validation& validation, const std::vector<ModelingStepConfiguration>& steps) {
    for (const ModelingStepConfiguration& step : steps) {
        // A multi-step step may leave stepDuration at zero, as its partial steps have durations of
        // their own. The next check makes sure that it has at least one.
        validation.Expect(step.stepDuration.Seconds() > 0 || step.isMultiStep, "a step needs a stepDuration");
        validation.Expect(!step.isMultiStep || !step.multiStepConfiguration.steps.empty(),
                          "a multi-step step needs partial steps");
    }
}

}

void ModelingMiniGameConfig::Reflect(TypeBuilder<ModelingMiniGameConfig>& type) {
    using Self = ModelingMiniGameConfig;
    type.Base<MiniGameConfig>().Field("lazySusanTemplate", &Self::lazySusanTemplate).Required();
    type.Field("steps", &Self::steps).Field("soArtisticDistanceRequired", &Self::soArtisticDistanceRequired);
}

std::optional<float> ModelingMiniGameConfig::MaximumGameTime() const {
    return SumOfDurations(steps);
}

std::shared_ptr<MiniGameStorageBase> ModelingMiniGameConfig::CreateStorage() const {
    return std::make_shared<ModelingStorage>();
}

void ModelingMiniGameConfig::OnValidate(Validation& validation) {
    MiniGameConfig::OnValidate(validation);
    ValidateSteps(validation, steps);
}

void ModelingConfigOverride::Reflect(TypeBuilder<ModelingConfigOverride>& type) {
    type.Base<MiniGameConfigOverrideBase>().Field("overrideSteps", &ModelingConfigOverride::overrideSteps);
    type.Field("steps", &ModelingConfigOverride::steps);
}

std::optional<float> ModelingConfigOverride::MaximumGameTime() const {
    // Goes through Steps(), not the steps field, so the sum follows whichever list that accessor
    // picks.
    return SumOfDurations(Steps());
}

void ModelingConfigOverride::OnValidate(Validation& validation) {
    MiniGameConfigOverrideBase::OnValidate(validation);
    // With overrideSteps off, an incomplete list in this object raises no complaint.
    if (overrideSteps) ValidateSteps(validation, steps);
}

ModelingResultData::ModelingResultData(int stepIndex, std::string guid, Ref<ReferenceId> targetId, float scale, bool)
    : guid(std::move(guid)), targetId(std::move(targetId)), stepIndex(stepIndex), scale(scale) {}

void ModelingResultData::Reflect(TypeBuilder<ModelingResultData>& type) {
    using Self = ModelingResultData;
    type.Record().Field("guid", &Self::guid).Field("targetId", &Self::targetId).Field("stepIndex", &Self::stepIndex);
    type.Field("scale", &Self::scale).Field("splineGenerationData", &Self::splineGenerationData);
    type.Field("targetDecorationConfig", &Self::targetDecorationConfig).Field("startHidden", &Self::startHidden);
}

void ModelingRecord::Reflect(TypeBuilder<ModelingRecord>& type) {
    type.Base<StepRecord>().Record().Mark(JsonContent{"generationResults"});
    type.Field("generationResults", &ModelingRecord::generationResults);
}

// Returns the first fault found, or an empty string for a usable record. It sees the record
// without its config, so it can refuse a negative step index but not one past the last step;
// GenerateResults checks that.
std::string ModelingRecord::FindFault() const {
    if (generationResults.size() > MaxResults) return "it has too many shapes";
    for (const ModelingResultData& result : generationResults) {
        if (result.stepIndex < 0) return "a shape has a negative step index";
        // The isfinite test is needed for NaN, which makes both comparisons false and would
        // otherwise pass. A scale of 100 is accepted, while 0 and 100.5 are refused.
        if (!std::isfinite(result.scale) || result.scale <= 0 || result.scale > 100) return "a shape has a bad scale";
        if (std::string fault = result.splineGenerationData.FindFault(); !fault.empty()) return fault;
    }
    return {};
}

void ModelingStorage::StoreResult(ModelingResultData data) {
    // The first shape creates the record; later ones are appended, so the order of storing is
    // kept.
    if (!SerializableData()) SetSerializableData(ModelingRecord());
    SerializableData()->generationResults.push_back(std::move(data));
}

// Builds one object tree for each stored shape: a root with the result's components, a scale node
// under it, and the mesh under that. Without stored data it adds nothing.
void ModelingStorage::GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    const auto data = SerializableData();
    if (!data || data->generationResults.empty()) return;
    const auto& steps = GetAttachedConfig<IModelingConfig>()->Steps();
    for (const ModelingResultData& result : data->generationResults) {
        // The size is cast to int so that both sides are signed. With 3 steps, indices 0 to 2 pass
        // and 3 is logged and skipped, while the remaining shapes are still built.
        if (result.stepIndex < 0 || result.stepIndex >= int(steps.size())) {
            Log::Error("A moulded shape names step {}, but the config has {} steps; it is left out", result.stepIndex,
                       steps.size());
            continue;
        }
        const ModelingStepConfiguration& stepConfig = steps[size_t(result.stepIndex)];
        const Ref<SceneObject> root = SceneObject::Create("Spline Modeling Root");
        // A node of its own for the scale keeps the root unscaled, so components and children
        // placed on the root are not resized with the shape.
        const Ref<SceneObject> scaleRoot = SceneObject::Create("Scale Root", root);
        if (result.startHidden) root->AddComponent<VisibleAsResultToggle>();
        const Ref<SplineModelingResultTarget> target = result.splineGenerationData.GenerateResultBasedOnData(false);
        target->SetRootGameObject(root);
        target->Owner()->SetParent(scaleRoot, Keep::LocalPose);
        // Lifts the mesh until its lowest point is at the height of the scale node. If the bounds
        // start at y = -0.4, the shape moves up by 0.4. The offset lies below the scale node, so
        // it is scaled along with the mesh and the base stays at zero for any scale.
        if (stepConfig.alignOutputY && target->GetMesh())
            target->Owner()->SetLocalPosition({0, -target->GetMesh()->LocalBounds().Min().y, 0});
        scaleRoot->SetLocalScale(Vector3(result.scale));
        const Ref<ModelingResult> modelingResult = root->AddComponent<ModelingResult>();
        modelingResult->SetGuid(result.guid);
        modelingResult->SetReferenceId(result.targetId);
        modelingResult->SetModelingResult(target);
        modelingResult->SetTargetDecorationConfigGuid(result.targetDecorationConfig);
        // Looked up only when the step names a colour input. The null that other steps get is
        // harmless, because GetPropertyBlock returns before it looks at the manager.
        const auto colours =
            stepConfig.colorInputId
                ? MiniGameStepUtilities::GetComponentForId<ColorOutputManager>(stepConfig.colorInputId, step, results)
                : nullptr;
        target->SetMaterialProperties(ModelingMaterialHelper(colours).GetPropertyBlock(stepConfig));
        results->AddResultToStep(step, root);
    }
}

// Produces a result from the first step alone, however many the config has. The new record
// replaces the one held in this storage, and an empty step list leaves that untouched.
void ModelingStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    const auto& steps = GetAttachedConfig<IModelingConfig>()->Steps();
    if (steps.empty()) return;
    const ModelingStepConfiguration& first = steps.front();
    ModelingRecord record;
    // A reference into the record's vector, so the entry must be filled in before the record is
    // moved into the storage. Its step index is 0, which GenerateResults accepts because the list
    // is known not to be empty here.
    ModelingResultData& result =
        record.generationResults.emplace_back(0, GuidHelper::GetGuid(), first.targetId, first.outputScale, false);
    result.SetTargetDecorationConfig(first.targetDecorationConfig);
    NoInputSplineModeller modeller(first.shape, first.noiseAmount, first.noiseScale);
    // Copies the modeller's outcome into the entry; GenerateResults works from this data and not
    // from the modeller.
    result.StoreResult(modeller);
    SetSerializableData(std::move(record));
    GenerateResults(step, results);
    modeller.Dispose();
}

void ModelingResult::Reflect(TypeBuilder<ModelingResult>& type) {
    type.Base<GeneratedDecorationVisual>().Field("modelingResultTarget", &ModelingResult::modelingResultTarget);
}

// Makes a visible duplicate that counts as the same result: it takes over the guid, and it is
// activated even if the source was hidden.
Ref<SceneObject> ModelingResult::InstantiateCopy() {
    const Ref<SceneObject> copy = Instantiate(Owner());
    copy->GetComponent<ModelingResult>()->SetGuid(GetGuid());
    copy->SetActive(true);
    // Inactive children are included, since parts of the shape may be switched off at this point.
    // Triggers keep their setting; other mesh colliders become convex, which the physics engine
    // requires of meshes on moving, non-kinematic bodies.
    for (const Ref<MeshCollider>& collider : copy->GetComponentsInChildren<MeshCollider>(Inactive::Include)) {
        if (!collider->isTrigger) collider->convex = true;
    }
    // The paint lies on the shape, below the root.
    const auto from = Owner()->GetComponentInChildren<PaintingResultVisualizer>(Inactive::Include);
    const auto to = copy->GetComponentInChildren<PaintingResultVisualizer>(Inactive::Include);
    // The paint is carried over explicitly, and only if both trees have a visualizer; an unpainted
    // shape skips this.
    if (from && to) from->CloneTo(*to);
    return copy;
}

// Gives a block with the step's base colour, or an empty one that leaves the material's own colour
// in force. A step without a colour input is normal and stays silent, whereas an input without a
// manager is logged as an error.
PropertyBlock ModelingMaterialHelper::GetPropertyBlock(const ModelingStepConfiguration& step) const {
    PropertyBlock block;
    if (!step.colorInputId) return block;
    if (!colorOutputManager) {
        Log::Error("An Modeling step config has a color input configured, but no color output manager was provided on "
                   "initialization");
        return block;
    }
    const Color colour = colorOutputManager->GetColorForSlot(step.colorSlotToApply);
    // The four channels are passed on unchanged, alpha included: a colour of (1, 0.5, 0, 1)
    // becomes the vector (1, 0.5, 0, 1).
    block.SetVector("_BaseColor", Vector4(colour.r, colour.g, colour.b, colour.a));
    return block;
}

}
