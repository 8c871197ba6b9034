/*
 * Hands the cutting types to the reflection registry in two batches: the configs and draw areas
 * first, then the output data and the slot types.
 */
#include "game/minigames/painting/cutting/CuttingTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/painting/cutting/ShapeCuttingSlots.h"

namespace Corvane::Project {

void RegisterCuttingTypes() {
    Types::Add<ShapeCuttingConfig, ShapeCuttingStepConfig, ShapeCuttingDrawAreaBase, ShapeCuttingDrawAreaUI,
               ShapeCuttingDrawAreaMesh>();
    Types::Add<ShapeCuttingOutputData, ShapeCuttingTextureSlot, ShapeCuttingSlotManager::TargetToSlot,
               ShapeCuttingSlotManager>();
}

}
