/*
 * Describes the sabotage's settings for reflection and applies them once, when the mini game
 * starts. The belt takes the new speed, and the spawner takes the new delay and the extra items.
 */
#include "game/minigames/building/assembly/ConveyorBeltSabotage.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/conveyor/ConveyorBelt.h"

namespace Corvane::Project {

void ConveyorBeltSabotageConfig::Reflect(TypeBuilder<ConveyorBeltSabotageConfig>& type) {
    type.Base<DistractionConfig>()
        .Record()
        .Field("beltSpeed", &ConveyorBeltSabotageConfig::beltSpeed)
        .Field("spawnDelay", &ConveyorBeltSabotageConfig::spawnDelay)
        .Field("addedItems", &ConveyorBeltSabotageConfig::addedItems);
}

void ConveyorBeltSabotageDistraction::OnMiniGameStarted() {
    // Belt and spawner are looked up separately, so a game that has just one of them still gets
    // that half of the change.
    if (const Ref<ConveyorBelt> belt = MiniGame()->GetConveyorBelt()) belt->SetConveyorSpeed(Config()->BeltSpeed());
    const Ref<ConveyorBeltSpawner> spawner = MiniGame()->GetConveyorBeltSpawner();
    if (!spawner) return;
    spawner->SetSpawnDelay(Config()->SpawnDelay());
    spawner->AddToWeighedSpawnTable(Config()->AddedItems());
}

}
