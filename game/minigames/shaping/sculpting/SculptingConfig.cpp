/*
 * Describes the sculpting configs to reflection and puts their data in order at validation. The
 * plain config and the override both copy their clipboard behaviour into their steps' text flag,
 * so that a step can be read without its config. The plain config also creates the storage for its
 * results and adds up the step durations that serve as the game's time limit.
 */
#include "game/minigames/shaping/sculpting/SculptingConfig.h"

#include "engine/core/Reflection.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/shaping/sculpting/SculptingStorage.h"

namespace Corvane::Project {
namespace {

// Overwrites the flag in both directions: any behaviour other than TextOverride clears it, so a
// value set by hand on a step doesn't survive validation.
void UseTextReferenceFor(std::vector<SculptingStepConfig>& steps, ClipboardBehaviour behaviour) {
    for (SculptingStepConfig& step : steps) step.SetUseTextReference(behaviour == ClipboardBehaviour::TextOverride);
}

}

void SculptingBrushConfig::Reflect(TypeBuilder<SculptingBrushConfig>& type) {
    using Self = SculptingBrushConfig;
    type.Field("brush", &Self::brush)
        .Field("brushSize", &Self::brushSize)
        .Field("brushStrength", &Self::brushStrength)
        .Field("brushMaxStrength", &Self::brushMaxStrength);
}

// A new member of the step has to be added here as well to be known to reflection; the string is
// the name it goes by there.
void SculptingStepConfig::Reflect(TypeBuilder<SculptingStepConfig>& type) {
    using Self = SculptingStepConfig;
    type.Field("stepDuration", &Self::stepDuration)
        .Field("sculptingShapes", &Self::sculptingShapes)
        .Field("sculptBrushEffectTemplate", &Self::sculptBrushEffectTemplate)
        .Field("useTextReference", &Self::useTextReference)
        .Field("referenceTextTerm", &Self::referenceTextTerm)
        .Field("referenceModelTemplate", &Self::referenceModelTemplate)
        .Field("autoRotate", &Self::autoRotate)
        .Field("rotationSpeed", &Self::rotationSpeed)
        .Field("pushBrushConfig", &Self::pushBrushConfig)
        .Field("smoothBrushConfig", &Self::smoothBrushConfig)
        .Field("showSculptPreview", &Self::showSculptPreview)
        .Field("useAsGeneratedVisual", &Self::useAsGeneratedVisual)
        .Field("targetDecorationConfig", &Self::targetDecorationConfig)
        .Field("hideOutputInReveal", &Self::hideOutputInReveal)
        .Field("outputSculptGroupId", &Self::outputSculptGroupId)
        .Field("overrideTransform", &Self::overrideTransform)
        .Field("transformOverride", &Self::transformOverride)
        .Field("additionalObjectsToDisplay", &Self::additionalObjectsToDisplay)
        .Field("dontForgetTheBackTimerFraction", &Self::dontForgetTheBackTimerFraction)
        .Field("amazingSculptingRequiredFraction", &Self::amazingSculptingRequiredFraction);
}

// The result has a value even for an empty list, where it is 0 and not "no limit". Steps of 30 and
// 45 seconds give 75.
std::optional<float> ISculptingConfig::SumOfStepDurations(const std::vector<SculptingStepConfig>& steps) {
    float sum = 0;
    for (const SculptingStepConfig& step : steps) sum += step.StepDuration();
    return sum;
}

void SculptingMiniGameConfig::Reflect(TypeBuilder<SculptingMiniGameConfig>& type) {
    using Self = SculptingMiniGameConfig;
    type.Base<MiniGameConfig>()
        .Field("colorInputId", &Self::colorInputId)
        .Field("mixConsistencyInputId", &Self::mixConsistencyInputId)
        .Field("previewIntensity", &Self::previewIntensity)
        .Field("previewDuration", &Self::previewDuration)
        .Field("previewFadeOutDuration", &Self::previewFadeOutDuration)
        .Field("stepConfigs", &Self::stepConfigs);
}

// Each call makes a new, empty storage, so the caller has to keep the one it gets.
std::shared_ptr<MiniGameStorageBase> SculptingMiniGameConfig::CreateStorage() const {
    return std::make_shared<SculptingMiniGameStorage>();
}

// The base class validates first. An empty step list is reported, yet the flags are still brought
// up to date, which for an empty list does nothing.
void SculptingMiniGameConfig::OnValidate(Validation& validation) {
    MiniGameConfig::OnValidate(validation);
    validation.Expect(!stepConfigs.empty(), "it needs at least one step");
    UseTextReferenceFor(stepConfigs, GetClipboardBehaviour());
}

// Each overridable value goes with a flag of its own, and both are reflected, so a value can stay
// stored while its flag is off.
void SculptingConfigOverride::Reflect(TypeBuilder<SculptingConfigOverride>& type) {
    using Self = SculptingConfigOverride;
    type.Base<MiniGameConfigOverrideBase>()
        .Field("overrideStepConfigs", &Self::overrideStepConfigs)
        .Field("stepConfigs", &Self::stepConfigs)
        .Field("overrideColorInputId", &Self::overrideColorInputId)
        .Field("colorInputId", &Self::colorInputId)
        .Field("overrideMixConsistencyInputId", &Self::overrideMixConsistencyInputId)
        .Field("mixConsistencyInputId", &Self::mixConsistencyInputId);
}

void SculptingConfigOverride::OnValidate(Validation& validation) {
    MiniGameConfigOverrideBase::OnValidate(validation);
    // With the flag off, the steps in use are the base config's and take their text flag from the
    // base's own validation; the list kept here is then unused and is left alone.
    if (overrideStepConfigs) UseTextReferenceFor(stepConfigs, GetClipboardBehaviour());
}

}
