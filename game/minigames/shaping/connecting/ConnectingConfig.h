/*
 * Holds the steps of the connecting game and the two kinds of config that supply them. Both
 * configs answer through one interface, so a reader of Steps() need not know whether the list
 * comes from a base config or an override. The game's time limit is not stored but summed from the
 * steps in force at each call.
 */
#pragma once

#include "framework/core/time/Duration.h"
#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/references/ReferenceId.h"
#include "game/minigames/core/storage/SerializedTransform.h"

namespace Corvane::Project {

class DecorationConfig;

/// One model: its base, the pieces offered beside it, and what the finished model stands in for.
struct ModelingConnectingStepConfig {
    static void Reflect(TypeBuilder<ModelingConnectingStepConfig>& type);

    float StepDuration() const { return float(stepDuration.Seconds()); }
    bool UseTextReference() const { return useReferenceText; }
    void SetUseTextReference(bool value) { useReferenceText = value; }

    Duration stepDuration = Duration::FromSeconds(500);
    // Validation of the owning config overwrites this from its clipboard behaviour, so a value set
    // by hand does not last.
    bool useReferenceText = false;
    std::string referenceTextTerm;
    AssetReferenceGameObject referenceGameObject;
    bool overrideReferenceTransform = false;
    SerializedTransform referenceTransformOverride;
    /// The base is what an earlier step made, found by `previousInputId`.
    bool decoratePreviousInput = false;
    Ref<ReferenceId> previousInputId;
    Ref<DecorationConfig> baseDecorationConfig;
    SerializedTransform baseTransformOverride;
    /// One for each spawn point, in order.
    std::vector<Ref<DecorationConfig>> attachableDecorationConfigs;
    Vector3 outputScale{1};
    Ref<ReferenceId> outputVisualId;
    /// The decoration whose look the finished model becomes.
    Ref<DecorationConfig> targetDecorationConfig;
    bool overrideLazySusanStick = false;
    AssetReferenceGameObject customAssetReferenceLazySusanStick;
};

// The virtual base lets a config that also reaches IMiniGameConfig by another virtual path keep a
// single copy of it.
class IModelingConnectingConfig : public virtual IMiniGameConfig {
public:
    /// At least one.
    virtual const std::vector<ModelingConnectingStepConfig>& Steps() const = 0;

protected:
    static float SumOfStepDurations(const std::vector<ModelingConnectingStepConfig>& steps);
};

class ModelingConnectingMiniGameConfig : public MiniGameConfig, public IModelingConnectingConfig {
public:
    static void Reflect(TypeBuilder<ModelingConnectingMiniGameConfig>& type);

    // Steps of 30 and 45 seconds give a limit of 75. An empty list gives a limit of 0, not an
    // absent one.
    std::optional<float> MaximumGameTime() const override { return SumOfStepDurations(steps); }
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;
    const std::vector<ModelingConnectingStepConfig>& Steps() const override { return steps; }

protected:
    void OnValidate(Validation& validation) override;

private:
    std::vector<ModelingConnectingStepConfig> steps;
};

class ModelingConnectingConfigOverride : public MiniGameConfigOverride<ModelingConnectingMiniGameConfig>,
                                         public IModelingConnectingConfig {
public:
    static void Reflect(TypeBuilder<ModelingConnectingConfigOverride>& type);

    // Goes through Steps() and not the field, so the limit matches the list in force. If the base
    // steps add up to 60 and the own steps to 90, the limit is 60 until overrideSteps is on.
    std::optional<float> MaximumGameTime() const override { return SumOfStepDurations(Steps()); }
    // Returns a reference to one whole list; the two are never merged. With overrideSteps off,
    // there must be a base config to ask.
    const std::vector<ModelingConnectingStepConfig>& Steps() const override {
        return overrideSteps ? steps : BaseConfig()->Steps();
    }

protected:
    void OnValidate(Validation& validation) override;

private:
    bool overrideSteps = false;
    // Kept but not returned by Steps() while overrideSteps is off.
    std::vector<ModelingConnectingStepConfig> steps;
};

}
