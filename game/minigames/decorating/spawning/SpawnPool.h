#pragma once

#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"

#include <unordered_map>

namespace Corvane::Project {

class ColorOutputManager;
class MiniGameSequenceStep;
class SequenceGenerationResults;

/// Keeps idle decorations under an inactive child, ready to be handed out again.
class SpawnPool : public Component {
public:
    void InitializePool(bool cacheAtInitialize, float cacheFraction);
    bool CachePoolAtInitialize() const { return cachePoolAtInitialize; }
    /// One object is made in advance for every this much weight.
    float PoolCacheFraction() const { return poolCacheFraction; }

    // What new decorations are adapted to.
    void SetReferenceData(Ref<SequenceGenerationResults> results, Ref<MiniGameSequenceStep> ofStep);
    void SetGeneratedDecorationVisuals(GeneratedVisuals visuals) { generatedDecorationVisuals = std::move(visuals); }
    void SetColorOutputManager(Ref<ColorOutputManager> colors) { colorOutputManager = std::move(colors); }

    /// The number that are idle.
    int GetPoolSizeForDecoration(const Ref<DecorationConfig>& decoration) const;
    /// True for an item that needs none.
    bool DoesGeneratedVisualExist(const Ref<DecorationConfig>& decorationType) const;
    void FillPoolCache(const Ref<DecorationConfig>& decorationType, int amount);
    /// The one returned last, or a new one. It is still under the pool.
    Ref<DecorationObject> GetDecorationFromPool(const Ref<DecorationConfig>& decorationType);
    void AddToPool(const Ref<DecorationObject>& decorationObject);
    /// Frees it from all it is connected to first. One without a config is destroyed.
    void ReturnToPool(const Ref<DecorationObject>& decorationObject);

private:
    bool cachePoolAtInitialize = true;
    float poolCacheFraction = 1;
    std::unordered_map<Ref<DecorationConfig>, std::vector<Ref<DecorationObject>>> pooledObjects;
    Ref<SceneObject> poolObject;
    GeneratedVisuals generatedDecorationVisuals;
    Ref<ColorOutputManager> colorOutputManager;
    Ref<SequenceGenerationResults> generationResults;
    Ref<MiniGameSequenceStep> step;
};

}
