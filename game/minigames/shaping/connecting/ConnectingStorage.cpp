/*
 * Saves the models made in the connecting game as a record and builds scene objects again from
 * that record. The rebuild runs in list order, because each model that is made joins the visuals
 * offered to the models after it. When the player has made nothing, a record is put together from
 * the step configs and sent through the same rebuild, so both cases end in the same kind of
 * result. The rebuilt models hang under one group object, which is handed to the step's results.
 */
#include "game/minigames/shaping/connecting/ConnectingStorage.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "framework/core/json/JsonMarks.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/results/PlacementResultGenerators.h"
#include "game/minigames/shaping/connecting/ConnectingConfig.h"

namespace Corvane::Project {

void ModelingConnectingResultData::Reflect(TypeBuilder<ModelingConnectingResultData>& type) {
    using Self = ModelingConnectingResultData;
    type.Record()
        .Field("modelGuid", &Self::modelGuid)
        .Field("visualPlacementResults", &Self::visualPlacementResults)
        .Field("targetDecorationConfig", &Self::targetDecorationConfig)
        .Field("outputId", &Self::outputId)
        .Field("outputScale", &Self::outputScale);
}

void ModelingConnectingRecord::Reflect(TypeBuilder<ModelingConnectingRecord>& type) {
    // The mark refers to the field registered below by its name, so a rename has to change both
    // strings.
    type.Base<StepRecord>()
        .Record()
        .Mark(JsonContent{"generationResults"})
        .Field("generationResults", &ModelingConnectingRecord::generationResults);
}

// Gives the first fault found as text; an empty string means that the record can be used. A list
// of 32 models passes and one of 33 does not.
std::string ModelingConnectingRecord::FindFault() const {
    if (generationResults.size() > MaxModels) return "it has too many models";
    for (const auto& model : generationResults) {
        if (auto fault = model.visualPlacementResults.FindFault(); !fault.empty()) return fault;
        // Each axis must lie strictly between 0 and 100, so a flat (0), mirrored (negative) or NaN
        // scale is refused, and so is 100 itself.
        if (!std::ranges::all_of(std::array{model.outputScale.x, model.outputScale.y, model.outputScale.z},
                                 [](float s) { return std::isfinite(s) && s > 0 && s < 100; }))
            return "a model has an unusable scale";
    }
    return {};
}

void ModelingConnectingStorage::SetResults(std::vector<ModelingConnectingResultData> results) {
    ModelingConnectingRecord record;
    record.generationResults = std::move(results);
    SetSerializableData(std::move(record));
}

void ModelingConnectingStorage::GenerateResults(Ref<MiniGameSequenceStep> step,
                                                Ref<SequenceGenerationResults> results) {
    // Without a record nothing is added to the results, not even an empty group.
    const auto record = SerializableData();
    if (!record) return;
    // Both lists are gathered once, before the loop. Only `visuals` is added to afterwards, as
    // models are finished.
    std::vector<Ref<IAssemblyTarget>> targets =
        MiniGameStepUtilities::GetComponentsInChildren<IAssemblyTarget>(step, results);
    GeneratedVisuals visuals =
        MiniGameStepUtilities::GetComponentsInChildren<IGeneratedDecorationVisual>(step, results);
    std::vector<Ref<IIdentifiable>> identifiables = GetIdentifiableObjectsFromResults(results);

    const Ref<SceneObject> groupObject = SceneObject::Create("Modeling Result Group");
    const Ref<ModelingConnectingResultGroup> group = groupObject->AddComponent<ModelingConnectingResultGroup>();
    for (int i = 0; i < std::ssize(record->generationResults); ++i) {
        const ModelingConnectingResultData& data = record->generationResults[i];
        // Stays null for a step that dressed an earlier output. Its pieces are then generated with
        // no root of their own, and the group gets no entry for it.
        Ref<GeneratedModel> model;
        if (data.targetDecorationConfig) {
            model = SceneObject::Create(fmt::format("ModeledGameObject_{}", i))->AddComponent<GeneratedModel>();
            // The guid comes from the record and is not made here, so rebuilding the same record
            // gives the model the same guid again.
            model->SetGuid(data.modelGuid);
            model->SetReferenceId(data.outputId);
            model->SetTargetDecorationConfig(data.targetDecorationConfig);
        }
        PlacementResultVisualsGenerator::GenerateResults(data.visualPlacementResults,
                                                         model ? model->GetOrCreateRootTransform() : nullptr, nullptr,
                                                         targets, visuals);
        if (!model) continue;
        group->AddGeneratedModel(model);
        identifiables.push_back(model);
        // Scaled only after the pieces have been generated under a root of scale 1, so that the
        // scale acts on the assembled model as a whole.
        model->GetOrCreateRootTransform()->SetLocalScale(data.outputScale);
        // Added after its own pieces are done: model 2 can wear models 0 and 1, but never itself
        // or a later one.
        visuals.push_back(model);
    }
    groupObject->AddComponent<VisibleAsResultToggle>()->SetVisible(false);
    results->AddResultToStep(step, groupObject);
}

// Makes one entry for each configured step, including those that decorate an earlier output and so
// have no base to place.
void ModelingConnectingStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step,
                                                       Ref<SequenceGenerationResults> results) {
    ModelingConnectingRecord record;
    const GeneratedVisuals visuals =
        MiniGameStepUtilities::GetComponentsInChildren<IGeneratedDecorationVisual>(step, results);
    for (const ModelingConnectingStepConfig& stepConfig : GetAttachedConfig<IModelingConnectingConfig>()->Steps()) {
        ModelingConnectingResultData& data = record.generationResults.emplace_back();
        data.visualPlacementResults.reconstructWithPhysics = false;
        // The base instance lives only until its placement has been stored, and is destroyed at
        // the end of this block.
        if (!stepConfig.decoratePreviousInput && stepConfig.baseDecorationConfig) {
            const Ref<DecorationObject> base = stepConfig.baseDecorationConfig->CreateInstance();
            base->RemovePhysics();
            if (stepConfig.baseDecorationConfig->useGeneratedVisual) {
                // The first match wins, and null entries are passed over. The base gets a copy, so
                // the visual in the list stays free for other steps that want it. If none matches,
                // the error is logged and the base is stored without it.
                const auto visual = std::ranges::find_if(visuals, [&](const auto& each) {
                    return each && each->TargetDecorationConfig() == stepConfig.baseDecorationConfig;
                });
                if (visual != visuals.end())
                    base->ApplyVisual((*visual)->InstantiateCopy(), false, false);
                else
                    Log::Error("decoration config {} was marked to use generatedvisuals, but no matching generated "
                               "decoration visual could be found",
                               stepConfig.baseDecorationConfig->Name());
            }
            data.visualPlacementResults.StorePlacementResult(base, nullptr, nullptr);
            Destroy(base->Owner());
        }
        // A new guid for each call, unlike the rebuild, which reuses the stored one.
        data.modelGuid = GuidHelper::GetGuid();
        data.outputScale = stepConfig.outputScale;
        data.targetDecorationConfig = stepConfig.targetDecorationConfig;
        data.outputId = stepConfig.outputVisualId;
    }
    // Must come before the rebuild, which reads its input from the stored record and not from this
    // local one.
    SetSerializableData(std::move(record));
    GenerateResults(step, results);
}

