/*
 * Holds the data that shapes a sculpting game: brushes, steps, and the config that carries them.
 * Code that plays the game can read either the plain config or an override through
 * ISculptingConfig and needn't know which it has. The override answers each question from its own
 * value or from the base config, by flag, so everything derived from the steps has to go through
 * the StepConfigs method. Durations are summed anew on each request and not stored.
 */
#pragma once

#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/storage/DefaultPlacementConfig.h"
#include "game/minigames/shaping/sculpting/SculptingShape.h"

namespace Corvane::Project {

class DecorationConfig;

/// One of the sculpter's two brushes.
struct SculptingBrushConfig {
    static void Reflect(TypeBuilder<SculptingBrushConfig>& type);

    const AnimationCurve& Brush() const { return brush; }
    // The brushes divide distances by this, so it must be above 0: a vertex right at the centre of
    // a brush of size 0 would give 0 / 0.
    float BrushSize() const { return brushSize; }
    float BrushStrength() const { return brushStrength; }
    float BrushMaxStrength() const { return brushMaxStrength; }

    /// Over the distance from the centre, 0, to the rim, 1.
    AnimationCurve brush = AnimationCurve::Linear(0, 1, 1, 0);
    /// In the piece's own units.
    float brushSize = 0.3f;
    /// At rest, and with the finger at full speed.
    float brushStrength = 1;
    // Reached when the sculpter's smoothed speed is 1 or more; between 0 and 1 the strength is
    // interpolated, so the defaults give 1.25 at 0.5.
    float brushMaxStrength = 1.5f;
};

/// The pieces, brushes and clipboard of one step.
struct SculptingStepConfig {
    static void Reflect(TypeBuilder<SculptingStepConfig>& type);

    float StepDuration() const { return stepDuration; }
    const std::vector<Ref<SculptingShape>>& SculptingShapes() const { return sculptingShapes; }
    const AssetReferenceGameObject& SculptBrushEffectTemplate() const { return sculptBrushEffectTemplate; }
    bool UseTextReference() const { return useTextReference; }
    // Called by the configs at validation, which derive the value from their clipboard behaviour.
    void SetUseTextReference(bool value) { useTextReference = value; }
    const std::string& ReferenceTextTerm() const { return referenceTextTerm; }
    const AssetReferenceGameObject& ReferenceModelTemplate() const { return referenceModelTemplate; }
    bool AutoRotate() const { return autoRotate; }
    float RotationSpeed() const { return rotationSpeed; }
    const SculptingBrushConfig& PushBrushConfig() const { return pushBrushConfig; }
    const SculptingBrushConfig& SmoothBrushConfig() const { return smoothBrushConfig; }
    bool ShowSculptPreview() const { return showSculptPreview; }
    bool UseAsGeneratedVisual() const { return useAsGeneratedVisual; }
    const Ref<DecorationConfig>& TargetDecorationConfig() const { return targetDecorationConfig; }
    bool HideOutputInReveal() const { return hideOutputInReveal; }
    const Ref<ReferenceId>& OutputSculptGroupId() const { return outputSculptGroupId; }
    bool OverrideTransform() const { return overrideTransform; }
    const SerializedTransform& TransformOverride() const { return transformOverride; }
    const std::vector<DefaultPlacementConfig>& AdditionalObjectsToDisplay() const { return additionalObjectsToDisplay; }
    float DontForgetTheBackTimerFraction() const { return dontForgetTheBackTimerFraction; }
    float AmazingSculptingRequiredFraction() const { return amazingSculptingRequiredFraction; }

