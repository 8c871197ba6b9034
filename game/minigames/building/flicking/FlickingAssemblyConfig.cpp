/*
 * Describes the flicking game's settings to reflection, creates the storage for its results and
 * works out its playing time. MaximumGameTime adds up the durations of all configured steps, while
 * CalculateMiniGameTime counts just the steps whose target is found for the sequence step. Both
 * hand `stepConfigs` to a helper that takes the list as a parameter, so the same sums work for
 * another list of steps.
 */
#include "game/minigames/building/flicking/FlickingAssemblyConfig.h"

#include "engine/core/Reflection.h"
#include "game/minigames/building/flicking/FlickingAssemblyStorage.h"
#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"

namespace Corvane::Project {

void FlickingAssemblyStepConfig::Reflect(TypeBuilder<FlickingAssemblyStepConfig>& type) {
    using Self = FlickingAssemblyStepConfig;
    type.Field("stepDuration", &Self::stepDuration).Field("targetId", &Self::targetId);
    type.Field("referenceGameObject", &Self::referenceGameObject).Field("wiggleClipboard", &Self::wiggleClipboard);
    type.Field("overrideReferenceTransform", &Self::overrideReferenceTransform);
    type.Field("referenceTransformOverride", &Self::referenceTransformOverride);
    type.Field("overrideTransform", &Self::overrideTransform).Field("transformOverride", &Self::transformOverride);
    type.Field("sliderShouldAdvanceToNextStep", &Self::sliderShouldAdvanceToNextStep);
    type.Field("lazySusanConfig", &Self::lazySusanConfig);
    type.Field("itemFlickControllerConfig", &Self::itemFlickControllerConfig);
    type.Field("decorationSpawnerConfig", &Self::decorationSpawnerConfig);
    type.Field("extraObjectsToDisplay", &Self::extraObjectsToDisplay);
}

void FlickingAssemblyMiniGameConfig::Reflect(TypeBuilder<FlickingAssemblyMiniGameConfig>& type) {
    using Self = FlickingAssemblyMiniGameConfig;
    type.Base<MiniGameConfig>().Field("useBaseGameDuration", &Self::useBaseGameDuration);
    type.Field("timerPerStep", &Self::timerPerStep).Field("overrideForkPosition", &Self::overrideForkPosition);
    type.Field("relativeForkPositionOverride", &Self::relativeForkPositionOverride);
    type.Field("lazySusanOverrideTemplate", &Self::lazySusanOverrideTemplate);
    type.Field("referenceGameObject", &Self::referenceGameObject).Field("stepConfigs", &Self::stepConfigs);
}

std::shared_ptr<MiniGameStorageBase> FlickingAssemblyMiniGameConfig::CreateStorage() const {
    // Each call makes a new storage and the config keeps no reference to it, so the caller has to
    // hold on to the one it gets.
    return std::make_shared<FlickingAssemblyStorage>();
}

std::optional<float>
FlickingAssemblyMiniGameConfig::SumOfStepDurations(const std::vector<FlickingAssemblyStepConfig>& steps) {
    // The result holds a value even for an empty list, namely 0, so a caller cannot take an absent
    // value as the sign that there are no steps.
    float total = 0;
    for (const FlickingAssemblyStepConfig& step : steps) total += step.StepDuration();
    return total;
}

std::optional<float> FlickingAssemblyMiniGameConfig::MaximumGameTime() const {
    return SumOfStepDurations(stepConfigs);
}

Duration FlickingAssemblyMiniGameConfig::CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults,
                                                               Ref<MiniGameSequenceStep> step,
                                                               Duration baseGameTime) const {
    return CalculateTimeFor(stepConfigs, generationResults, step, baseGameTime);
}

Duration FlickingAssemblyMiniGameConfig::CalculateTimeFor(const std::vector<FlickingAssemblyStepConfig>& steps,
                                                          const Ref<SequenceGenerationResults>& generationResults,
                                                          const Ref<MiniGameSequenceStep>& step,
                                                          Duration baseGameTime) const {
    // The base time is returned unchanged and the targets are not looked up. Without this flag the
    // base time plays no part in the result.
    if (useBaseGameDuration) return baseGameTime;
    const auto referenceables =
        MiniGameStepUtilities::GetComponentsInChildren<IReferenceableComponent>(step, generationResults);
    double seconds = 0;
    for (const FlickingAssemblyStepConfig& round : steps) {
        // A step counts once however many components carry its target id, and not at all if none
        // does. If no step has its target, the time is zero.
        const bool exists = std::ranges::any_of(
            referenceables, [&](const auto& found) { return found->GetReferenceId() == round.targetId; });
        // Each duration is rounded to whole seconds before it is added, so the total can differ
        // from SumOfStepDurations: two steps of 2.4 give 2 + 2 = 4 here and 4.8 there. In the
        // default rounding mode halves go to the even number, so 2.5 becomes 2 and 3.5 becomes 4.
        if (exists) seconds += std::nearbyint(double(round.StepDuration()));
    }
    return Duration::FromSeconds(seconds);
}

void FlickingAssemblyConfigOverride::Reflect(TypeBuilder<FlickingAssemblyConfigOverride>& type) {
    using Self = FlickingAssemblyConfigOverride;
    type.Base<MiniGameConfigOverrideBase>().Field("overrideStepConfigs", &Self::overrideStepConfigs);
    type.Field("stepConfigs", &Self::stepConfigs);
}

}