void GeneratedModel::Reflect(TypeBuilder<GeneratedModel>& type) {
    type.Base<GeneratedDecorationVisual>();
}

// Looks the root up once and keeps it, while `GetOrCreateRootTransform` searches the children
// afresh at each call.
Ref<SceneObject> GeneratedModel::RootTransform() {
    if (!rootTransform) rootTransform = GetOrCreateRootTransform();
    return rootTransform;
}

// A root is created only when the object has no children at all. Otherwise the child called
// `ROOT_NAME` is taken, if it hangs directly below the object; failing that, the first child
// serves as the root.
Ref<SceneObject> GeneratedModel::GetOrCreateRootTransform() {
    if (Owner()->ChildCount() > 0) {
        const Ref<SceneObject> named = Owner()->Find(ROOT_NAME);
        return named && named->Parent() == Owner() ? named : Owner()->Child(0);
    }
    const Ref<SceneObject> root = SceneObject::Create(std::string(ROOT_NAME), Owner());
    root->SetLocalPosition(Vector3(0));
    root->SetLocalRotation(Quaternion());
    root->SetLocalScale(Vector3(1));
    return root;
}

// Requires the copied object to carry a `GeneratedModel`. The copy's root is pointed at the copy's
// own first child, so that work on the copy's root does not reach this model's pieces.
Ref<SceneObject> GeneratedModel::InstantiateCopy() {
    const Ref<SceneObject> copy = GeneratedDecorationVisual::InstantiateCopy();
    const Ref<GeneratedModel> model = copy->GetComponent<GeneratedModel>();
    model->SetTargetDecorationConfig(TargetDecorationConfig());
    model->SetReferenceId(GetReferenceId());
    if (copy->ChildCount() > 0) model->rootTransform = copy->Child(0);
    return copy;
}

void ModelingConnectingResultGroup::Reflect(TypeBuilder<ModelingConnectingResultGroup>& type) {
    type.Base<Component>().Field("generatedModels", &ModelingConnectingResultGroup::generatedModels);
}

// Also moves the model's object below the group, so switching the group's object off takes the
// model with it.
void ModelingConnectingResultGroup::AddGeneratedModel(const Ref<GeneratedModel>& model) {
    generatedModels.push_back(model);
    model->Owner()->SetParent(Owner());
}

}
