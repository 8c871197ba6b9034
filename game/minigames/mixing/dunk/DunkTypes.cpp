/*
 * Makes the dunk game's configs, components, goals and distraction known to the type registry.
 */
#include "game/minigames/mixing/dunk/DunkTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/mixing/dunk/DunkGoals.h"
#include "game/minigames/mixing/dunk/FallingIngredientSpawner.h"
#include "game/minigames/mixing/dunk/IngredientBursts.h"
#include "game/minigames/mixing/dunk/IngredientFallingBehaviour.h"
#include "game/minigames/mixing/dunk/IngredientSwiper.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGameWindow.h"
#include "game/minigames/mixing/dunk/SpawnSabotage.h"

namespace Corvane::Project {

// A new component or config of this game has to be named in one of these lists as well, since
// nothing here finds classes by itself.
void RegisterMixingDunkTypes() {
    Types::Add<SpawnWaveConfig, MixingDunkRecipe, MixingDunkMiniGameConfig, MixingDunkConfigOverride>();
    Types::Add<MixingDunkMiniGame, MixingDunkMiniGameWindow, FallingIngredientSpawner, IngredientLauncher>();
    Types::Add<IngredientFallingBehaviour, IngredientSplashBehaviour, IngredientExplodeBehaviour, IngredientSwiper,
               IngredientCleanupVolume>();
    Types::Add<MixingDunkPerfectMixBakingGoalConfig, MixingDunkIncorrectRecipeCountBakingGoalConfig>();
    Types::Add<MixingDunkSpawnDistractionConfig>();
    // The distraction takes two calls: the one above registers its config as a type, and this one
    // links that config to MixingDunkSpawnDistraction.
    DistractionKinds::Add<MixingDunkSpawnDistractionConfig, MixingDunkSpawnDistraction>();
}

}
