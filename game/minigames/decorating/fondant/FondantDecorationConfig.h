#pragma once

#include "engine/core/math/Ease.h"
#include "framework/assets/AssetReference.h"
#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/storage/DefaultPlacementConfig.h"
#include "game/minigames/core/storage/MiniGameStorage.h"
#include "game/minigames/painting/cutting/ShapeCuttingSlots.h"

namespace Corvane::Engine {
class TimelinePlayer;
}

namespace Corvane::Project {

class CameraID;

/// How the layers clear away at the start, and where each new one comes from.
enum class FondantTransitionDirection { UpDown, RightLeft };

/// One decoration: a sheet to cut for one slot of one layer.
class FondantDecorationStepConfig {
public:
    static void Reflect(TypeBuilder<FondantDecorationStepConfig>& type);

    const ShapeCuttingStepConfig& GetShapeCuttingStepConfig() const { return shapeCuttingStepConfig; }
    ShapeCuttingStepConfig& GetShapeCuttingStepConfig() { return shapeCuttingStepConfig; }
    Color FondantColor() const { return shapeCuttingStepConfig.MaterialColor(); }
    const Ref<ReferenceId>& TargetLayerIndex() const { return targetLayerIndex; }
    ShapeCuttingSlotTarget SlotTarget() const { return slotTarget; }
    const AssetReferenceGameObject& PlaceholderPrefab() const { return placeholderPrefab; }
    const std::vector<DefaultPlacementConfig>& AdditionalObjectsToDisplay() const { return additionalObjectsToDisplay; }
    bool OverrideOverviewTransform() const { return overrideOverviewTransform; }
    const SerializedTransform& OverviewTransformOverride() const { return overviewTransformOverride; }
    const Ref<CameraID>& OverrideCameraId() const { return overrideCameraId; }
    bool ApplyColorFromStart() const { return applyColorFromStart; }

    Ref<CameraID> overrideCameraId;
    ShapeCuttingStepConfig shapeCuttingStepConfig;
    /// The slot looks covered in this colour from the start.
    bool applyColorFromStart = false;
    bool overrideOverviewTransform = false;
    SerializedTransform overviewTransformOverride;
    Ref<ReferenceId> targetLayerIndex;
    ShapeCuttingSlotTarget slotTarget = ShapeCuttingSlotTarget::SideWrap;
    /// Stands in for the layer when the game runs without earlier results.
    AssetReferenceGameObject placeholderPrefab;
    std::vector<DefaultPlacementConfig> additionalObjectsToDisplay;
};

class IFondantDecorationConfig : public virtual IMiniGameConfig {
public:
    virtual const ShapeCuttingConfig& GetShapeCuttingConfig() const = 0;
    virtual const std::vector<FondantDecorationStepConfig>& DecorationSteps() const = 0;
    virtual float SecondsPerDecoration() const = 0;
    /// The height between placeholder layers.
    virtual float PlaceholderCakeOffset() const = 0;
    virtual FondantTransitionDirection GetFondantTransitionDirection() const = 0;
};

class FondantDecorationMiniGameConfig : public MiniGameConfig, public IFondantDecorationConfig {
public:
    static void Reflect(TypeBuilder<FondantDecorationMiniGameConfig>& type);

    const ShapeCuttingConfig& GetShapeCuttingConfig() const override { return shapeCuttingConfig; }
    const std::vector<FondantDecorationStepConfig>& DecorationSteps() const override { return decorationSteps; }
    float SecondsPerDecoration() const override { return secondsPerDecoration; }
    float PlaceholderCakeOffset() const override { return placeholderCakeOffset; }
    FondantTransitionDirection GetFondantTransitionDirection() const override { return transitionDirection; }

    /// Every decoration's time.
    std::optional<float> MaximumGameTime() const override;
    /// The time of the decorations whose layers are there.
    Duration CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults, Ref<MiniGameSequenceStep> step,
                                   Duration baseGameTime) const override;
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;

private:
    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;

    ShapeCuttingConfig shapeCuttingConfig;
    float secondsPerDecoration = 30;
    FondantTransitionDirection transitionDirection = FondantTransitionDirection::UpDown;
    float placeholderCakeOffset = 0.1f;
    std::vector<FondantDecorationStepConfig> decorationSteps;
};

/// A challenge's own decorations, on the base config's sheet and timing.
class FondantDecorationConfigOverride : public MiniGameConfigOverride<FondantDecorationMiniGameConfig>,
                                        public IFondantDecorationConfig {
public:
    static void Reflect(TypeBuilder<FondantDecorationConfigOverride>& type);

    const ShapeCuttingConfig& GetShapeCuttingConfig() const override { return BaseConfig()->GetShapeCuttingConfig(); }
    const std::vector<FondantDecorationStepConfig>& DecorationSteps() const override {
        return overrideSteps ? decorationSteps : BaseConfig()->DecorationSteps();
    }
    float SecondsPerDecoration() const override { return BaseConfig()->SecondsPerDecoration(); }
    float PlaceholderCakeOffset() const override { return BaseConfig()->PlaceholderCakeOffset(); }
    FondantTransitionDirection GetFondantTransitionDirection() const override {
        return BaseConfig()->GetFondantTransitionDirection();
    }
    std::optional<float> MaximumGameTime() const override;

private:
    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;

    bool overrideSteps = false;
    std::vector<FondantDecorationStepConfig> decorationSteps;
};

/// A list of cut sheets, one a decoration in the order they were played. Its JSON is the bare list.
struct FondantDecorationRecord : StepRecord {
    static constexpr size_t MaxSheets = 32;

    static void Reflect(TypeBuilder<FondantDecorationRecord>& type);
    std::string FindFault() const override;

    std::vector<ShapeCuttingOutputData> sheets;
};

class FondantDecorationStorage : public MiniGameStorage<FondantDecorationRecord> {
public:
    void SetResults(std::vector<ShapeCuttingOutputData> sheets);
    /// Puts each sheet back on its layer's slot.
    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    /// Every slot that can be reached gets a whole sheet in its colour.
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
};

/// A slot for fondant: the layer's shell reads the sheet from "_SplatTex" and its colour from "_SplatColor1".
class FondantDecorationSlot : public ShapeCuttingTextureSlot {
public:
    static void Reflect(TypeBuilder<FondantDecorationSlot>& type);

private:
    void ApplyProperties(PropertyBlock& block) override;
};

/// Where the layers go, and how they move.
struct FondantDecorationTweenSettings {
    static void Reflect(TypeBuilder<FondantDecorationTweenSettings>& type);

    float SwapCameraTransitionTime() const { return swapCameraTransitionTime; }
    float OverviewStaggerTime() const { return overviewStaggerTime; }
    float OverviewHideDuration() const { return overiewHideDuration; }

    float swapCameraTransitionTime = 0.8f;
    float overviewStaggerTime = 0.05f;
    float overiewHideDuration = 0.5f;
    Ease overviewHideMoveEase = Ease::InBack, overviewHideScaleEase = Ease::OutQuad;
    Vector3 overviewHideStretchVertical{0.9f, 1.2f, 0.9f};
    Ref<SceneObject> nextLayerTarget, nextLayerTargetHorizontal, previousLayerTarget;
    Ref<TimelinePlayer> layerDropDirector;
};

}
