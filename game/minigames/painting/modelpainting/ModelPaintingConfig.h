/*
 * Holds the settings of the model painting minigame and the rules for choosing where each one
 * comes from. A step is plain data; a game has either one step or a list, and UseMultiStep() tells
 * which to read. The minigame and the timing functions can work through IModelPaintingConfig
 * without knowing whether they have the base config, which answers from its own fields, or a
 * challenge override, which asks its base for what it doesn't replace. Getters for steps, brush
 * lists and the painting config return references, so the config must outlive whatever a caller
 * keeps of them.
 */
#pragma once

#include "framework/assets/AssetReference.h"
#include "framework/core/time/Duration.h"
#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/storage/SerializedTransform.h"
#include "game/minigames/painting/brushes/BrushToColorChannel.h"
#include "game/minigames/painting/canvas/PaintTarget.h"

namespace Corvane::Project {

class CameraID;
class GestureId;
class PromptId;
class ReferenceId;

/// One painting step: which parts stand on the turntable, for how long, and what the clipboard shows.
struct ModelPaintingStepConfig {
    static void Reflect(TypeBuilder<ModelPaintingStepConfig>& type);

    // Full length of the step in seconds. The minigame passes it as both the current and the
    // maximum time when it sets the step's timer.
    float StepDuration() const { return float(TimeSpan(stepDuration).TotalSeconds()); }
    // Linear search by reference equality; an empty `targetIds` gives false for any id.
    bool HasTarget(const Ref<ReferenceId>& id) const { return std::ranges::find(targetIds, id) != targetIds.end(); }

    // Paired by index with `placeholderPrefabs`. Under multi-step, a step counts as valid only if
    // each id here has a paintable part; an empty list passes that test.
    std::vector<Ref<ReferenceId>> targetIds;
    Duration stepDuration;
    // A part's texture is sized when its paintable is set up. Under multi-step the first
    // configured step that lists the part decides both resolutions, and the values of later steps
    // for that part are not read.
    TextureSize paintResolution = TextureSize::Texture128x128;
    TextureSize downscaleResolution = TextureSize::Texture128x128;
    bool isReference2D = false;
    /// Follows the config's clipboard behaviour.
    bool useTextReference = false;
    std::string referenceTextTerm;
    AssetReferenceGameObject referenceGameObject;
    /// The show that brings in the mixed colours.
    AssetReferenceGameObject paintBrushEffectPrefab;
    /// Stand in for the targets, by index, when no earlier step made any.
    std::vector<AssetReferenceGameObject> placeholderPrefabs;
    // Finds the ColorOutputManager whose colours go onto the painter. If none is found, the
    // painter keeps the plain painting config and the paint brush show is skipped.
    Ref<ReferenceId> colorInputId;
    // The flag alone decides: when set, the step's list replaces the config's, even if it is
    // empty.
    bool overrideBrushToColorSlots = false;
    std::vector<BrushToColorChannel> brushToColorSlotsOverride;
    // Needs both the flag and a non-null pointer; otherwise the config's own painting config
    // applies.
    bool overridePaintingConfig = false;
    std::shared_ptr<PaintingConfig> paintingConfigOverride;
    Ref<CameraID> cameraID;
    bool showPrompt = false;
    Ref<PromptId> promptId;
    bool showGesture = false;
    Ref<GestureId> gestureId;
    bool showDontForgetTheBackPrompt = false;
    // Share of the maximum time at which the prompt becomes due: with 0.5 and a 40 second timer,
    // once 20 seconds or less remain. It stays away if the player has already moved the table.
    float dontForgetTheBackPromptTimeFraction = 0.5f;
    // This and `overviewPreviousStep` act on the outgoing table of a multi-step game, before the
    // swap, so they have no effect on the first step.
    bool restoreLazySusanPositionAtStart = false;
    bool overviewPreviousStep = false;
    // Leaves out the slide off and back on. The table object then stays if the step uses the same
    // prefab; a different prefab still replaces it, in place.
    bool skipLazySusanSwap = false;
    bool adjustLazySusanPosition = false;
    // Applied after the table has slid in to the origin, since that slide would otherwise
    // overwrite it.
    SerializedTransform lazySusanTransformOverride;
    // Also leaves out the opening spin.
    bool lockLazySusan = false;
    bool overrideLazySusan = false;
    AssetReferenceGameObject lazySusanOverridePrefab;
    // Uniform scale of the table's spawn point. Parts stand under it at local scale 1, so 1.5
    // shows them half as large again.
    float modelScale = 1;
    /// Under `Timer`, the reference of each side.
    std::vector<AssetReferenceGameObject> referencesForEachRotation;
};

struct ModelPaintingMultiStepConfig {
    static void Reflect(TypeBuilder<ModelPaintingMultiStepConfig>& type) {
        type.Field("stepConfigs", &ModelPaintingMultiStepConfig::stepConfigs);
    }
    const std::vector<ModelPaintingStepConfig>& StepConfigs() const { return stepConfigs; }

