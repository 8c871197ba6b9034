#pragma once

#include "game/minigames/building/stacking/LayerPresets.h"
#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/references/ReferenceId.h"
#include "game/minigames/core/storage/SerializedTransform.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

/// What goals tell layers apart by.
enum class StackingLayerTypes { Default, Body, Hat };

/// Which earlier result is dropped, and how.
struct StackingLayerConfig {
    static void Reflect(TypeBuilder<StackingLayerConfig>& type);

    Ref<ReferenceId> targetId;
    Ref<LayerDropConfig> dropConfig;
    Ref<LayerPhysicsConfig> physicsConfig;
    Ref<LayerDropAnimationConfig> animationConfig;
    /// Moves the spawn point, and the middle of a swing once more.
    Vector3 stackDropOffset;
    bool applyButterCream = false;
    /// Its pose under the spawn point.
    SerializedTransform transformOverride;
    StackingLayerTypes layerType = StackingLayerTypes::Default;
    /// Stands in when the game runs without earlier results.
    AssetReferenceGameObject placeHolderLayerTemplate;
    /// The cover at which lifting the finger ends the spreading, and the one below which it asks for more.
    float minButterCreamFractionToContinue = 0.2f, buttercreamFractionThreshold = 0.3f;
    Ref<CameraID> stackingCameraID, butterCreamCameraID;
    AudioPlayableOneShot cakeGoodCollisionSound, cakeBadCollisionSound, tableCollisionSound;
};

/// The swing, which the game and the stand-in for an idle player share.
namespace DropUtilities {

Vector3 GetDropPosition(const StackingLayerConfig& stackingLayerConfig, float timeOffset);
/// The spin starts from nothing at each drop.
Quaternion GetDropRotation(const LayerDropConfig& layerDropConfig, float previousDropTime, float timeOffset);

}

class IStackingCakesConfig : public virtual IMiniGameConfig {
public:
    static constexpr float DefaultApplicationLimit = 0.85f;

    /// The id of the rebuilt stack; may be empty.
    virtual Ref<ReferenceId> OutputID() const = 0;
    /// The cells on each side of a layer's buttercream grid, and the brush's radius in cells.
    virtual int ButterCreamResolution() const = 0;
    virtual float ButterCreamBrushSize() const = 0;
    /// The part of that radius that covers fully.
    virtual float ButterCreamBrushFadeFraction() const = 0;
    /// The share of a surface that the brush can reach, and that counts as all of it.
    virtual float ButterCreamApplicationLimit() const = 0;
    /// In the order they are dropped.
    virtual const std::vector<StackingLayerConfig>& LayerSettings() const = 0;
    /// Has a rigid body, and a `StackAnchorRoot` below it.
    virtual const AssetReferenceGameObject& PlatformTemplate() const = 0;
    /// For the clipboard; may be empty.
    virtual const AssetReferenceGameObject& ReferenceTemplate() const = 0;
    virtual const SerializedTransform& ReferenceTransformOverride() const = 0;
    virtual bool OverrideReferenceTransform() const = 0;
};

class StackingCakesMiniGameConfig : public MiniGameConfig, public IStackingCakesConfig {
public:
    static void Reflect(TypeBuilder<StackingCakesMiniGameConfig>& type);

    std::optional<float> MaximumGameTime() const override { return {}; }
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;

    Ref<ReferenceId> OutputID() const override { return outputID; }
    int ButterCreamResolution() const override { return butterCreamResolution; }
    float ButterCreamBrushSize() const override { return butterCreamBrushSize; }
    float ButterCreamBrushFadeFraction() const override { return butterCreamBrushFadeFraction; }
    float ButterCreamApplicationLimit() const override { return butterCreamApplicationLimit; }
    const std::vector<StackingLayerConfig>& LayerSettings() const override { return layerSettings; }
    const AssetReferenceGameObject& PlatformTemplate() const override { return platformTemplate; }
    const AssetReferenceGameObject& ReferenceTemplate() const override { return referenceTemplate; }
    const SerializedTransform& ReferenceTransformOverride() const override { return referenceTransformOverride; }
    bool OverrideReferenceTransform() const override { return overrideReferenceTransform; }

private:
    void OnValidate(Validation& validation) override;

    Ref<ReferenceId> outputID;
    AssetReferenceGameObject referenceTemplate;
    bool overrideReferenceTransform = false;
    SerializedTransform referenceTransformOverride;
    int butterCreamResolution = 0;
    float butterCreamBrushSize = 0, butterCreamBrushFadeFraction = 0;
    AssetReferenceGameObject platformTemplate;
    float butterCreamApplicationLimit = DefaultApplicationLimit;
    std::vector<StackingLayerConfig> layerSettings;
};

class StackingCakesConfigOverride : public MiniGameConfigOverride<StackingCakesMiniGameConfig>,
                                    public IStackingCakesConfig {
public:
    static void Reflect(TypeBuilder<StackingCakesConfigOverride>& type);

    Ref<ReferenceId> OutputID() const override { return overrideOutputId ? outputId : BaseConfig()->OutputID(); }
    const std::vector<StackingLayerConfig>& LayerSettings() const override {
        return overrideStackingLayerConfigs ? stackingLayerConfigArray : BaseConfig()->LayerSettings();
    }
    int ButterCreamResolution() const override { return BaseConfig()->ButterCreamResolution(); }
    float ButterCreamBrushSize() const override { return BaseConfig()->ButterCreamBrushSize(); }
    float ButterCreamBrushFadeFraction() const override { return BaseConfig()->ButterCreamBrushFadeFraction(); }
    float ButterCreamApplicationLimit() const override { return BaseConfig()->ButterCreamApplicationLimit(); }
    const AssetReferenceGameObject& PlatformTemplate() const override { return BaseConfig()->PlatformTemplate(); }
    const AssetReferenceGameObject& ReferenceTemplate() const override { return BaseConfig()->ReferenceTemplate(); }
    const SerializedTransform& ReferenceTransformOverride() const override {
        return BaseConfig()->ReferenceTransformOverride();
    }
    bool OverrideReferenceTransform() const override { return BaseConfig()->OverrideReferenceTransform(); }

private:
    bool overrideOutputId = false;
    Ref<ReferenceId> outputId;
    bool overrideStackingLayerConfigs = false;
    std::vector<StackingLayerConfig> stackingLayerConfigArray;
};

}
