/*
 * Implements three ways to choose the next decoration: a weighted draw, a list that is used up and
 * refilled, and sets given in turn. Each GetNextDecorationObject picks a config, and the shared
 * SpawnDecorationObject takes an object from the pool, places it at the spawner and announces it.
 * InitializePool must have run before anything that touches the pool.
 */
#include "game/minigames/decorating/spawning/DecorationSpawners.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"

namespace Corvane::Project {

void BaseDecorationSpawner::Reflect(TypeBuilder<BaseDecorationSpawner>& type) {
    using Self = BaseDecorationSpawner;
    type.Base<Component>().Field("cachePoolAtInitialize", &Self::cachePoolAtInitialize);
    type.Field("poolCacheFraction", &Self::poolCacheFraction).Field("spawnSound", &Self::spawnSound);
}

void BaseDecorationSpawner::InitializePool() {
    // Keeps the first pool on a repeated call, along with its idle objects and reference data.
    if (spawnPool) return;
    spawnPool = Owner()->AddComponent<SpawnPool>();
    spawnPool->InitializePool(cachePoolAtInitialize, poolCacheFraction);
}

Ref<DecorationObject> BaseDecorationSpawner::SpawnDecorationObject(const Ref<DecorationConfig>& decorationConfig) {
    if (!spawnPool->DoesGeneratedVisualExist(decorationConfig)) return nullptr;
    const Ref<DecorationObject> decoration = spawnPool->GetDecorationFromPool(decorationConfig);
    // Takes the object out from under the inactive pool object. AddToPool relies on this too: it
    // ignores an object that is still there.
    decoration->Owner()->SetParent(nullptr);
    decoration->SetTransformProperties(Owner()->Position(), Owner()->Rotation(), Vector3(1));
    decoration->Owner()->SetPose(decoration->Rigidbody()->Position(), decoration->Rigidbody()->Rotation());
    decoration->OnSpawnedFromPool();
    OnObjectSpawnedEvent.Dispatch(decoration);
    spawnSound.Play(decoration->Owner());
    return decoration;
}

void WeighedSpawner::Reflect(TypeBuilder<WeighedSpawner>& type) {
    type.Base<BaseDecorationSpawner>().Field("allowWeightModification", &WeighedSpawner::allowWeightModification);
}

void WeighedSpawner::AddToWeighedSpawnTable(const std::vector<WeighedItem>& items) {
    for (const auto& [decoration, weight] : items) {
        ActiveSpawnWeight* entry = GetSpawnWeightForDecoration(decoration);
        (entry ? *entry : spawnTable.emplace_back(ActiveSpawnWeight{decoration})).currentWeight += weight;
    }
    if (items.empty() || !spawnPool->CachePoolAtInitialize()) return;
    for (const auto& [decoration, weight] : spawnTable) {
        // One that wears what an earlier step made is never spawned when that step made nothing.
        if (!spawnPool->DoesGeneratedVisualExist(decoration)) continue;
        // Rounds up: a weight of 5 at a fraction of 2 wants 3 objects, and with 1 idle, 2 more are
        // made. A negative difference makes none.
        const int wanted = CeilToInt(float(weight) / spawnPool->PoolCacheFraction());
        spawnPool->FillPoolCache(decoration, wanted - spawnPool->GetPoolSizeForDecoration(decoration));
    }
}

// The pointer leads into spawnTable's own storage, so adding an entry or clearing the table can
// make it invalid.
WeighedSpawner::ActiveSpawnWeight*
WeighedSpawner::GetSpawnWeightForDecoration(const Ref<DecorationConfig>& decoration) {
    const auto found = std::ranges::find(spawnTable, decoration, &ActiveSpawnWeight::decoration);
    return found != spawnTable.end() ? &*found : nullptr;
}

void WeighedSpawner::ModifyWeight(const Ref<DecorationConfig>& config, int difference) {
    ActiveSpawnWeight* entry = allowWeightModification ? GetSpawnWeightForDecoration(config) : nullptr;
    if (entry) entry->currentWeight = std::max(0, entry->currentWeight + difference);
}

int WeighedSpawner::TotalWeight() const {
    int total = 0;
    for (const ActiveSpawnWeight& entry : spawnTable) total += entry.currentWeight;
    return total;
}

Ref<DecorationObject> WeighedSpawner::GetNextDecorationObject() {
    if (TotalWeight() == 0) return nullptr;
    int draw = Random::Shared().Range(0, TotalWeight() + 1);
    // Copied, not referenced, so that decoration stays valid even if a spawn listener changes the
    // table.
    for (const auto [decoration, weight] : spawnTable) {
        // Weights are taken off the draw until it is 0 or less. With weights 2 and 3, a draw of 2
        // ends at the first entry, while 3 leaves 1 and ends at the second. Weight 0 needs its own
        // check, or such an entry in front would win a draw of 0.
        if (weight == 0 || (draw -= weight) > 0) continue;
        ModifyWeight(decoration, -1);
        return SpawnDecorationObject(decoration);
    }
    Log::Error("Failed to spawn a new decoration in a case that shouldn't happen!");
    return nullptr;
}

void WeighedSpawner::ReturnToPool(Ref<DecorationObject> decorationObject) {
    BaseDecorationSpawner::ReturnToPool(decorationObject);
    ModifyWeight(decorationObject->DecorationConfig(), 1);
}

void FixedItemSpawner::SetConfig(const FixedItemSpawnerConfig& config) {
    decorationConfigs.insert(decorationConfigs.end(), config.fixedItems.begin(), config.fixedItems.end());
    reinsertLocation = config.reinsertLocation;
}

Ref<DecorationObject> FixedItemSpawner::GetNextDecorationObject() {
    if (decorationConfigs.empty()) {
        OnEmptiedSpawnTable.Dispatch();
        return nullptr;
    }
    const Ref<DecorationConfig> next = decorationConfigs.front();
    decorationConfigs.pop_front();
    return SpawnDecorationObject(next);
}

void FixedItemSpawner::ReturnToPool(Ref<DecorationObject> decorationObject) {
    BaseDecorationSpawner::ReturnToPool(decorationObject);
    if (!decorationObject->DecorationConfig()) return;
    // With B and C waiting, a returned A makes the list A, B, C for First and B, C, A for Last.
    const auto place =
        reinsertLocation == ReinsertLocation::First ? decorationConfigs.begin() : decorationConfigs.end();
    decorationConfigs.insert(place, decorationObject->DecorationConfig());
}

Ref<DecorationObject> FixedSetSpawner::GetNextDecorationObject() {
    // The index starts at -1, so the first request lands on 0. With maxItemsPerSet 3, the first
    // three requests use indices 0 to 2, and the fourth moves to index 0 of the next set.
    if (++setItemIndex >= config.maxItemsPerSet) {
        setItemIndex = 0;
        ++setIndex;
    }
    // Requests past the end still advance the indices, so GetSetIndex can exceed the number of
    // sets.
    if (setIndex >= std::ssize(config.decorationConfigSets)) {
        OnEmptiedSpawnTable.Dispatch();
        return nullptr;
    }
    const auto& set = config.decorationConfigSets[setIndex].decorationConfigs;
    return setItemIndex < std::ssize(set) ? SpawnDecorationObject(set[setItemIndex]) : nullptr;
}

}
