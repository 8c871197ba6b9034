/*
 * Describes the settings of a model painting game to the loader and works out how long the game
 * lasts. The base config and its override pass themselves to the same utility functions as an
 * IModelPaintingConfig, so both follow one set of timing rules. After loading, each also derives
 * the text flag of its steps from the clipboard behaviour. There are two separate answers about
 * time: MaximumGameTime adds up the configured steps, while GetModelPaintingMiniGameDuration
 * counts only the steps whose targets were generated and works in whole seconds.
 */
#include "game/minigames/painting/modelpainting/ModelPaintingConfig.h"

#include "engine/core/Reflection.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/painting/modelpainting/ModelPaintingStorage.h"
#include "presentation/cameras/CameraID.h"

#include <cmath>

namespace Corvane::Project {
namespace {

/// To the nearest second, a half going to the even one.
double RoundSeconds(double seconds) {
    // `nearbyint` follows the current floating-point rounding mode, and the default mode gives the
    // result described: 2.5 becomes 2 and 3.5 becomes 4. `std::round` would make 2.5 into 3 and so
    // change game times.
    return std::nearbyint(seconds);
}

// Writes the flag into the single step and into every step of the list, whichever of the two is in
// use. A loaded `useTextReference` does not survive this: TextOverride sets them all to true, and
// any other behaviour sets them all to false.
void FollowClipboard(ClipboardBehaviour behaviour, ModelPaintingMultiStepConfig& steps, ModelPaintingStepConfig& one) {
    const bool text = behaviour == ClipboardBehaviour::TextOverride;
    for (ModelPaintingStepConfig& step : steps.stepConfigs) step.useTextReference = text;
    one.useTextReference = text;
}

}

void ModelPaintingStepConfig::Reflect(TypeBuilder<ModelPaintingStepConfig>& type) {
    using Self = ModelPaintingStepConfig;
    type.Field("targetIds", &Self::targetIds).Field("stepDuration", &Self::stepDuration);
    type.Field("paintResolution", &Self::paintResolution).Field("downscaleResolution", &Self::downscaleResolution);
    type.Field("isReference2D", &Self::isReference2D).Field("useTextReference", &Self::useTextReference);
    type.Field("referenceTextTerm", &Self::referenceTextTerm).Field("referenceGameObject", &Self::referenceGameObject);
    type.Field("paintBrushEffectPrefab", &Self::paintBrushEffectPrefab)
        .Field("placeholderPrefabs", &Self::placeholderPrefabs);
    type.Field("colorInputId", &Self::colorInputId);
    type.Field("overrideBrushToColorSlots", &Self::overrideBrushToColorSlots)
        .Field("brushToColorSlotsOverride", &Self::brushToColorSlotsOverride);
    type.Field("overridePaintingConfig", &Self::overridePaintingConfig)
        .Field("paintingConfigOverride", &Self::paintingConfigOverride);
    type.Field("cameraID", &Self::cameraID);
    type.Field("showPrompt", &Self::showPrompt).Field("promptId", &Self::promptId);
    type.Field("showGesture", &Self::showGesture).Field("gestureId", &Self::gestureId);
    type.Field("showDontForgetTheBackPrompt", &Self::showDontForgetTheBackPrompt)
        .Field("dontForgetTheBackPromptTimeFraction", &Self::dontForgetTheBackPromptTimeFraction);
    type.Field("restoreLazySusanPositionAtStart", &Self::restoreLazySusanPositionAtStart)
        .Field("overviewPreviousStep", &Self::overviewPreviousStep)
        .Field("skipLazySusanSwap", &Self::skipLazySusanSwap);
    type.Field("adjustLazySusanPosition", &Self::adjustLazySusanPosition)
        .Field("lazySusanTransformOverride", &Self::lazySusanTransformOverride);
    type.Field("lockLazySusan", &Self::lockLazySusan)
        .Field("overrideLazySusan", &Self::overrideLazySusan)
        .Field("lazySusanOverridePrefab", &Self::lazySusanOverridePrefab);
    type.Field("modelScale", &Self::modelScale).Field("referencesForEachRotation", &Self::referencesForEachRotation);
}

void ModelPaintingMiniGameConfig::Reflect(TypeBuilder<ModelPaintingMiniGameConfig>& type) {
    using Self = ModelPaintingMiniGameConfig;
    type.Base<MiniGameConfig>();
    type.Field("useMultiStep", &Self::useMultiStep).Field("multiStepConfig", &Self::multiStepConfig);
    type.Field("stepConfig", &Self::stepConfig).Field("rotateBehaviour", &Self::rotateBehaviour);
    type.Field("rotateTimerInterval", &Self::rotateTimerInterval)
        .Field("rotateTimerRotationCount", &Self::rotateTimerRotationCount);
    type.Field("beautyShotType", &Self::beautyShotType)
        .Field("beautyShotSpinningSpeed", &Self::beautyShotSpinningSpeed)
        .Field("beautyShotSpinningDuration", &Self::beautyShotSpinningDuration);
    type.Field("paintingConfig", &Self::paintingConfig).Required().Field("brushToColorSlots", &Self::brushToColorSlots);
    type.Field("useAnotherColorTimerFraction", &Self::useAnotherColorTimerFraction)
        .Field("enableUseAnotherColorPrompt", &Self::enableUseAnotherColorPrompt)
        .Field("soArtisticDistanceRequired", &Self::soArtisticDistanceRequired);
}

std::shared_ptr<MiniGameStorageBase> ModelPaintingMiniGameConfig::CreateStorage() const {
    return std::make_shared<ModelPaintingStorage>();
}

void ModelPaintingMiniGameConfig::OnAfterLoad() {
    MiniGameConfig::OnAfterLoad();
    // Has to follow the loading of the steps, because loaded values would otherwise overwrite the
    // derived flags.
    FollowClipboard(GetClipboardBehaviour(), multiStepConfig, stepConfig);
}

std::optional<float> ModelPaintingMiniGameConfig::MaximumGameTime() const {
    return ModelPaintingMiniGameConfigUtilities::MaximumGameTime(*this);
}

Duration ModelPaintingMiniGameConfig::CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults,
                                                            Ref<MiniGameSequenceStep> step,
                                                            Duration baseGameTime) const {
    return ModelPaintingMiniGameConfigUtilities::GetModelPaintingMiniGameDuration(generationResults, step, baseGameTime,
                                                                                  *this);
}

