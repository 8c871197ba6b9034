#pragma once

#include "framework/core/events/SafeEvent.h"
#include "game/minigames/decorating/spawning/DecorationSpawnerConfig.h"
#include "game/minigames/decorating/spawning/SpawnPool.h"
#include "presentation/audio/AudioPlayable.h"

#include <deque>

namespace Corvane::Project {

/// Hands out decorations one at a time, at its own pose, from a pool.
class BaseDecorationSpawner : public Component {
public:
    static void Reflect(TypeBuilder<BaseDecorationSpawner>& type);

    void InitializePool();
    void SetReferenceData(Ref<SequenceGenerationResults> results, Ref<MiniGameSequenceStep> step) {
        spawnPool->SetReferenceData(results, step);
    }
    void SetGeneratedDecorationVisuals(GeneratedVisuals visuals) {
        spawnPool->SetGeneratedDecorationVisuals(std::move(visuals));
    }
    void SetColorOutputManager(Ref<ColorOutputManager> colors) { spawnPool->SetColorOutputManager(colors); }

    /// Empty when there is none to give.
    virtual Ref<DecorationObject> GetNextDecorationObject() = 0;
    virtual void ReturnToPool(Ref<DecorationObject> decorationObject) { spawnPool->ReturnToPool(decorationObject); }
    virtual int GetSetIndex() const { return 0; }

    SafeEvent<Ref<DecorationObject>> OnObjectSpawnedEvent;
    /// A fixed spawner was asked after it had run out.
    SafeEvent<> OnEmptiedSpawnTable;

protected:
    /// Empty for an item whose generated visual was never made.
    Ref<DecorationObject> SpawnDecorationObject(const Ref<DecorationConfig>& decorationConfig);

    Ref<SpawnPool> spawnPool;

private:
    bool cachePoolAtInitialize = true;
    float poolCacheFraction = 1;
    AudioPlayableOneShot spawnSound;
};

/// Draws items at random by weight. The first entry is a little favoured: it also wins the draw of 0.
class WeighedSpawner : public BaseDecorationSpawner {
public:
    struct ActiveSpawnWeight {
        Ref<DecorationConfig> decoration;
        int currentWeight = 0;
    };

    static void Reflect(TypeBuilder<WeighedSpawner>& type);

    /// The weights of an item that is there already add up.
    void AddToWeighedSpawnTable(const std::vector<WeighedItem>& items);
    void ClearSpawnTable() { spawnTable.clear(); }
    /// While allowed, an item's weight is the number of it that are left.
    void SetAllowWeightModifications(bool allow) { allowWeightModification = allow; }
    /// Null if it is not in the table.
    ActiveSpawnWeight* GetSpawnWeightForDecoration(const Ref<DecorationConfig>& decoration);
    void ModifyWeight(const Ref<DecorationConfig>& config, int difference);

    Ref<DecorationObject> GetNextDecorationObject() override;
    void ReturnToPool(Ref<DecorationObject> decorationObject) override;

protected:
    int TotalWeight() const;

private:
    std::vector<ActiveSpawnWeight> spawnTable;
    bool allowWeightModification = false;
};

/// Gives the items of a list in order, and takes returned ones back into it.
class FixedItemSpawner : public BaseDecorationSpawner {
public:
    /// Adds to its list.
    void SetConfig(const FixedItemSpawnerConfig& config);
    Ref<DecorationObject> GetNextDecorationObject() override;
    void ReturnToPool(Ref<DecorationObject> decorationObject) override;

private:
    std::deque<Ref<DecorationConfig>> decorationConfigs;
    ReinsertLocation reinsertLocation = ReinsertLocation::First;
};

/// Gives sets one after another. Each takes `maxItemsPerSet` requests, of which a short set leaves the last empty.
class FixedSetSpawner : public BaseDecorationSpawner {
public:
    void SetConfig(FixedSetSpawnerConfig value) { config = std::move(value); }
    Ref<DecorationObject> GetNextDecorationObject() override;
    int GetSetIndex() const override { return setIndex; }

private:
    FixedSetSpawnerConfig config{.maxItemsPerSet = 3};
    int setItemIndex = -1, setIndex = 0;
};

}
