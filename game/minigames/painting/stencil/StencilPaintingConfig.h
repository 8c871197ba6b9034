/*
 * Holds what a stencil painting game reads: a list of steps played in order, and the sheet,
 * paints, brushes and turntable they share. IStencilPaintingConfig gives both kinds of config one
 * face, so a caller need not know whether a value comes from a full config or from an override
 * that falls back on one. Getters for the larger values hand out references into the config that
 * owns them, so an override and its base must both outlive their use.
 */
#pragma once

#include "framework/assets/AssetReference.h"
#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/storage/SerializedTransform.h"
#include "game/minigames/painting/brushes/BrushToColorChannel.h"
#include "game/minigames/painting/brushes/PaintingConfig.h"
#include "game/minigames/painting/cutting/ShapeCuttingSlots.h"
#include "game/minigames/painting/modelpainting/ModelPaintingStorage.h"

namespace Corvane::Project {

class PromptId;

// Decides which half of the game's code a step runs. Anything other than Painting is handled as
// cutting.
enum class StencilPaintingStepType { StencilCutting, Painting };
/// Which of the painter's three sets of pots shows.
enum class ColorSelectorSet { Shelf, Counter, SmallCounter };

/// One step on one cake layer: cut a sheet lying on one of its slots, or paint through the sheets cut on it.
class StencilPaintingStepConfig {
public:
    static void Reflect(TypeBuilder<StencilPaintingStepConfig>& type);

    // A tick is 100 nanoseconds, ten million to the second: the default of 30 seconds is
    // 300,000,000 ticks, and dividing by 1e7 gives 30.
    float StepDuration() const { return float(stepDuration.Ticks()) / 1e7f; }
    const AssetReferenceSprite& ExampleSprite() const { return exampleSprite; }
    const std::string& ExampleTextTerm() const { return exampleTextTerm; }
    const Ref<ReferenceId>& TargetCakeLayerIndex() const { return targetId; }
    const SerializedTransform& TargetTransformOverride() const { return targetTransformOverride; }
    ShapeCuttingSlotTarget SlotTarget() const { return slotTarget; }
    StencilPaintingStepType StepType() const { return stepType; }
    const ShapeCuttingStepConfig& GetShapeCuttingStepConfig() const { return shapeCuttingStepConfig; }
    ColorSelectorSet VisibleColorSelectorSet() const { return visibleColorSelectorSet; }
    bool ShowTextExample() const { return showTextExample; }
    void SetShowTextExample(bool value) { showTextExample = value; }

    Duration stepDuration = Duration::FromSeconds(30);
    AssetReferenceSprite exampleSprite;
    std::string exampleTextTerm;
    // Matched against the ids of the layers that reach the game, so steps that share an id work on
    // the same layer and the same pile of sheets.
    Ref<ReferenceId> targetId;
    // Applied when a layer slides in. A step that stays on the layer of the step before it does
    // not move the layer, so its own override is not read.
    SerializedTransform targetTransformOverride;
    // Names the slot a cutting step works on; a painting step takes the sheets gathered for its
    // layer and ignores this.
    ShapeCuttingSlotTarget slotTarget = ShapeCuttingSlotTarget::SideWrap;
    StencilPaintingStepType stepType = StencilPaintingStepType::StencilCutting;
    ShapeCuttingStepConfig shapeCuttingStepConfig;
    // A painting step shows this set; a cutting step leaves it unread.
    ColorSelectorSet visibleColorSelectorSet = ColorSelectorSet::Shelf;
    // Set from the clipboard behaviour after loading, so a stored value survives only in an
    // override that leaves that behaviour to its base.
    bool showTextExample = false;
};

// Virtual inheritance leaves a single IMiniGameConfig in a class that also gets it virtually
// through another base.
class IStencilPaintingConfig : public virtual IMiniGameConfig {
public:
    virtual const ShapeCuttingConfig& GetShapeCuttingConfig() const = 0;
    virtual const std::vector<StencilPaintingStepConfig>& StepConfigs() const = 0;
    virtual const std::shared_ptr<PaintingConfig>& GetPaintingConfig() const = 0;
    virtual const Ref<ReferenceId>& ColorInputId() const = 0;
    virtual const std::vector<BrushToColorChannel>& BrushToColorSlots() const = 0;
    virtual bool UseLazySusan() const = 0;
    virtual const AssetReferenceGameObject& LazySusanPrefab() const = 0;
    /// Seconds of painting after which the player is praised.
    virtual float RequiredPaintDurationForPrompt() const = 0;
    /// Of painting steps; cutting steps use `SliderFeedbackPromptId`.
    virtual Ref<PromptId> PaintingSlideFeedbackPrompt() const = 0;
};

class StencilPaintingMiniGameConfig : public MiniGameConfig, public IStencilPaintingConfig {
public:
    static void Reflect(TypeBuilder<StencilPaintingMiniGameConfig>& type);

