#pragma once

#include "game/minigames/building/flicking/ItemFlick.h"
#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/storage/DefaultPlacementConfig.h"
#include "game/minigames/core/turntable/LazySusanConfig.h"
#include "game/minigames/decorating/spawning/DecorationSpawnerConfig.h"

namespace Corvane::Project {

/// One round of flicking: which earlier result is the target, what comes on the fork, and how the table turns.
struct FlickingAssemblyStepConfig {
    static void Reflect(TypeBuilder<FlickingAssemblyStepConfig>& type);
    float StepDuration() const { return float(stepDuration.Seconds()); }

    Duration stepDuration = Duration::FromSeconds(30);
    Ref<ReferenceId> targetId;
    /// What the clipboard shows meanwhile.
    AssetReferenceGameObject referenceGameObject;
    bool wiggleClipboard = true;
    bool overrideReferenceTransform = false;
    SerializedTransform referenceTransformOverride;
    /// The target's pose on the turntable.
    bool overrideTransform = false;
    SerializedTransform transformOverride;
    /// The slide button moves on to the next round instead of serving.
    bool sliderShouldAdvanceToNextStep = false;
    LazySusanConfig lazySusanConfig;
    ItemFlickControllerConfig itemFlickControllerConfig;
    DecorationSpawnerConfig decorationSpawnerConfig;
    /// Earlier results shown on the turntable during the round.
    std::vector<DefaultPlacementConfig> extraObjectsToDisplay;
};

class IFlickingAssemblyConfig : public virtual IMiniGameConfig {
public:
    /// Every round has its own countdown.
    virtual bool TimerPerStep() const = 0;
    virtual const AssetReferenceGameObject& ReferenceGameObject() const = 0;
    virtual const std::vector<FlickingAssemblyStepConfig>& StepConfigs() const = 0;
    virtual const AssetReferenceGameObject& LazySusanOverrideTemplate() const = 0;
    virtual bool OverrideForkPosition() const = 0;
    virtual Vector3 RelativeForkPositionOverride() const = 0;
};

class FlickingAssemblyMiniGameConfig : public MiniGameConfig, public IFlickingAssemblyConfig {
public:
    static void Reflect(TypeBuilder<FlickingAssemblyMiniGameConfig>& type);

    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;
    std::optional<float> MaximumGameTime() const override;
    /// The rounds whose target exists, unless the step's own duration stands.
    Duration CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults, Ref<MiniGameSequenceStep> step,
                                   Duration baseGameTime) const override;

    bool TimerPerStep() const override { return timerPerStep; }
    const AssetReferenceGameObject& ReferenceGameObject() const override { return referenceGameObject; }
    const std::vector<FlickingAssemblyStepConfig>& StepConfigs() const override { return stepConfigs; }
    const AssetReferenceGameObject& LazySusanOverrideTemplate() const override { return lazySusanOverrideTemplate; }
    bool OverrideForkPosition() const override { return overrideForkPosition; }
    Vector3 RelativeForkPositionOverride() const override { return relativeForkPositionOverride; }

    static std::optional<float> SumOfStepDurations(const std::vector<FlickingAssemblyStepConfig>& steps);
    /// The game's time for these rounds: the step's own duration, or the rounds whose target exists.
    Duration CalculateTimeFor(const std::vector<FlickingAssemblyStepConfig>& steps,
                              const Ref<SequenceGenerationResults>& generationResults,
                              const Ref<MiniGameSequenceStep>& step, Duration baseGameTime) const;

private:
    bool useBaseGameDuration = false;
    bool timerPerStep = false;
    bool overrideForkPosition = false;
    Vector3 relativeForkPositionOverride;
    AssetReferenceGameObject lazySusanOverrideTemplate;
    AssetReferenceGameObject referenceGameObject;
    std::vector<FlickingAssemblyStepConfig> stepConfigs;
};

/// A challenge's own rounds over a base config, which answers everything else.
class FlickingAssemblyConfigOverride : public MiniGameConfigOverride<FlickingAssemblyMiniGameConfig>,
                                       public IFlickingAssemblyConfig {
public:
    static void Reflect(TypeBuilder<FlickingAssemblyConfigOverride>& type);

    const std::vector<FlickingAssemblyStepConfig>& StepConfigs() const override {
        return overrideStepConfigs ? stepConfigs : BaseConfig()->StepConfigs();
    }
    std::optional<float> MaximumGameTime() const override {
        return FlickingAssemblyMiniGameConfig::SumOfStepDurations(StepConfigs());
    }
    bool TimerPerStep() const override { return BaseConfig()->TimerPerStep(); }
    const AssetReferenceGameObject& ReferenceGameObject() const override { return BaseConfig()->ReferenceGameObject(); }
    const AssetReferenceGameObject& LazySusanOverrideTemplate() const override {
        return BaseConfig()->LazySusanOverrideTemplate();
    }
    bool OverrideForkPosition() const override { return BaseConfig()->OverrideForkPosition(); }
    Vector3 RelativeForkPositionOverride() const override { return BaseConfig()->RelativeForkPositionOverride(); }
    /// Over its own rounds.
    Duration CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults, Ref<MiniGameSequenceStep> step,
                                   Duration baseGameTime) const override {
        return BaseConfig()->CalculateTimeFor(StepConfigs(), generationResults, step, baseGameTime);
    }

private:
    bool overrideStepConfigs = false;
    std::vector<FlickingAssemblyStepConfig> stepConfigs;
};

}
