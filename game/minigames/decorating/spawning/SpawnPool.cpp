/*
 * Creates decorations, files the idle ones by config and hands them out again. FillPoolCache
 * dresses each new object with the visuals, step data and colours set so far, so these belong
 * before the first fill; objects already made aren't updated. Having poolObject as its parent is
 * what marks an object as idle.
 */
#include "game/minigames/decorating/spawning/SpawnPool.h"

#include "game/minigames/decorating/effects/DecorationModifiers.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"

namespace Corvane::Project {

void SpawnPool::InitializePool(bool cacheAtInitialize, float cacheFraction) {
    cachePoolAtInitialize = cacheAtInitialize;
    poolCacheFraction = cacheFraction;
    poolObject = SceneObject::Create("Spawn Pool", Owner());
    // Being inactive, it switches off whatever is parked below it.
    poolObject->SetActive(false);
}

void SpawnPool::SetReferenceData(Ref<SequenceGenerationResults> results, Ref<MiniGameSequenceStep> ofStep) {
    generationResults = std::move(results);
    step = std::move(ofStep);
}

int SpawnPool::GetPoolSizeForDecoration(const Ref<DecorationConfig>& decoration) const {
    const auto idle = pooledObjects.find(decoration);
    return idle != pooledObjects.end() ? int(idle->second.size()) : 0;
}

bool SpawnPool::DoesGeneratedVisualExist(const Ref<DecorationConfig>& decorationType) const {
    return !decorationType->useGeneratedVisual || FindGeneratedVisual(generatedDecorationVisuals, decorationType);
}

void SpawnPool::FillPoolCache(const Ref<DecorationConfig>& decorationType, int amount) {
    const auto visual =
        decorationType->useGeneratedVisual ? FindGeneratedVisual(generatedDecorationVisuals, decorationType) : nullptr;
    // A missing visual is logged, but the objects are still made without it. The spawners avoid
    // this by asking DoesGeneratedVisualExist first.
    if (decorationType->useGeneratedVisual && !visual) LogMissingGeneratedVisual(*decorationType);
    // An amount of 0 or less makes nothing, which lets a caller pass a plain difference.
    for (int i = 0; i < amount; ++i) {
        const Ref<DecorationObject> decoration = decorationType->CreateInstance();
        if (visual) WearCopyOf(*visual, *decoration);
        if (step && generationResults) ModifyDecoration(*decoration->Owner(), generationResults, step);
        ColorizeDecoration(*decoration->Owner(), colorOutputManager);
        decoration->SetPoolOwner(this);
        AddToPool(decoration);
    }
}

Ref<DecorationObject> SpawnPool::GetDecorationFromPool(const Ref<DecorationConfig>& decorationType) {
    if (GetPoolSizeForDecoration(decorationType) == 0) FillPoolCache(decorationType, 1);
    auto& idle = pooledObjects[decorationType];
    // There is an entry here provided that CreateInstance gave the object decorationType as its
    // config, since AddToPool files it under the object's own.
    const Ref<DecorationObject> decoration = idle.back();
    idle.pop_back();
    return decoration;
}

void SpawnPool::AddToPool(const Ref<DecorationObject>& decorationObject) {
    // Each of its colliders may report the same despawner in one step.
    if (decorationObject->Owner()->Parent() == poolObject) return;
    decorationObject->Owner()->SetParent(poolObject);
    pooledObjects[decorationObject->DecorationConfig()].push_back(decorationObject);
}

void SpawnPool::ReturnToPool(const Ref<DecorationObject>& decorationObject) {
    // Idle objects are filed by config, so one without it can't be kept for reuse.
    if (!decorationObject->DecorationConfig()) return Destroy(decorationObject->Owner());
    // Also runs for an object that is already idle, since the check for that comes later, in
    // AddToPool.
    decorationObject->OnReturnToPool();
    AddToPool(decorationObject);
}

}