    std::vector<ModelPaintingStepConfig> stepConfigs;
};

enum class RotateBehaviours {
    /// The player turns the table, and ends a step with the slider.
    Manual,
    /// The game turns it through timed sides.
    Timer,
};
// Chooses the shot at the end of the game and the one for `overviewPreviousStep`. `ShowFromFront`
// turns the table back to its identity rotation and holds it there for a moment.
enum class BeautyShotTypes { ShowFromFront, ShowRapidlySpinning };

// The virtual base lets a class that also reaches IMiniGameConfig virtually through another parent
// share a single copy of it.
class IModelPaintingConfig : public virtual IMiniGameConfig {
public:
    virtual RotateBehaviours RotateBehaviour() const = 0;
    virtual float RotateTimerInterval() const = 0;
    virtual int RotateTimerRotationCount() const = 0;
    virtual BeautyShotTypes BeautyShotType() const = 0;
    virtual float BeautyShotSpinningSpeed() const = 0;
    virtual float BeautyShotSpinningDuration() const = 0;
    // Inside this class the plain name `PaintingConfig` means the method, so the type needs its
    // namespace in front.
    virtual const std::shared_ptr<Project::PaintingConfig>& PaintingConfig() const = 0;
    virtual const std::vector<BrushToColorChannel>& BrushToColorSlots() const = 0;
    virtual bool UseMultiStep() const = 0;
    virtual const ModelPaintingMultiStepConfig& MultiStepConfig() const = 0;
    virtual const ModelPaintingStepConfig& StepConfig() const = 0;
    virtual bool EnableUseAnotherColorPrompt() const = 0;
    virtual float UseAnotherColorTimerFraction() const = 0;
    // Measured against the distance painted over the whole game, not within one step.
    virtual float SoArtisticDistanceRequired() const = 0;
};

class ModelPaintingMiniGameConfig : public MiniGameConfig, public IModelPaintingConfig {
public:
    static void Reflect(TypeBuilder<ModelPaintingMiniGameConfig>& type);

    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;
    std::optional<float> MaximumGameTime() const override;
    Duration CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults, Ref<MiniGameSequenceStep> step,
                                   Duration baseGameTime) const override;

    RotateBehaviours RotateBehaviour() const override { return rotateBehaviour; }
    float RotateTimerInterval() const override { return rotateTimerInterval; }
    int RotateTimerRotationCount() const override { return rotateTimerRotationCount; }
    BeautyShotTypes BeautyShotType() const override { return beautyShotType; }
    float BeautyShotSpinningSpeed() const override { return beautyShotSpinningSpeed; }
    float BeautyShotSpinningDuration() const override { return beautyShotSpinningDuration; }
    const std::shared_ptr<Project::PaintingConfig>& PaintingConfig() const override { return paintingConfig; }
    const std::vector<BrushToColorChannel>& BrushToColorSlots() const override { return brushToColorSlots; }
    bool UseMultiStep() const override { return useMultiStep; }
    const ModelPaintingMultiStepConfig& MultiStepConfig() const override { return multiStepConfig; }
    const ModelPaintingStepConfig& StepConfig() const override { return stepConfig; }
    bool EnableUseAnotherColorPrompt() const override { return enableUseAnotherColorPrompt; }
    float UseAnotherColorTimerFraction() const override { return useAnotherColorTimerFraction; }
    float SoArtisticDistanceRequired() const override { return soArtisticDistanceRequired; }

protected:
    /// Each step shows the reference that the clipboard asks for.
    void OnAfterLoad() override;

private:
    bool useMultiStep = false;
    // `useMultiStep` picks between this and `stepConfig`, which still supplies the texture sizes
    // for a part that no listed step names.
    ModelPaintingMultiStepConfig multiStepConfig;
    ModelPaintingStepConfig stepConfig;
    RotateBehaviours rotateBehaviour = RotateBehaviours::Manual;
    float rotateTimerInterval = 10;
    int rotateTimerRotationCount = 4;
    BeautyShotTypes beautyShotType = BeautyShotTypes::ShowFromFront;
    float beautyShotSpinningSpeed = 360;
    float beautyShotSpinningDuration = 5;
    // Starts as a default instance, so the getter has something to return before loading replaces
    // it.
    std::shared_ptr<Project::PaintingConfig> paintingConfig = std::make_shared<Project::PaintingConfig>();
    std::vector<BrushToColorChannel> brushToColorSlots;
    float useAnotherColorTimerFraction = 0.5f;
    bool enableUseAnotherColorPrompt = true;
    float soArtisticDistanceRequired = 5;
};

