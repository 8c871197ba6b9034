/*
 * Defines the settings of the assembly mini-game behind one interface with two implementations.
 * The plain config returns its own fields. The override config decides per getter, at each call,
 * between its own field and the base config, so a change in the base shows through wherever no
 * flag is set. The mini-game reads the interface alone and need not know which of the two it was
 * given.
 */
#pragma once

#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/storage/DefaultPlacementConfig.h"
#include "game/minigames/decorating/spawning/ConveyorBeltSpawner.h"

namespace Corvane::Project {

/// A decoration that wears what an earlier step made, and must be handled before the belt starts.
struct PrioritySpawnGeneratedVisual {
    static void Reflect(TypeBuilder<PrioritySpawnGeneratedVisual>& type);

    Ref<DecorationConfig> decorationConfig;
    Ref<ReferenceId> referenceId;
};

// The virtual base lets a class that also inherits IMiniGameConfig virtually by another path hold
// a single copy of it.
class IAssemblyMiniGameConfig : public virtual IMiniGameConfig {
public:
    /// What goes on the turntable.
    virtual const std::vector<DefaultPlacementConfig>& DefaultPlacementConfigs() const = 0;
    // The type needs its namespace here because the method of the same name hides it inside the
    // class.
    virtual const Project::ConveyorBeltConfig& ConveyorBeltConfig() const = 0;
    // The order matters: the mini-game lines the decorations up along x in the order of this list.
    virtual const std::vector<PrioritySpawnGeneratedVisual>& PriorityDecorations() const = 0;
    // Looked up twice in the mini-game, for the cake and for the belt, so both get their colours
    // from the same source.
    virtual Ref<ReferenceId> ColorInputId() const = 0;
    // Handed to the belt spawner together with the factor below.
    virtual bool RescaleItemsOnBelt() const = 0;
    virtual float ItemsOnBeltScaleFactor() const = 0;
    /// The example on the clipboard, and its pose there.
    virtual const AssetReferenceGameObject& ReferenceGameObject() const = 0;
    virtual const SerializedTransform& ReferenceTransformOverride() const = 0;
    // When false, the mini-game passes no pose at all and ReferenceTransformOverride is not read.
    virtual bool OverrideReferenceTransform() const = 0;
};

class AssemblyMiniGameConfig : public MiniGameConfig, public IAssemblyMiniGameConfig {
public:
    static void Reflect(TypeBuilder<AssemblyMiniGameConfig>& type);

    // Empty means that this config sets no maximum.
    std::optional<float> MaximumGameTime() const override { return {}; }
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;

    const std::vector<DefaultPlacementConfig>& DefaultPlacementConfigs() const override {
        return defaultPlacementConfigs;
    }
    const Project::ConveyorBeltConfig& ConveyorBeltConfig() const override { return conveyorBeltConfig; }
    const std::vector<PrioritySpawnGeneratedVisual>& PriorityDecorations() const override {
        return priorityDecorations;
    }
    Ref<ReferenceId> ColorInputId() const override { return colorInputId; }
    bool RescaleItemsOnBelt() const override { return rescaleItemsOnBelt; }
    float ItemsOnBeltScaleFactor() const override { return itemsOnBeltScaleFactor; }
    const AssetReferenceGameObject& ReferenceGameObject() const override { return referenceGameObject; }
    const SerializedTransform& ReferenceTransformOverride() const override { return referenceTransformOverride; }
    bool OverrideReferenceTransform() const override { return overrideReferenceTransform; }

private:
    std::vector<PrioritySpawnGeneratedVisual> priorityDecorations;
    bool rescaleItemsOnBelt = false;
    // The neutral factor, which leaves sizes as they are.
    float itemsOnBeltScaleFactor = 1;
    std::vector<DefaultPlacementConfig> defaultPlacementConfigs;
    Ref<ReferenceId> colorInputId;
    Project::ConveyorBeltConfig conveyorBeltConfig;
    AssetReferenceGameObject referenceGameObject;
    bool overrideReferenceTransform = false;
    SerializedTransform referenceTransformOverride;
};

/// Each setting is its own when the matching flag is set, and otherwise the base config's.
class AssemblyMiniGameConfigOverride : public MiniGameConfigOverride<AssemblyMiniGameConfig>,
                                       public IAssemblyMiniGameConfig {
public:
    static void Reflect(TypeBuilder<AssemblyMiniGameConfigOverride>& type);

    const std::vector<DefaultPlacementConfig>& DefaultPlacementConfigs() const override {
        // Both branches are const references, so nothing is copied, and the result lives only as
        // long as the config it comes from. An own empty list with the flag set also counts:
        // nothing is placed, and the cake placeholder stays.
        return overrideDefaultPlacementConfigs ? defaultPlacementConfigs : BaseConfig()->DefaultPlacementConfigs();
    }
    const Project::ConveyorBeltConfig& ConveyorBeltConfig() const override {
        return overrideConveyorBeltConfig ? conveyorBeltConfig : BaseConfig()->ConveyorBeltConfig();
    }
    const std::vector<PrioritySpawnGeneratedVisual>& PriorityDecorations() const override {
        // The flag decides, not the content. With the flag set and an empty list, the base's
        // priority decorations are dropped and the belt runs from the start.
        return overridePriorityDecorations ? priorityDecorations : BaseConfig()->PriorityDecorations();
    }
    Ref<ReferenceId> ColorInputId() const override {
        // With the flag set, an unset id replaces the base's id as well.
        return overrideColorInputId ? colorInputId : BaseConfig()->ColorInputId();
    }
    // These two cannot be overridden and always read the base, so a base config must be present
    // even when every flag is set.
    bool RescaleItemsOnBelt() const override { return BaseConfig()->RescaleItemsOnBelt(); }
    float ItemsOnBeltScaleFactor() const override { return BaseConfig()->ItemsOnBeltScaleFactor(); }
    const AssetReferenceGameObject& ReferenceGameObject() const override {
        return overrideReferenceGameObject ? referenceGameObject : BaseConfig()->ReferenceGameObject();
    }
    /// The pose belongs to the reference model: the override's own goes with its own model.
    const SerializedTransform& ReferenceTransformOverride() const override {
        return overrideReferenceGameObject ? referenceTransformOverride : BaseConfig()->ReferenceTransformOverride();
    }
    bool OverrideReferenceTransform() const override {
        return overrideReferenceTransformOverride || BaseConfig()->OverrideReferenceTransform();
    }

private:
    // Flags start as false, so a new override behaves like its base until one is set. A value
    // without its flag has no effect.
    bool overrideConveyorBeltConfig = false;
    Project::ConveyorBeltConfig conveyorBeltConfig;
    bool overridePriorityDecorations = false;
    std::vector<PrioritySpawnGeneratedVisual> priorityDecorations;
    bool overrideReferenceGameObject = false;
    AssetReferenceGameObject referenceGameObject;
    bool overrideColorInputId = false;
    Ref<ReferenceId> colorInputId;
    bool overrideReferenceTransformOverride = false;
    SerializedTransform referenceTransformOverride;
    bool overrideDefaultPlacementConfigs = false;
    std::vector<DefaultPlacementConfig> defaultPlacementConfigs;
};

}
