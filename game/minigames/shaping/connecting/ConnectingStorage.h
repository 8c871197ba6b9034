#pragma once

#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"
#include "game/minigames/decorating/results/PlacementResults.h"

namespace Corvane::Project {

/// One finished model: where each attached piece sits on its base, and, unless it dressed an earlier step's output, the
/// model that later steps wear.
struct ModelingConnectingResultData {
    static void Reflect(TypeBuilder<ModelingConnectingResultData>& type);

    const Ref<ReferenceId>& OutputTargetId() const { return outputId; }

    std::string modelGuid;
    PlacementResults visualPlacementResults;
    Ref<DecorationConfig> targetDecorationConfig;
    Ref<ReferenceId> outputId;
    Vector3 outputScale{1};
};

/// Its JSON is the bare list, one for each step that ended with something attached.
struct ModelingConnectingRecord : StepRecord {
    static constexpr size_t MaxModels = 32;

    static void Reflect(TypeBuilder<ModelingConnectingRecord>& type);
    std::string FindFault() const override;

    std::vector<ModelingConnectingResultData> generationResults;
};

class ModelingConnectingStorage : public MiniGameStorage<ModelingConnectingRecord> {
public:
    void SetResults(std::vector<ModelingConnectingResultData> results);
    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    /// The bare base of every step that has one.
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
};

/// A model made in the connecting game, which a decoration wears as its look. Its pieces hang under its root.
class GeneratedModel : public GeneratedDecorationVisual {
public:
    static constexpr std::string_view ROOT_NAME = "GeneratedModelRoot";

    static void Reflect(TypeBuilder<GeneratedModel>& type);

    Ref<SceneObject> RootTransform();
    Ref<SceneObject> GetOrCreateRootTransform();
    Ref<SceneObject> InstantiateCopy() override;
    void SetTargetDecorationConfig(Ref<DecorationConfig> config) { SetTargetDecorationConfigGuid(std::move(config)); }

private:
    void OnCreate() override { rootTransform = GetOrCreateRootTransform(); }

    Ref<SceneObject> rootTransform;
};

/// Holds the rebuilt models, out of sight: decorations of later steps wear copies of them.
class ModelingConnectingResultGroup : public Component {
public:
    static void Reflect(TypeBuilder<ModelingConnectingResultGroup>& type);

    void AddGeneratedModel(const Ref<GeneratedModel>& model);
    const std::vector<Ref<GeneratedModel>>& GeneratedModels() const { return generatedModels; }

private:
    void OnStart() override { Owner()->SetActive(false); }

    std::vector<Ref<GeneratedModel>> generatedModels;
};

}