void ModelPaintingConfigOverride::Reflect(TypeBuilder<ModelPaintingConfigOverride>& type) {
    using Self = ModelPaintingConfigOverride;
    type.Base<MiniGameConfigOverrideBase>();
    type.Field("overrideSteps", &Self::overrideSteps).Field("useMultiStep", &Self::useMultiStep);
    type.Field("stepConfig", &Self::stepConfig).Field("multiStepConfig", &Self::multiStepConfig);
    type.Field("overrideBrushToColorConfig", &Self::overrideBrushToColorConfig)
        .Field("brushToColorChannelArray", &Self::brushToColorChannelArray);
}

void ModelPaintingConfigOverride::OnLoad() {
    // An override that keeps the base's steps takes over the base's mode as well, replacing its
    // own loaded flag. Without a base the loaded value stands.
    if (!overrideSteps && BaseConfig()) useMultiStep = BaseConfig()->UseMultiStep();
    // At most one of these two is true. Both are false while the steps are not overridden;
    // otherwise `useMultiStep` picks which one is set.
    showMultiStepConfig = overrideSteps && useMultiStep;
    showStepConfig = overrideSteps && !useMultiStep;
    // Only the override's own steps are touched, and only when they are in use; the base's steps
    // are left to its own OnAfterLoad.
    if (overrideSteps && BaseConfig()) FollowClipboard(GetClipboardBehaviour(), multiStepConfig, stepConfig);
}

std::optional<float> ModelPaintingConfigOverride::MaximumGameTime() const {
    return ModelPaintingMiniGameConfigUtilities::MaximumGameTime(*this);
}

Duration ModelPaintingConfigOverride::CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults,
                                                            Ref<MiniGameSequenceStep> step,
                                                            Duration baseGameTime) const {
    return ModelPaintingMiniGameConfigUtilities::GetModelPaintingMiniGameDuration(generationResults, step, baseGameTime,
                                                                                  *this);
}

namespace ModelPaintingMiniGameConfigUtilities {

// Uses the plain step durations, neither rounded nor replaced by the rotate timer, and counts
// steps whether or not their targets were generated. The result can therefore differ from
// GetModelPaintingMiniGameDuration for the same config.
std::optional<float> MaximumGameTime(const IModelPaintingConfig& config) {
    if (config.UseMultiStep()) {
        // Steps of 30 and 45 seconds give 75. An empty list gives a maximum of 0, not an absent
        // one.
        float total = 0;
        for (const ModelPaintingStepConfig& step : config.MultiStepConfig().StepConfigs()) total += step.StepDuration();
        return total;
    }
    const float only = config.StepConfig().StepDuration();
    // For a single step a duration of 0 means that there is no maximum, so callers must handle an
    // empty result.
    return only != 0 ? std::optional(only) : std::nullopt;
}

// With the Timer behaviour the step's own duration is ignored: an interval of 20 seconds and 3
// rotations give 60. Both numbers belong to the whole config, so every step then gets the same
// time.
float GetTimePerConfig(const ModelPaintingStepConfig& stepConfig, const IModelPaintingConfig& config) {
    return config.RotateBehaviour() == RotateBehaviours::Timer
               ? config.RotateTimerInterval() * float(config.RotateTimerRotationCount())
               : stepConfig.StepDuration();
}

// The base game time is left unnamed because it plays no part in the result.
Duration GetModelPaintingMiniGameDuration(const Ref<SequenceGenerationResults>& generationResults,
                                          const Ref<MiniGameSequenceStep>& step, Duration,
                                          const IModelPaintingConfig& config) {
    // A single step is timed without looking at what was generated, so the results and the
    // sequence step may be null here.
    if (!config.UseMultiStep()) return Duration::FromSeconds(RoundSeconds(config.StepConfig().StepDuration()));
    // Gathers the reference ids of the components generated under this sequence step. If either
    // input is null the list stays empty, no step matches, and the total is 0.
    std::vector<Ref<ReferenceId>> made;
    if (generationResults && step) {
        for (const auto& component :
             MiniGameStepUtilities::GetComponentsInChildren<IReferenceableComponent>(step, generationResults))
            made.push_back(component->GetReferenceId());
    }
    double total = 0;
    // Each step is rounded before it is added, so two steps of 10.4 seconds give 20, where
    // rounding the sum would give 21.
    for (const ModelPaintingStepConfig& one : config.MultiStepConfig().StepConfigs()) {
        // One generated target is enough, and a step is added once however many of its targets
        // were made. A step without target ids never matches and adds no time.
        if (std::ranges::any_of(one.targetIds, [&](const auto& id) { return std::ranges::count(made, id) > 0; }))
            total += RoundSeconds(GetTimePerConfig(one, config));
    }
    return Duration::FromSeconds(total);
}

}

}
