/*
 * Describes, loads and checks a game made of timed steps. The Reflect functions list the stored
 * fields, OnAfterLoad copies the clipboard behaviour onto the steps, and OnValidate reports steps
 * or a turntable that could not be played. The base config and a challenge's override use the same
 * two helpers, so both total their time and mark their steps alike.
 */
#include "game/minigames/painting/stencil/StencilPaintingConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/hud/feedback/FeedbackIds.h"

namespace Corvane::Project {
namespace {

float TotalSeconds(const std::vector<StencilPaintingStepConfig>& steps) {
    float total = 0;
    for (const StencilPaintingStepConfig& step : steps) total += step.StepDuration();
    return total;
}

// Writes the flag in both directions, so a value loaded with a step is replaced: TextOverride
// turns text on for every step in the list, and any other behaviour turns it off.
void ShowTextInsteadOfPictures(std::vector<StencilPaintingStepConfig>& steps, ClipboardBehaviour behaviour) {
    for (StencilPaintingStepConfig& step : steps)
        step.SetShowTextExample(behaviour == ClipboardBehaviour::TextOverride);
}

}

// A field missing from this list stays unknown to reflection, so a new member needs its own entry
// here.
void StencilPaintingStepConfig::Reflect(TypeBuilder<StencilPaintingStepConfig>& type) {
    using Self = StencilPaintingStepConfig;
    type.Field("stepDuration", &Self::stepDuration)
        .Field("exampleSprite", &Self::exampleSprite)
        .Field("exampleTextTerm", &Self::exampleTextTerm)
        .Field("targetId", &Self::targetId)
        .Field("targetTransformOverride", &Self::targetTransformOverride)
        .Field("slotTarget", &Self::slotTarget)
        .Field("stepType", &Self::stepType)
        .Field("shapeCuttingStepConfig", &Self::shapeCuttingStepConfig)
        .Field("visibleColorSelectorSet", &Self::visibleColorSelectorSet)
        .Field("showTextExample", &Self::showTextExample);
}

void StencilPaintingMiniGameConfig::Reflect(TypeBuilder<StencilPaintingMiniGameConfig>& type) {
    using Self = StencilPaintingMiniGameConfig;
    type.Base<MiniGameConfig>()
        .Field("paintingSlideRejectedFeedbackPrompt", &Self::paintingSlideRejectedFeedbackPrompt)
        .Field("shapeCuttingConfig", &Self::shapeCuttingConfig)
        .Field("stepConfigs", &Self::stepConfigs)
        .Field("paintingConfig", &Self::paintingConfig)
        .Field("brushToColorSlots", &Self::brushToColorSlots)
        .Field("colorInputId", &Self::colorInputId)
        .Field("useLazySusan", &Self::useLazySusan)
        .Field("lazySusanPrefab", &Self::lazySusanPrefab)
        .Field("requiredPaintDurationForPrompt", &Self::requiredPaintDurationForPrompt);
}

// Always holds a value: steps of 30 and 45 seconds give 75, and an empty list gives 0, not an
// empty optional.
std::optional<float> StencilPaintingMiniGameConfig::MaximumGameTime() const {
    return TotalSeconds(stepConfigs);
}

std::shared_ptr<MiniGameStorageBase> StencilPaintingMiniGameConfig::CreateStorage() const {
    return std::make_shared<StencilPaintingStorage>();
}

void StencilPaintingMiniGameConfig::OnAfterLoad() {
    MiniGameConfig::OnAfterLoad();
    ShowTextInsteadOfPictures(stepConfigs, GetClipboardBehaviour());
}

void StencilPaintingMiniGameConfig::OnValidate(Validation& validation) {
    MiniGameConfig::OnValidate(validation);
    validation.Expect(!stepConfigs.empty(), "it needs a step");
    for (const StencilPaintingStepConfig& step : stepConfigs)
        validation.Expect(bool(step.TargetCakeLayerIndex()), "a step needs a targetId");
    // The prefab matters only while the turntable is in use, so a config with useLazySusan off
    // passes without one.
    validation.Expect(!useLazySusan || lazySusanPrefab.IsValid(), "useLazySusan needs a lazySusanPrefab");
}

void StencilPaintingConfigOverride::Reflect(TypeBuilder<StencilPaintingConfigOverride>& type) {
    using Self = StencilPaintingConfigOverride;
    // Each switch is listed beside the value it governs; that value counts only while its switch
    // is on.
    type.Base<MiniGameConfigOverrideBase>()
        .Field("overrideStepConfigs", &Self::overrideStepConfigs)
        .Field("stepConfigs", &Self::stepConfigs)
        .Field("overrideColorInputId", &Self::overrideColorInputId)
        .Field("colorInputId", &Self::colorInputId)
        .Field("overrideBushToColorSlots", &Self::overrideBushToColorSlots)
        .Field("brushToColorSlots", &Self::brushToColorSlots)
        .Field("overridePaintingConfig", &Self::overridePaintingConfig)
        .Field("paintingConfig", &Self::paintingConfig);
}

std::optional<float> StencilPaintingConfigOverride::MaximumGameTime() const {
    // Goes through StepConfigs() and not the member, so the time is that of the base's steps when
    // the override brings none of its own.
    return TotalSeconds(StepConfigs());
}

void StencilPaintingConfigOverride::OnAfterLoad() {
    MiniGameConfigOverride::OnAfterLoad();
    // Only an override that sets the behaviour itself decides for its own steps, whether or not it uses them.
    if (OverridesClipboardBehaviour()) ShowTextInsteadOfPictures(stepConfigs, GetClipboardBehaviour());
}

}
