/*
 * Turns a mini-game's spawner settings into a working spawner component on a scene object. The
 * Reflect methods bind setting names to fields; AddSpawnerToGameObject then picks the component by
 * spawnerType, readies its pool and hands over the matching config block. The order counts: the
 * pool exists first, then it learns what new decorations are adapted to, and only then does the
 * spawner get its items.
 */
#include "game/minigames/decorating/spawning/DecorationSpawnerConfig.h"

#include "engine/core/Reflection.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/spawning/DecorationSpawners.h"

namespace Corvane::Project {

void WeighedItem::Reflect(TypeBuilder<WeighedItem>& type) {
    type.Field("decoration", &WeighedItem::decoration).Required().Field("spawnWeight", &WeighedItem::spawnWeight);
}

void WeighedItemConfig::Reflect(TypeBuilder<WeighedItemConfig>& type) {
    type.Field("weighedItems", &WeighedItemConfig::weighedItems);
    type.Field("allowWeightModifications", &WeighedItemConfig::allowWeightModifications);
}

void FixedItemSpawnerConfig::Reflect(TypeBuilder<FixedItemSpawnerConfig>& type) {
    type.Field("fixedItems", &FixedItemSpawnerConfig::fixedItems)
        .Field("reinsertLocation", &FixedItemSpawnerConfig::reinsertLocation);
}

void DecorationConfigSet::Reflect(TypeBuilder<DecorationConfigSet>& type) {
    type.Field("decorationConfigs", &DecorationConfigSet::decorationConfigs).Shorthand();
}

void FixedSetSpawnerConfig::Reflect(TypeBuilder<FixedSetSpawnerConfig>& type) {
    type.Field("maxItemsPerSet", &FixedSetSpawnerConfig::maxItemsPerSet);
    type.Field("decorationConfigSets", &FixedSetSpawnerConfig::decorationConfigSets);
}

void DecorationSpawnerConfig::Reflect(TypeBuilder<DecorationSpawnerConfig>& type) {
    using Self = DecorationSpawnerConfig;
    type.Field("spawnerType", &Self::spawnerType).Field("weighedSpawnerConfig", &Self::weighedSpawnerConfig);
    type.Field("fixedItemSpawnerConfig", &Self::fixedItemSpawnerConfig)
        .Field("fixedSetSpawnerConfig", &Self::fixedSetSpawnerConfig);
}

// Returns the new component, or null with a logged error when spawnerType matches no case; parent
// then gets no component.
Ref<BaseDecorationSpawner> DecorationSpawnerConfig::AddSpawnerToGameObject(
    const Ref<SceneObject>& parent, const GeneratedVisuals& generatedDecorations, const Ref<MiniGameSequenceStep>& step,
    const Ref<SequenceGenerationResults>& sequenceResults) const {
    // Before the table is set, since that may make objects at once.
    const auto prepared = [&](auto spawner) {
        // Creates the SpawnPool that the next two calls forward to; without it they would go
        // through an empty reference.
        spawner->InitializePool();
        spawner->SetReferenceData(sequenceResults, step);
        // Has to come before the weighed table is filled, because an item whose visual isn't known
        // yet is left out of the cache.
        spawner->SetGeneratedDecorationVisuals(generatedDecorations);
        return spawner;
    };
    switch (spawnerType) {
    case SpawnerType::FixedSetList: {
        const auto spawner = prepared(parent->AddComponent<FixedSetSpawner>());
        spawner->SetConfig(fixedSetSpawnerConfig);
        return spawner;
    }
    case SpawnerType::FixedItemList: {
        const auto spawner = prepared(parent->AddComponent<FixedItemSpawner>());
        spawner->SetConfig(fixedItemSpawnerConfig);
        return spawner;
    }
    case SpawnerType::Weighed: {
        const auto spawner = prepared(parent->AddComponent<WeighedSpawner>());
        // May create objects right here: with caching on, a weight of 4 and a poolCacheFraction of
        // 1, an empty pool gets four.
        spawner->AddToWeighedSpawnTable(weighedSpawnerConfig.weighedItems);
        // Can follow the table, since adding items ignores this flag.
        spawner->SetAllowWeightModifications(weighedSpawnerConfig.allowWeightModifications);
        return spawner;
    }
    }
    Log::Error("The specified spawner type has no initialization logic!");
    return nullptr;
}

}
