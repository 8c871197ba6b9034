/*
 * Holds the settings from which a decoration spawner is built: a kind, and one block of data for
 * each kind. Spawners copy a block or add its entries to their own lists, so changing the block
 * later doesn't affect a spawner that already has it.
 */
#pragma once

#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"

namespace Corvane::Project {

class BaseDecorationSpawner;
class MiniGameSequenceStep;
class SequenceGenerationResults;

// A new value needs its own case in AddSpawnerToGameObject, which otherwise logs an error and
// returns null.
enum class SpawnerType { Weighed, FixedItemList, FixedSetList };
/// Where a fixed list takes back an item.
enum class ReinsertLocation { First, Last };

struct WeighedItem {
    static void Reflect(TypeBuilder<WeighedItem>& type);
    Ref<DecorationConfig> decoration;
    // Added to any weight the item already has in the table; an entry at 0 is passed over by the
    // draw.
    int spawnWeight = 0;
};

struct WeighedItemConfig {
    static void Reflect(TypeBuilder<WeighedItemConfig>& type);
    std::vector<WeighedItem> weighedItems;
    // While false, spawning and returning items leave the weights alone, so the odds stay the
    // same.
    bool allowWeightModifications = false;
};

struct FixedItemSpawnerConfig {
    static void Reflect(TypeBuilder<FixedItemSpawnerConfig>& type);
    std::vector<Ref<DecorationConfig>> fixedItems;
    ReinsertLocation reinsertLocation = ReinsertLocation::First;
};

struct DecorationConfigSet {
    static void Reflect(TypeBuilder<DecorationConfigSet>& type);
    std::vector<Ref<DecorationConfig>> decorationConfigs;
};

struct FixedSetSpawnerConfig {
    static void Reflect(TypeBuilder<FixedSetSpawnerConfig>& type);
    // Also a cap: with 3, the fourth and later items of a set are never given.
    int maxItemsPerSet = 0;
    std::vector<DecorationConfigSet> decorationConfigSets;
};

/// The spawner that a mini-game wants. Only the block that matches the type is used.
struct DecorationSpawnerConfig {
    static void Reflect(TypeBuilder<DecorationSpawnerConfig>& type);

    Ref<BaseDecorationSpawner> AddSpawnerToGameObject(const Ref<SceneObject>& parent,
                                                      const GeneratedVisuals& generatedDecorations,
                                                      const Ref<MiniGameSequenceStep>& step,
                                                      const Ref<SequenceGenerationResults>& sequenceResults) const;

    SpawnerType spawnerType = SpawnerType::Weighed;
    WeighedItemConfig weighedSpawnerConfig;
    FixedItemSpawnerConfig fixedItemSpawnerConfig;
    FixedSetSpawnerConfig fixedSetSpawnerConfig;
};

}
