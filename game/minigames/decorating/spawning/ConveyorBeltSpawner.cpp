/*
 * Feeds a conveyor belt with decorations drawn by weight and sends those that reach the despawner
 * back to their pools. OnUpdate asks for an item once a config has been given, spawning is allowed
 * and spawnDelay has passed; the base class then draws and places it.
 */
#include "game/minigames/decorating/spawning/ConveyorBeltSpawner.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/minigames/decorating/objects/DecorationObject.h"

namespace Corvane::Project {

void ConveyorBeltConfig::Reflect(TypeBuilder<ConveyorBeltConfig>& type) {
    type.Field("baseMovementSpeed", &ConveyorBeltConfig::baseMovementSpeed)
        .Field("items", &ConveyorBeltConfig::items)
        .Shorthand();
}

void ConveyorBeltSpawner::Reflect(TypeBuilder<ConveyorBeltSpawner>& type) {
    type.Base<WeighedSpawner>().Field("spawnDelay", &ConveyorBeltSpawner::spawnDelay);
}

void ConveyorBeltSpawner::InitializeWithConfig(const ConveyorBeltConfig& config) {
    hasConfig = true;
    AddToWeighedSpawnTable(config.items);
}

void ConveyorBeltSpawner::SetItemScaling(bool scale, float scaleFactor) {
    scaleItems = scale;
    itemScaleFactor = scaleFactor;
}

void ConveyorBeltSpawner::OnUpdate() {
    if (hasConfig && allowSpawning && Time::Now() - lastSpawnTime >= spawnDelay) GetNextDecorationObject();
}

Ref<DecorationObject> ConveyorBeltSpawner::GetNextDecorationObject() {
    // Checked before the timer is touched: while nothing can be drawn, lastSpawnTime stays put, so
    // the next available item needn't wait out a new delay.
    if (TotalWeight() == 0) return nullptr;
    lastSpawnTime = Time::Now();
    const Ref<DecorationObject> item = WeighedSpawner::GetNextDecorationObject();
    // Has to follow the spawn, which sets the scale to 1.
    if (item && scaleItems) item->SetTemporaryScaleUntilGrabbed(itemScaleFactor);
    return item;
}

void ConveyorBeltDespawner::OnTriggerEnter(Ref<Collider> other) {
    const auto decoration = other->GetComponentInParent<DecorationObject>();
    // Goes to the SpawnPool itself, past WeighedSpawner::ReturnToPool, so no spawn weight changes
    // here.
    if (decoration && decoration->PoolOwner()) decoration->PoolOwner()->ReturnToPool(decoration);
}

}
