/*
 * Loads, checks and sums up the steps of a cookie game, for both the base config and a challenge's
 * override. Both pass their steps through the same helpers, so the rules can't drift apart. The
 * clipboard behaviour decides each step's useTextExample flag, which is rewritten on load and
 * again on validation. FindCookieStepFault holds the structural rules and returns text instead of
 * reporting, so it can be used without a Validation.
 */
#include "game/minigames/decorating/cookie/CookieDecorationConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/minigames/decorating/cookie/CookieDecorationStorage.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"

namespace Corvane::Project {

// Shaping and painting fields are all reflected for every step, whatever its stepType. None is
// marked as required here, because what a step needs depends on its type; FindCookieStepFault
// checks that instead.
void CookieDecorationStepConfig::Reflect(TypeBuilder<CookieDecorationStepConfig>& type) {
    using Self = CookieDecorationStepConfig;
    type.Field("stepDuration", &Self::stepDuration).Field("stepType", &Self::stepType);
    type.Field("previewObject", &Self::previewObject).Field("useTextExample", &Self::useTextExample);
    type.Field("exampleSprite", &Self::exampleSprite).Field("exampleTextTerm", &Self::exampleTextTerm);
    type.Field("cookieMoldingShape", &Self::cookieMoldingShape).Field("outputId", &Self::outputId);
    type.Field("paintingConfig", &Self::paintingConfig).Field("colorInputId", &Self::colorInputId);
    type.Field("brushToColorSlots", &Self::brushToColorSlots)
        .Field("targetShapeStepIndex", &Self::targetShapeStepIndex);
    type.Field("targetDecorationConfig", &Self::targetDecorationConfig);
    type.Field("overrideDecorationHoldAnchor", &Self::overrideDecorationHoldAnchor);
    type.Field("overrideAnchor", &Self::overrideAnchor).Field("anchorOffset", &Self::anchorOffset);
    type.Field("eulerAnchorRotation", &Self::eulerAnchorRotation).Field("stackable", &Self::stackable);
    type.Field("outputScale", &Self::outputScale).Field("useAsAssemblyTarget", &Self::useAsAssemblyTarget);
    type.Field("createMirroredDuplicate", &Self::createMirroredDuplicate);
    type.Field("duplicateDecorationConfig", &Self::duplicateDecorationConfig);
    type.Field("duplicateOutputId", &Self::duplicateOutputId);
}

std::string FindCookieStepFault(const std::vector<CookieDecorationStepConfig>& steps) {
    // An empty list passes this test and the loop, so it counts as having no fault. Only the first
    // fault found is returned, so fixing one may reveal another.
    if (!steps.empty() && steps.front().stepType != CookieDecorationStepType::Shaping)
        return "a cookie config must begin with a shaping step";
    for (size_t i = 0; i < steps.size(); ++i) {
        const CookieDecorationStepConfig& step = steps[i];
        if (step.stepDuration.Seconds() <= 0) return "a cookie step needs a stepDuration";
        if (step.stepType == CookieDecorationStepType::Shaping && !step.cookieMoldingShape)
            return "a shaping step needs a cookieMoldingShape";
        if (step.stepType == CookieDecorationStepType::Shaping && step.cookieMoldingShape &&
            step.cookieMoldingShape->ShapeMaterials().size() < 2)
            return "a cookie shape needs two materials, baked and raw";
        if (step.stepType != CookieDecorationStepType::Painting) continue;
        const int target = step.targetShapeStepIndex;
        // The order of these tests matters: a negative target is caught before the cast to size_t
        // would turn it into a huge number, and the range is checked before steps is indexed. For
        // the step at index 2, targets 0 and 1 are in range and 2, the step itself, is not; the
        // one named must also be a shaping step.
        if (target < 0 || size_t(target) >= i || steps[size_t(target)].stepType != CookieDecorationStepType::Shaping)
            return "a painting step must name an earlier shaping step";
    }
    return {};
}

namespace {

float SumOfDurations(const std::vector<CookieDecorationStepConfig>& steps) {
    // Added up in double and narrowed once at the end, so rounding doesn't build up over many
    // steps. Steps of 30 and 45 seconds give 75.
    double total = 0;
    for (const CookieDecorationStepConfig& step : steps) total += step.stepDuration.Seconds();
    return float(total);
}

/// A clipboard of text shows each step's term in place of its picture.
void FollowClipboard(std::vector<CookieDecorationStepConfig>& steps, bool textExamples) {
    // Writes false as well as true, so a flag stored in the data never outlasts a change of
    // clipboard behaviour.
    for (CookieDecorationStepConfig& step : steps) step.useTextExample = textExamples;
}

void ValidateSteps(Validation& validation, std::vector<CookieDecorationStepConfig>& steps, bool textExamples) {
    FollowClipboard(steps, textExamples);
    for (CookieDecorationStepConfig& step : steps) {
        // Without it the clipboard hangs empty, and the player is left to guess the shape and the icing.
        validation.Expect(textExamples || step.exampleSprite, "a cookie step needs an exampleSprite for its clipboard");
    }
    const std::string fault = FindCookieStepFault(steps);
    // The fault is passed as an argument rather than as the format, so its text is printed as it
    // stands.
    validation.Expect(fault.empty(), "{}", fault);
}

}

void CookieDecorationMiniGameConfig::Reflect(TypeBuilder<CookieDecorationMiniGameConfig>& type) {
    using Self = CookieDecorationMiniGameConfig;
    type.Base<MiniGameConfig>().Field("paintResolution", &Self::paintResolution);
    type.Field("lateBakeNoiseAmount", &Self::lateBakeNoiseAmount)
        .Field("lateBakeNoiseScale", &Self::lateBakeNoiseScale);
    type.Field("stepConfigs", &Self::stepConfigs)
        .Field("soArtisticMinPaintDuration", &Self::soArtisticMinPaintDuration);
}

std::optional<float> CookieDecorationMiniGameConfig::MaximumGameTime() const {
    // Always holds a value: a config without steps gives 0, not an empty optional.
    return SumOfDurations(stepConfigs);
}

std::shared_ptr<MiniGameStorageBase> CookieDecorationMiniGameConfig::CreateStorage() const {
    return std::make_shared<CookieDecorationStorage>();
}

void CookieDecorationMiniGameConfig::OnAfterLoad() {
    MiniGameConfig::OnAfterLoad();
    // Repeated on load so that the flag is right in play even when validation hasn't run.
    FollowClipboard(stepConfigs, GetClipboardBehaviour() == ClipboardBehaviour::TextOverride);
}

void CookieDecorationMiniGameConfig::OnValidate(Validation& validation) {
    MiniGameConfig::OnValidate(validation);
    ValidateSteps(validation, stepConfigs, GetClipboardBehaviour() == ClipboardBehaviour::TextOverride);
}

void CookieDecorationConfigOverride::Reflect(TypeBuilder<CookieDecorationConfigOverride>& type) {
    using Self = CookieDecorationConfigOverride;
    // Each override flag is stored apart from its value, so switching an override off keeps the
    // challenge's own steps or resolution in the data while the base config's are used.
    type.Base<MiniGameConfigOverrideBase>().Field("overrideStepConfigs", &Self::overrideStepConfigs);
    type.Field("stepConfigs", &Self::stepConfigs).Field("overridePaintResolution", &Self::overridePaintResolution);
    type.Field("paintResolution", &Self::paintResolution);
}

std::optional<float> CookieDecorationConfigOverride::MaximumGameTime() const {
    // Goes through the accessor and not the field, so the time matches the steps actually played,
    // be they the challenge's own or the base config's.
    return SumOfDurations(StepConfigs());
}

void CookieDecorationConfigOverride::OnAfterLoad() {
    MiniGameConfigOverride::OnAfterLoad();
    // Touches only this config's own list. Without the override the steps in play belong to the
    // base config, which sets their flags in its own OnAfterLoad.
    if (overrideStepConfigs) FollowClipboard(stepConfigs, GetClipboardBehaviour() == ClipboardBehaviour::TextOverride);
}

void CookieDecorationConfigOverride::OnValidate(Validation& validation) {
    MiniGameConfigOverrideBase::OnValidate(validation);
    // Steps that aren't in use aren't checked, so a half-filled list behind a switched-off
    // override raises no complaint.
    if (overrideStepConfigs)
        ValidateSteps(validation, stepConfigs, GetClipboardBehaviour() == ClipboardBehaviour::TextOverride);
}

}
