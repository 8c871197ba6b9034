/*
 * Names the mixing games' types to the type registry, group by group, in a single function. It
 * holds no state and makes no objects; it only passes types as template arguments, which is why
 * the headers that declare them are included above. The distribution types have a function of
 * their own, which is called at the end, so a caller needs just this one.
 */
#include "game/minigames/mixing/MixingTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingMiniGame.h"
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingOven.h"
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingWindow.h"
#include "game/minigames/mixing/distribution/DistributionTypes.h"
#include "game/minigames/mixing/generators/CakeMixingGenerators.h"
#include "game/minigames/mixing/generators/MixingResultModifiers.h"
#include "game/minigames/mixing/generators/OutputGenerators.h"
#include "game/minigames/mixing/goals/MixingGoals.h"
#include "game/minigames/mixing/grabbing/MixingGrabbableObject.h"
#include "game/minigames/mixing/grabbing/MixingObjectGrabber.h"
#include "game/minigames/mixing/ingredients/IngredientEffects.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/liquids/RybColorChart.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/mixing/outputs/ColorizableRenderer.h"
#include "game/minigames/mixing/outputs/MixConsistency.h"
#include "game/minigames/mixing/pouring/ParticleAddToLiquidVolumeOnCollision.h"
#include "game/minigames/mixing/pouring/ParticleSplatOnCollision.h"
#include "game/minigames/mixing/pouring/SimpleLiquidPourHandler.h"
#include "game/minigames/mixing/results/MixingResult.h"
#include "game/minigames/mixing/shelfgame/MixingIngredientsMiniGame.h"
#include "game/minigames/mixing/shelfgame/MixingIngredientsMiniGameConfig.h"
#include "game/minigames/mixing/shelfgame/MixingMiniGameWindow.h"
#include "game/minigames/mixing/shelves/ShelfController.h"
#include "game/minigames/mixing/shelves/ShelfSlot.h"
#include "game/minigames/mixing/shelves/Shelves.h"
#include "game/minigames/mixing/tins/LiquidVolumeFeedback.h"
#include "game/minigames/mixing/tins/MixingTin.h"
#include "game/minigames/mixing/ui/MixingStickyNoteVisualizer.h"
#include "game/minigames/mixing/use/IngredientPourBehaviour.h"
#include "game/minigames/mixing/use/IngredientUnpackBehaviour.h"
#include "game/minigames/mixing/use/MixingDissolveOnImpact.h"

namespace Corvane::Project {

void RegisterMixingTypes() {
    // Liquids and the volumes that hold them. A new type joins the group it works with, and its
    // header has to be included here, or the name won't compile.
    Types::Add<LiquidType, ColorMixingLiquidType, LiquidTypes, SimpleLiquidVolume, DynamicLiquidVolume, LiquidSurface,
               MixingContentProperties>();
    // The ingredient base comes with its shelf, pourable, packed and unpacked kinds.
    Types::Add<MixingIngredientBase, ShelfMixingIngredient, PourableMixingIngredient, PackedMixingIngredient,
               UnpackedMixingIngredient, MixingIngredients>();
    Types::Add<MixingIngredientObject, MixingIngredientAnimation, IngredientColorizable, SpawnedColorizableParticles,
               MixingEmissionFeedback>();
    Types::Add<MixingObjectGrabber, MixingGrabbableObject, IngredientPourBehaviour, IngredientUnpackBehaviour,
               MixingDissolveOnImpact>();
    Types::Add<SimpleLiquidPourHandler, ParticleAddToLiquidVolumeOnCollision>();
    // The conveyor game looks for the unwrap trigger among a spawned tin's children and logs a
    // warning when there is none.
    Types::Add<MixingTin, MixingTinAnimation, MixingTinForceUnwrapTrigger, LiquidVolumeFeedbackController>();
    Types::Add<ShelfTypeBase, FixedShelfType, RandomShelfType, ShelfConfigs, FixedShelfItems, RandomShelfItems,
               ShelfSlot, FixedDoubleShelf, RandomShelf, ShelfController>();
    // Recipes and the results measured against them. The conveyor game builds one set of results
    // from its list of recipes.
    Types::Add<MixingRecipe, MixingResult, MixingResults>();
    Types::Add<RybColorChart>();
    Types::Add<ParticleSplatOnCollision>();
    Types::Add<MixingResultGenerator, MixingResultGenerators, DeformedCakeMixingResultGenerator,
               SphereCakeMixingResultGenerator, ColorMixingResultGenerator, ConsistencyMixingResultGenerator>();
    Types::Add<EnableIfIngredientIsPresent, SetMaterialIfIngredientPresent, SpawnIfIngredientIsPresent,
               SpawnIfIngredientIsPresentConfig, SpawnIfIngredientIsPresentConfigs>();
    Types::Add<ColorOutputManager, ColorizableRenderer, ColorizedGameObjectMiniGameResourceGenerator,
               MixConsistencyOutputManager, MaterialDirtinessModifier>();
    // The shelf game, with its config, override and window.
    Types::Add<MixingIngredientsMiniGame, MixingIngredientsMiniGameConfig, MixingConfigOverride, MixingMiniGameWindow,
               MixingStickyNoteVisualizer>();
    // The conveyor game is registered here too, with both its config and the override that can
    // replace the config's recipes and generators.
    Types::Add<ConveyorBeltMixingMiniGame, ConveyorBeltMixingMiniGameConfig, ConveyorBeltMixingConfigOverride,
               ConveyorBeltMixingMiniGameWindow, ConveyorBeltMixingBakeTrigger, ConveyorBeltMixingOvenEffects>();
    Types::Add<MixingIngredientCountBakingGoalConfig, MixingResultCheckBakingGoalConfig,
               MixingMultiStepColorCheckBakingGoalConfig>();
    // Keeps the distribution list in its own place while still covering it with this one call.
    RegisterDistributionTypes();
}

}
