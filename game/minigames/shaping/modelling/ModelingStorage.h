#pragma once

#include "game/minigames/core/storage/MiniGameStorage.h"
#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"
#include "game/minigames/shaping/modelling/ModelingConfig.h"

namespace Corvane::Project {

class ColorOutputManager;

/// One moulded shape.
struct ModelingResultData {
    static void Reflect(TypeBuilder<ModelingResultData>& type);

    ModelingResultData() = default;
    ModelingResultData(int stepIndex, std::string guid, Ref<ReferenceId> targetId, float scale, bool startHidden);

    void StoreResult(ISplineModeller& modeller) { splineGenerationData.StoreResults(modeller); }
    void SetTargetDecorationConfig(Ref<DecorationConfig> config) { targetDecorationConfig = std::move(config); }

    std::string guid;
    Ref<ReferenceId> targetId;
    /// Of the config's steps.
    int stepIndex = 0;
    float scale = 1;
    SplineModelingGenerationData splineGenerationData;
    Ref<DecorationConfig> targetDecorationConfig;
    /// The rebuilt root is shown only as a result.
    bool startHidden = false;
};

/// Its JSON is the bare list, one for each played step in the order of play.
struct ModelingRecord : StepRecord {
    static constexpr size_t MaxResults = 64;

    static void Reflect(TypeBuilder<ModelingRecord>& type);
    std::string FindFault() const override;

    std::vector<ModelingResultData> generationResults;
};

/// Rebuilds each moulded shape under a "Spline Modeling Root", which later steps find by the step's target id.
class ModelingStorage : public MiniGameStorage<ModelingRecord> {
public:
    void StoreResult(ModelingResultData data);
    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    /// The first step's shape as authored, with a roughened top outline.
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
};

/// A rebuilt shape, which later steps paint, copy and wear as a decoration.
class ModelingResult : public GeneratedDecorationVisual, public IPaintingTarget {
public:
    static void Reflect(TypeBuilder<ModelingResult>& type);

    const Ref<SplineModelingResultTarget>& ModelingResultTarget() const { return modelingResultTarget; }
    void SetModelingResult(Ref<SplineModelingResultTarget> target) { modelingResultTarget = std::move(target); }
    void SetMaterialProperties(const PropertyBlock& block) { modelingResultTarget->SetMaterialProperties(block); }
    Ref<SceneObject> RootGameObject() const override { return Owner(); }
    Ref<SceneObject> PaintableGameObject() const override { return modelingResultTarget->Owner(); }
    Ref<SceneObject> InstantiateCopy() override;

private:
    Ref<SplineModelingResultTarget> modelingResultTarget;
};

/// Tints a moulded shape with a colour mixed in an earlier step.
class ModelingMaterialHelper {
public:
    explicit ModelingMaterialHelper(Ref<ColorOutputManager> colorOutputManager)
        : colorOutputManager(std::move(colorOutputManager)) {}
    PropertyBlock GetPropertyBlock(const ModelingStepConfiguration& step) const;

private:
    Ref<ColorOutputManager> colorOutputManager;
};

}