/// A challenge's own steps and brush map; everything else is the base config's.
class ModelPaintingConfigOverride : public MiniGameConfigOverride<ModelPaintingMiniGameConfig>,
                                    public IModelPaintingConfig {
public:
    static void Reflect(TypeBuilder<ModelPaintingConfigOverride>& type);

    std::optional<float> MaximumGameTime() const override;
    Duration CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults, Ref<MiniGameSequenceStep> step,
                                   Duration baseGameTime) const override;

    // Plain forwarding: the base config is asked on each call and nothing is cached, so a base
    // must be present before these getters are used.
    RotateBehaviours RotateBehaviour() const override { return BaseConfig()->RotateBehaviour(); }
    float RotateTimerInterval() const override { return BaseConfig()->RotateTimerInterval(); }
    int RotateTimerRotationCount() const override { return BaseConfig()->RotateTimerRotationCount(); }
    BeautyShotTypes BeautyShotType() const override { return BaseConfig()->BeautyShotType(); }
    float BeautyShotSpinningSpeed() const override { return BaseConfig()->BeautyShotSpinningSpeed(); }
    float BeautyShotSpinningDuration() const override { return BaseConfig()->BeautyShotSpinningDuration(); }
    const std::shared_ptr<Project::PaintingConfig>& PaintingConfig() const override {
        return BaseConfig()->PaintingConfig();
    }
    const std::vector<BrushToColorChannel>& BrushToColorSlots() const override {
        // Both branches are const lvalues of the same type, so a reference comes back without a
        // copy. If one branch produced a value, the reference would point to a dead temporary.
        return overrideBrushToColorConfig ? brushToColorChannelArray : BaseConfig()->BrushToColorSlots();
    }
    // One flag governs this getter and the two below, so the choice of single or multi-step and
    // the steps themselves come from the same config.
    bool UseMultiStep() const override { return overrideSteps ? useMultiStep : BaseConfig()->UseMultiStep(); }
    const ModelPaintingMultiStepConfig& MultiStepConfig() const override {
        return overrideSteps ? multiStepConfig : BaseConfig()->MultiStepConfig();
    }
    const ModelPaintingStepConfig& StepConfig() const override {
        return overrideSteps ? stepConfig : BaseConfig()->StepConfig();
    }
    bool EnableUseAnotherColorPrompt() const override { return BaseConfig()->EnableUseAnotherColorPrompt(); }
    float UseAnotherColorTimerFraction() const override { return BaseConfig()->UseAnotherColorTimerFraction(); }
    float SoArtisticDistanceRequired() const override { return BaseConfig()->SoArtisticDistanceRequired(); }

    /// Which of the two step fields is in use; for tools, as the game reads `UseMultiStep`.
    bool ShowsMultiStepConfig() const { return showMultiStepConfig; }
    bool ShowsStepConfig() const { return showStepConfig; }

protected:
    /// Runs once the base config is loaded too.
    void OnLoad() override;

private:
    bool overrideSteps = false;
    bool useMultiStep = false;
    ModelPaintingStepConfig stepConfig;
    ModelPaintingMultiStepConfig multiStepConfig;
    bool overrideBrushToColorConfig = false;
    std::vector<BrushToColorChannel> brushToColorChannelArray;
    bool showMultiStepConfig = false, showStepConfig = false;
};

namespace ModelPaintingMiniGameConfigUtilities {

/// The whole game's time: under multi-step only the steps whose parts were made count, each rounded on its own.
Duration GetModelPaintingMiniGameDuration(const Ref<SequenceGenerationResults>& generationResults,
                                          const Ref<MiniGameSequenceStep>& step, Duration baseGameTime,
                                          const IModelPaintingConfig& config);
/// Seconds.
float GetTimePerConfig(const ModelPaintingStepConfig& stepConfig, const IModelPaintingConfig& config);
std::optional<float> MaximumGameTime(const IModelPaintingConfig& config);

}

}