    const ShapeCuttingConfig& GetShapeCuttingConfig() const override { return shapeCuttingConfig; }
    const std::vector<StencilPaintingStepConfig>& StepConfigs() const override { return stepConfigs; }
    const std::shared_ptr<PaintingConfig>& GetPaintingConfig() const override { return paintingConfig; }
    const Ref<ReferenceId>& ColorInputId() const override { return colorInputId; }
    const std::vector<BrushToColorChannel>& BrushToColorSlots() const override { return brushToColorSlots; }
    bool UseLazySusan() const override { return useLazySusan; }
    const AssetReferenceGameObject& LazySusanPrefab() const override { return lazySusanPrefab; }
    float RequiredPaintDurationForPrompt() const override { return requiredPaintDurationForPrompt; }
    Ref<PromptId> PaintingSlideFeedbackPrompt() const override { return paintingSlideRejectedFeedbackPrompt; }

    /// The steps' durations.
    std::optional<float> MaximumGameTime() const override;
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;

private:
    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;

    Ref<PromptId> paintingSlideRejectedFeedbackPrompt;
    ShapeCuttingConfig shapeCuttingConfig;
    std::vector<StencilPaintingStepConfig> stepConfigs;
    // Made up front because the game dereferences it while setting up the painter's colours.
    std::shared_ptr<PaintingConfig> paintingConfig = std::make_shared<PaintingConfig>();
    std::vector<BrushToColorChannel> brushToColorSlots;
    Ref<ReferenceId> colorInputId;
    bool useLazySusan = false;
    AssetReferenceGameObject lazySusanPrefab;
    // Painting time adds up across steps, so these seconds may be spread over several of them.
    float requiredPaintDurationForPrompt = 5;
};

/// A challenge's own steps, colours and brushes, on the base config's sheet, turntable and prompts.
class StencilPaintingConfigOverride : public MiniGameConfigOverride<StencilPaintingMiniGameConfig>,
                                      public IStencilPaintingConfig {
public:
    static void Reflect(TypeBuilder<StencilPaintingConfigOverride>& type);

    // Dereferences BaseConfig(), as the getters below may, so a base must be set before they are
    // used.
    const ShapeCuttingConfig& GetShapeCuttingConfig() const override { return BaseConfig()->GetShapeCuttingConfig(); }
    const std::vector<StencilPaintingStepConfig>& StepConfigs() const override {
        // The switch swaps the whole list and merges nothing: with four steps in the base and two
        // here, the game has two. Turned on over an empty list, it gives no steps rather than the
        // base's.
        return overrideStepConfigs ? stepConfigs : BaseConfig()->StepConfigs();
    }
    const std::shared_ptr<PaintingConfig>& GetPaintingConfig() const override {
        return overridePaintingConfig ? paintingConfig : BaseConfig()->GetPaintingConfig();
    }
    const Ref<ReferenceId>& ColorInputId() const override {
        return overrideColorInputId ? colorInputId : BaseConfig()->ColorInputId();
    }
    const std::vector<BrushToColorChannel>& BrushToColorSlots() const override {
        return overrideBushToColorSlots ? brushToColorSlots : BaseConfig()->BrushToColorSlots();
    }
    bool UseLazySusan() const override { return BaseConfig()->UseLazySusan(); }
    const AssetReferenceGameObject& LazySusanPrefab() const override { return BaseConfig()->LazySusanPrefab(); }
    float RequiredPaintDurationForPrompt() const override { return BaseConfig()->RequiredPaintDurationForPrompt(); }
    Ref<PromptId> PaintingSlideFeedbackPrompt() const override { return BaseConfig()->PaintingSlideFeedbackPrompt(); }
    std::optional<float> MaximumGameTime() const override;

private:
    void OnAfterLoad() override;

    bool overrideStepConfigs = false;
    std::vector<StencilPaintingStepConfig> stepConfigs;
    bool overrideColorInputId = false;
    Ref<ReferenceId> colorInputId;
    bool overrideBushToColorSlots = false;
    std::vector<BrushToColorChannel> brushToColorSlots;
    bool overridePaintingConfig = false;
    std::shared_ptr<PaintingConfig> paintingConfig = std::make_shared<PaintingConfig>();
};

/// The paint of each layer of the game, in the game's order of layers; the sheets are not kept.
class StencilPaintingStorage : public ModelPaintingStorage {};

}
