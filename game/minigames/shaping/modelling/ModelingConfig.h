#pragma once

#include "engine/text/Localization.h"
#include "framework/core/time/Duration.h"
#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/references/ReferenceId.h"
#include "game/minigames/core/storage/SerializedTransform.h"
#include "game/minigames/mixing/outputs/ColorSlot.h"
#include "game/minigames/shaping/splinemodelling/SplineModeling.h"

namespace Corvane::Project {

class DecorationConfig;

/// Timed rounds inside one step, each from a side that the game chooses.
struct ModelingMultiStepConfiguration {
    struct PartialStep {
        static void Reflect(TypeBuilder<PartialStep>& type);
        Duration duration;
        SplineModelingOrientation orientation = SplineModelingOrientation::Forward;
    };

    static void Reflect(TypeBuilder<ModelingMultiStepConfiguration>& type);
    std::vector<PartialStep> steps;
};

/// One shape to mould.
struct ModelingStepConfiguration {
    static void Reflect(TypeBuilder<ModelingStepConfiguration>& type);

    Ref<SplineModelingShape> shape;
    /// Under which later steps find the result.
    Ref<ReferenceId> targetId;
    bool hideAfterGeneratedByDefault = false;
    /// The roughening of a newly spawned shape.
    float noiseAmount = 0.01f, noiseScale = 5;
    /// The rebuilt result's uniform scale, and whether it is lifted to stand on its root.
    float outputScale = 1;
    bool alignOutputY = true;
    Ref<DecorationConfig> targetDecorationConfig;
    /// An earlier colour output to tint the shape with; may be empty.
    Ref<ReferenceId> colorInputId;
    ColorSlot colorSlotToApply = ColorSlot::Slot1;
    bool isMultiStep = false;
    ModelingMultiStepConfiguration multiStepConfiguration;
    Duration stepDuration;
    /// The model on the clipboard.
    AssetReferenceGameObject referenceTemplate;
    bool overrideReferenceTransform = false;
    SerializedTransform referenceTransform;
    /// The clipboard's text, for a config whose clipboard shows text.
    Term referenceTextTerm;
};

class IModelingConfig : public virtual IMiniGameConfig {
public:
    virtual const std::vector<ModelingStepConfiguration>& Steps() const = 0;
    /// Carries a `ModelingLazySusan`.
    virtual const AssetReferenceGameObject& LazySusanTemplate() const = 0;
    /// The moulded distance that earns praise.
    virtual double SoArtisticDistanceRequired() const = 0;
    /// The clipboard shows each step's text instead of its model.
    bool UseTextReference() const { return GetClipboardBehaviour() == ClipboardBehaviour::TextOverride; }
};

class ModelingMiniGameConfig : public MiniGameConfig, public IModelingConfig {
public:
    static void Reflect(TypeBuilder<ModelingMiniGameConfig>& type);

    /// The steps' own durations; partial steps are not counted.
    std::optional<float> MaximumGameTime() const override;
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;
    const std::vector<ModelingStepConfiguration>& Steps() const override { return steps; }
    const AssetReferenceGameObject& LazySusanTemplate() const override { return lazySusanTemplate; }
    double SoArtisticDistanceRequired() const override { return soArtisticDistanceRequired; }

private:
    void OnValidate(Validation& validation) override;

    AssetReferenceGameObject lazySusanTemplate;
    std::vector<ModelingStepConfiguration> steps;
    float soArtisticDistanceRequired = 5;
};

class ModelingConfigOverride : public MiniGameConfigOverride<ModelingMiniGameConfig>, public IModelingConfig {
public:
    static void Reflect(TypeBuilder<ModelingConfigOverride>& type);

    std::optional<float> MaximumGameTime() const override;
    const std::vector<ModelingStepConfiguration>& Steps() const override {
        return overrideSteps ? steps : BaseConfig()->Steps();
    }
    const AssetReferenceGameObject& LazySusanTemplate() const override { return BaseConfig()->LazySusanTemplate(); }
    double SoArtisticDistanceRequired() const override { return BaseConfig()->SoArtisticDistanceRequired(); }

private:
    void OnValidate(Validation& validation) override;

    bool overrideSteps = false;
    std::vector<ModelingStepConfiguration> steps;
};

}
