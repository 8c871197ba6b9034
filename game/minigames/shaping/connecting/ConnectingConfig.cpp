/*
 * Describes the connecting game's configs to reflection, adds up their step times and validates
 * them. Validation also writes: it sets the text flag of each step from the config's clipboard
 * behaviour, so the steps agree with the clipboard. The base config and the override share the
 * helpers for both jobs.
 */
#include "game/minigames/shaping/connecting/ConnectingConfig.h"

#include "engine/core/Reflection.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/shaping/connecting/ConnectingStorage.h"

namespace Corvane::Project {
namespace {

// Writes the flag both ways: TextOverride sets it on each step, and any other behaviour clears it,
// even where it was set by hand.
void UseTextReferenceFor(std::vector<ModelingConnectingStepConfig>& steps, ClipboardBehaviour behaviour) {
    for (auto& step : steps) step.SetUseTextReference(behaviour == ClipboardBehaviour::TextOverride);
}

}

void ModelingConnectingStepConfig::Reflect(TypeBuilder<ModelingConnectingStepConfig>& type) {
    using Self = ModelingConnectingStepConfig;
    type.Field("stepDuration", &Self::stepDuration)
        .Field("useReferenceText", &Self::useReferenceText)
        .Field("referenceTextTerm", &Self::referenceTextTerm)
        .Field("referenceGameObject", &Self::referenceGameObject)
        .Field("overrideReferenceTransform", &Self::overrideReferenceTransform)
        .Field("referenceTransformOverride", &Self::referenceTransformOverride)
        .Field("decoratePreviousInput", &Self::decoratePreviousInput)
        .Field("previousInputId", &Self::previousInputId)
        .Field("baseDecorationConfig", &Self::baseDecorationConfig)
        .Field("baseTransformOverride", &Self::baseTransformOverride)
        .Field("attachableDecorationConfigs", &Self::attachableDecorationConfigs)
        .Field("outputScale", &Self::outputScale)
        .Field("outputVisualId", &Self::outputVisualId)
        .Field("targetDecorationConfig", &Self::targetDecorationConfig)
        .Field("overrideLazySusanStick", &Self::overrideLazySusanStick)
        .Field("customAssetReferenceLazySusanStick", &Self::customAssetReferenceLazySusanStick);
}

// An empty list gives 0. Two steps left at the default of 500 seconds give 1000.
float IModelingConnectingConfig::SumOfStepDurations(const std::vector<ModelingConnectingStepConfig>& steps) {
    float sum = 0;
    for (const auto& step : steps) sum += step.StepDuration();
    return sum;
}

void ModelingConnectingMiniGameConfig::Reflect(TypeBuilder<ModelingConnectingMiniGameConfig>& type) {
    type.Base<MiniGameConfig>().Field("steps", &ModelingConnectingMiniGameConfig::steps);
}

std::shared_ptr<MiniGameStorageBase> ModelingConnectingMiniGameConfig::CreateStorage() const {
    return std::make_shared<ModelingConnectingStorage>();
}

// An empty list breaks the expectation below, and the flag update then has nothing to change.
void ModelingConnectingMiniGameConfig::OnValidate(Validation& validation) {
    MiniGameConfig::OnValidate(validation);
    validation.Expect(!steps.empty(), "it needs at least one step");
    UseTextReferenceFor(steps, GetClipboardBehaviour());
}

void ModelingConnectingConfigOverride::Reflect(TypeBuilder<ModelingConnectingConfigOverride>& type) {
    type.Base<MiniGameConfigOverrideBase>()
        .Field("overrideSteps", &ModelingConnectingConfigOverride::overrideSteps)
        .Field("steps", &ModelingConnectingConfigOverride::steps);
}

// Only the override's own steps are updated, and only while they are in use. With overrideSteps
// off, Steps() returns the base config's list, whose flags follow the base config's own clipboard
// behaviour.
void ModelingConnectingConfigOverride::OnValidate(Validation& validation) {
    MiniGameConfigOverrideBase::OnValidate(validation);
    if (overrideSteps) UseTextReferenceFor(steps, GetClipboardBehaviour());
}

}