    // Adds to the game's time limit; a step left at 0 adds nothing.
    float stepDuration = 0;
    std::vector<Ref<SculptingShape>> sculptingShapes;
    AssetReferenceGameObject sculptBrushEffectTemplate;
    // Rewritten at validation, so the clipboard behaviour of the config decides and not the value
    // entered here.
    bool useTextReference = false;
    std::string referenceTextTerm;
    AssetReferenceGameObject referenceModelTemplate;
    bool autoRotate = false;
    /// Degrees a second.
    float rotationSpeed = 0;
    // The sculpter applies both in the same frame, push first. They start from the same defaults,
    // and each has its own size, so their reach may differ.
    SculptingBrushConfig pushBrushConfig, smoothBrushConfig;
    bool showSculptPreview = false;
    /// The rebuilt result stands in for a decoration's look.
    bool useAsGeneratedVisual = false;
    Ref<DecorationConfig> targetDecorationConfig;
    bool hideOutputInReveal = false;
    Ref<ReferenceId> outputSculptGroupId;
    bool overrideTransform = false;
    SerializedTransform transformOverride;
    std::vector<DefaultPlacementConfig> additionalObjectsToDisplay;
    float dontForgetTheBackTimerFraction = 0.5f;
    float amazingSculptingRequiredFraction = 0.75f;
};

// The view of a sculpting config that the plain one and the override share. The base is virtual so
// that a class which also inherits IMiniGameConfig virtually by another path holds a single copy
// of it.
class ISculptingConfig : public virtual IMiniGameConfig {
public:
    // A reference into the config that owns the list, which may be the base of an override; it
    // must not outlive that config or a change to its list.
    virtual const std::vector<SculptingStepConfig>& StepConfigs() const = 0;
    virtual float PreviewIntensity() const = 0;
    virtual float PreviewDuration() const = 0;
    virtual float PreviewFadeOutDuration() const = 0;
    virtual Ref<ReferenceId> ColorInputId() const = 0;
    virtual Ref<ReferenceId> MixConsistencyInputId() const = 0;

protected:
    static std::optional<float> SumOfStepDurations(const std::vector<SculptingStepConfig>& steps);
};

class SculptingMiniGameConfig : public MiniGameConfig, public ISculptingConfig {
public:
    static void Reflect(TypeBuilder<SculptingMiniGameConfig>& type);

    // Follows the steps at once when they change, since nothing is cached.
    std::optional<float> MaximumGameTime() const override { return SumOfStepDurations(stepConfigs); }
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;

    const std::vector<SculptingStepConfig>& StepConfigs() const override { return stepConfigs; }
    float PreviewIntensity() const override { return previewIntensity; }
    float PreviewDuration() const override { return previewDuration; }
    float PreviewFadeOutDuration() const override { return previewFadeOutDuration; }
    Ref<ReferenceId> ColorInputId() const override { return colorInputId; }
    Ref<ReferenceId> MixConsistencyInputId() const override { return mixConsistencyInputId; }

protected:
    void OnValidate(Validation& validation) override;

private:
    Ref<ReferenceId> colorInputId;
    Ref<ReferenceId> mixConsistencyInputId;
    float previewIntensity = 0.4f;
    float previewDuration = 4;
    float previewFadeOutDuration = 2;
    std::vector<SculptingStepConfig> stepConfigs;
};

/// Its own steps and inputs where the flags say so, and the base config's otherwise.
class SculptingConfigOverride : public MiniGameConfigOverride<SculptingMiniGameConfig>, public ISculptingConfig {
public:
    static void Reflect(TypeBuilder<SculptingConfigOverride>& type);

    // Asks the method and not the member of nearly the same name: with the flag off, the member
    // may be empty while the base's steps of 30 and 45 seconds still have to give 75.
    std::optional<float> MaximumGameTime() const override { return SumOfStepDurations(StepConfigs()); }
    // The list is replaced as a whole, with no merging step by step. A set flag with an empty list
    // therefore means no steps, not the base's.
    const std::vector<SculptingStepConfig>& StepConfigs() const override {
        return overrideStepConfigs ? stepConfigs : BaseConfig()->StepConfigs();
    }
    // The three preview values have no flag and come from the base config.
    float PreviewIntensity() const override { return BaseConfig()->PreviewIntensity(); }
    float PreviewDuration() const override { return BaseConfig()->PreviewDuration(); }
    float PreviewFadeOutDuration() const override { return BaseConfig()->PreviewFadeOutDuration(); }
    Ref<ReferenceId> ColorInputId() const override {
        // The flag decides, not whether an id is set: with the flag on and no id chosen, the
        // result is empty and the base's id isn't used.
        return overrideColorInputId ? colorInputId : BaseConfig()->ColorInputId();
    }
    Ref<ReferenceId> MixConsistencyInputId() const override {
        return overrideMixConsistencyInputId ? mixConsistencyInputId : BaseConfig()->MixConsistencyInputId();
    }

protected:
    void OnValidate(Validation& validation) override;

private:
    // The flags start off, so a new override behaves like its base until one is set.
    bool overrideStepConfigs = false;
    std::vector<SculptingStepConfig> stepConfigs;
    bool overrideColorInputId = false;
    Ref<ReferenceId> colorInputId;
    bool overrideMixConsistencyInputId = false;
    Ref<ReferenceId> mixConsistencyInputId;
};

}
