/*
 * Adds the game's types to the engine's type registry in a single call, grouped into step data,
 * results, configuration, scene components and the game with its window.
 */
#include "game/minigames/mixing/distribution/DistributionTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/mixing/distribution/CuttingController.h"
#include "game/minigames/mixing/distribution/DistributionInteractionController.h"
#include "game/minigames/mixing/distribution/DistributionMiniGame.h"
#include "game/minigames/mixing/distribution/DistributionSpawner.h"
#include "game/minigames/mixing/distribution/IngredientPart.h"
#include "game/minigames/mixing/distribution/Knife.h"
#include "game/minigames/mixing/distribution/Mixer.h"

namespace Corvane::Project {

void RegisterDistributionTypes() {
    Types::Add<BadPart, IngredientSpawn, IngredientPartID, IngredientPartIDs, MixerID, MixerIDs, MixerSpawn,
               IngredientDistributionStepConfig>();
    // The generator base and its Enum go in beside the deformed-cake generator that derives from
    // the base; a further kind of generator would join this list.
    Types::Add<IngredientDistributionOutputResult, IngredientDistributionOutputResults,
               IngredientDistributionResultGenerator, IngredientDistributionResultGenerators,
               DeformedCakeIngredientDistributionResultGenerator>();
    Types::Add<IngredientDistributionMiniGameConfig, IngredientDistributionConfigOverride>();
    // These are the pieces that live in the scene, along with the interactive objects that handle
    // the player's hold on them.
    Types::Add<IngredientPart, IngredientPartInteractiveObject, KnifeInteractiveObject, Knife,
               IngredientCuttingController, Mixer, IngredientDistributionSpawner,
               IngredientDistributionInteractionController>();
    Types::Add<IngredientDistributionMiniGame, IngredientDistributionMiniGameWindow>();
}

}
