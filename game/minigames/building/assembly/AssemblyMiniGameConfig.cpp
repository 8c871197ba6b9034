/*
 * Registers the assembly settings with the reflection system and creates the storage for the
 * step's result. The plain config has one entry per setting, while the override config registers
 * each setting together with a flag that decides whether it is used.
 */
#include "game/minigames/building/assembly/AssemblyMiniGameConfig.h"

#include "engine/core/Reflection.h"
#include "game/minigames/building/assembly/AssemblyStorage.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"

namespace Corvane::Project {

void PrioritySpawnGeneratedVisual::Reflect(TypeBuilder<PrioritySpawnGeneratedVisual>& type) {
    // Both are required: the mini-game creates the decoration from the first and finds its visual
    // by the second.
    type.Field("decorationConfig", &PrioritySpawnGeneratedVisual::decorationConfig).Required();
    type.Field("referenceId", &PrioritySpawnGeneratedVisual::referenceId).Required();
}

void AssemblyMiniGameConfig::Reflect(TypeBuilder<AssemblyMiniGameConfig>& type) {
    using Self = AssemblyMiniGameConfig;
    // No setting is marked as required, so the initial values in the class have to work as they
    // are: empty lists, no rescaling, no pose override.
    type.Base<MiniGameConfig>()
        .Field("priorityDecorations", &Self::priorityDecorations)
        .Field("rescaleItemsOnBelt", &Self::rescaleItemsOnBelt)
        .Field("itemsOnBeltScaleFactor", &Self::itemsOnBeltScaleFactor)
        .Field("defaultPlacementConfigs", &Self::defaultPlacementConfigs)
        .Field("colorInputId", &Self::colorInputId)
        .Field("conveyorBeltConfig", &Self::conveyorBeltConfig)
        .Field("referenceGameObject", &Self::referenceGameObject)
        .Field("overrideReferenceTransform", &Self::overrideReferenceTransform)
        .Field("referenceTransformOverride", &Self::referenceTransformOverride);
}

std::shared_ptr<MiniGameStorageBase> AssemblyMiniGameConfig::CreateStorage() const {
    // Must stay the storage type that AssemblyMiniGame names as its template argument, since its
    // OnStopMiniGame writes the placements into an AssemblyStorage.
    return std::make_shared<AssemblyStorage>();
}

void AssemblyMiniGameConfigOverride::Reflect(TypeBuilder<AssemblyMiniGameConfigOverride>& type) {
    using Self = AssemblyMiniGameConfigOverride;
    // The two belt scaling settings have no entry here, as they come from the base config. A new
    // overridable setting needs its flag, its value and a getter that chooses between them.
    type.Base<MiniGameConfigOverrideBase>()
        .Field("overrideConveyorBeltConfig", &Self::overrideConveyorBeltConfig)
        .Field("conveyorBeltConfig", &Self::conveyorBeltConfig)
        .Field("overridePriorityDecorations", &Self::overridePriorityDecorations)
        .Field("priorityDecorations", &Self::priorityDecorations)
        .Field("overrideReferenceGameObject", &Self::overrideReferenceGameObject)
        .Field("referenceGameObject", &Self::referenceGameObject)
        .Field("overrideColorInputId", &Self::overrideColorInputId)
        .Field("colorInputId", &Self::colorInputId)
        .Field("overrideReferenceTransformOverride", &Self::overrideReferenceTransformOverride)
        .Field("referenceTransformOverride", &Self::referenceTransformOverride)
        .Field("overrideDefaultPlacementConfigs", &Self::overrideDefaultPlacementConfigs)
        .Field("defaultPlacementConfigs", &Self::defaultPlacementConfigs);
}

}
