#pragma once

#include "framework/core/time/Duration.h"
#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/references/ReferenceId.h"
#include "game/minigames/decorating/objects/DecorationSetup.h"
#include "game/minigames/painting/brushes/BrushToColorChannel.h"
#include "game/minigames/painting/canvas/PaintTarget.h"
#include "game/minigames/shaping/splinemodelling/SplineModeling.h"

namespace Corvane::Project {

class DecorationConfig;

enum class CookieDecorationStepType { Shaping = 0, Painting = 1 };

/// One step of a cookie config: shaping a cookie, or icing one shaped earlier.
struct CookieDecorationStepConfig {
    static void Reflect(TypeBuilder<CookieDecorationStepConfig>& type);

    float StepDuration() const { return float(stepDuration.Seconds()); }

    Duration stepDuration = Duration::FromSeconds(30);
    CookieDecorationStepType stepType = CookieDecorationStepType::Shaping;
    /// Shaping: the outline shown for a moment as the step begins.
    AssetReferenceGameObject previewObject;
    /// Set by validation from the config's clipboard behaviour.
    bool useTextExample = false;
    AssetReferenceSprite exampleSprite;
    std::string exampleTextTerm;
    /// Shaping: the dough, drawn with its second material while shaped and its first once baked.
    Ref<SplineModelingShape> cookieMoldingShape;
    Ref<ReferenceId> outputId;
    /// Painting: the brushes, and an earlier mixing result that colours them.
    std::shared_ptr<PaintingConfig> paintingConfig = std::make_shared<PaintingConfig>();
    Ref<ReferenceId> colorInputId;
    std::vector<BrushToColorChannel> brushToColorSlots;
    /// Painting: the shaping step whose cookie is iced.
    int targetShapeStepIndex = 0;
    Ref<DecorationConfig> targetDecorationConfig;
    bool overrideDecorationHoldAnchor = false;
    BoundsAnchoredTransform::AnchorPosition overrideAnchor = BoundsAnchoredTransform::AnchorPosition::Center;
    Vector3 anchorOffset;
    Vector3 eulerAnchorRotation;
    bool stackable = false;
    float outputScale = 1;
    bool useAsAssemblyTarget = false;
    bool createMirroredDuplicate = false;
    Ref<DecorationConfig> duplicateDecorationConfig;
    Ref<ReferenceId> duplicateOutputId;
};

class ICookieDecorationConfig : public virtual IMiniGameConfig {
public:
    virtual const std::vector<CookieDecorationStepConfig>& StepConfigs() const = 0;
    virtual TextureSize PaintResolution() const = 0;
    virtual float LateBakeNoiseScale() const = 0;
    virtual float LateBakeNoiseAmount() const = 0;
    virtual float SoArtisticMinPaintDuration() const = 0;
};

class CookieDecorationMiniGameConfig : public MiniGameConfig, public ICookieDecorationConfig {
public:
    static void Reflect(TypeBuilder<CookieDecorationMiniGameConfig>& type);

    /// The steps' durations added up.
    std::optional<float> MaximumGameTime() const override;
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;
    const std::vector<CookieDecorationStepConfig>& StepConfigs() const override { return stepConfigs; }
    TextureSize PaintResolution() const override { return paintResolution; }
    float LateBakeNoiseScale() const override { return lateBakeNoiseScale; }
    float LateBakeNoiseAmount() const override { return lateBakeNoiseAmount; }
    float SoArtisticMinPaintDuration() const override { return soArtisticMinPaintDuration; }

private:
    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;

    TextureSize paintResolution = TextureSize::Texture128x128;
    float lateBakeNoiseAmount = 0.1f, lateBakeNoiseScale = 1;
    std::vector<CookieDecorationStepConfig> stepConfigs;
    float soArtisticMinPaintDuration = 7;
};

/// A challenge's own steps and icing resolution; everything else is the base config's.
class CookieDecorationConfigOverride : public MiniGameConfigOverride<CookieDecorationMiniGameConfig>,
                                       public ICookieDecorationConfig {
public:
    static void Reflect(TypeBuilder<CookieDecorationConfigOverride>& type);

    std::optional<float> MaximumGameTime() const override;
    const std::vector<CookieDecorationStepConfig>& StepConfigs() const override {
        return overrideStepConfigs ? stepConfigs : BaseConfig()->StepConfigs();
    }
    TextureSize PaintResolution() const override {
        return overridePaintResolution ? paintResolution : BaseConfig()->PaintResolution();
    }
    float LateBakeNoiseScale() const override { return BaseConfig()->LateBakeNoiseScale(); }
    float LateBakeNoiseAmount() const override { return BaseConfig()->LateBakeNoiseAmount(); }
    float SoArtisticMinPaintDuration() const override { return BaseConfig()->SoArtisticMinPaintDuration(); }

private:
    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;

    bool overrideStepConfigs = false;
    std::vector<CookieDecorationStepConfig> stepConfigs;
    bool overridePaintResolution = false;
    TextureSize paintResolution = TextureSize::Texture128x128;
};

/// Why the steps can't be played; empty if they can. A list begins with shaping, and each painting step ices an
/// earlier shaping step.
std::string FindCookieStepFault(const std::vector<CookieDecorationStepConfig>& steps);

}
