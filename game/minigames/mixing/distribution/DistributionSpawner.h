#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/mixing/distribution/DistributionData.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class IIngredientDistributionConfig;
class IngredientPart;
class Mixer;

/// Drops a step's bars onto the table and slides its mixers into their places, and clears them away after it.
class IngredientDistributionSpawner : public Component {
public:
    static void Reflect(TypeBuilder<IngredientDistributionSpawner>& type);

    void Spawn(const IIngredientDistributionConfig& config, const IngredientDistributionStepConfig& stepConfig);
    /// Everything slides out and is destroyed.
    Steps DespawnEnumerator();
    void SpawnIngredientPart(const std::vector<IngredientSpawn>& spawns, const Ref<IngredientPartID>& id);
    /// Every bar is one long.
    static float GetIngredientsLengthWithoutBadParts(const std::vector<IngredientSpawn>& spawns);
    static float GetTotalMixerSpawnsFill(const std::vector<MixerSpawn>& spawns);
    void SpawnMixers(const std::vector<MixerSpawn>& spawns, float ingredientLengthWithoutBadParts,
                     float totalMixerSpawnFill, float badPartsLengthGrace);
    /// A bar with nothing to show yet, among the step's.
    Ref<IngredientPart> SpawnEmptyIngredientPart();

    const std::vector<Ref<Mixer>>& Mixers() const { return mixers; }
    /// The step's bars and pieces.
    std::vector<Ref<IngredientPart>> IngredientParts() const;

private:
    Ref<IngredientPart> ingredientPartPrefab;
    Ref<SceneObject> ingredientPartSpawnTransform, ingredientPartExitTransform;
    std::vector<Ref<SceneObject>> mixerSpawnTransforms;
    Ref<SceneObject> mixerEnterTransform, mixerExitTransform;
    AudioPlayableOneShot mixerEnterSound, exitSound;

    std::vector<Ref<Mixer>> mixers;
};

}
