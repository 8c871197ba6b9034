/*
 * Makes the types of the etch games known to the reflection registry in a single call, so their
 * Reflect descriptions can be used. The groups run from shapes and colliders over configs and
 * stored results to physics, games and windows. A type added to these games needs an entry here as
 * well as its own Reflect.
 */
#include "game/minigames/building/etch/EtchTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/building/etch/EtchMiniGames.h"
#include "game/minigames/building/etch/EtchStackingPhysics.h"

namespace Corvane::Project {

void RegisterEtchTypes() {
    Types::Add<PolygonGeneratedShape, PolygonTarget, PolygonCutter, EtchStackingGuideline>();
    Types::Add<HullmarkParameters, HullmarkComponent, DynamicHullmarkColliders>();
    Types::Add<HullmarkColliderMeshData, BakedHullmarkColliderInstance, BakedHullmarkCollider>();
    Types::Add<EtchMaterialConfig, EtchBaseStepConfig, EtchStackingStepConfig, EtchCollectingStepConfig>();
    Types::Add<EtchBaseMiniGameConfig<EtchStackingStepConfig>, EtchBaseMiniGameConfig<EtchCollectingStepConfig>>();
    Types::Add<EtchStackingMiniGameConfig, EtchCollectingMiniGameConfig>();
    // Each instantiation of a template is a type of its own, so both are listed here, apart from
    // the two named override classes that follow.
    Types::Add<EtchConfigOverride<EtchStackingMiniGameConfig, EtchStackingStepConfig, IEtchStackingConfig,
                                  EtchStackingStepsField>,
               EtchConfigOverride<EtchCollectingMiniGameConfig, EtchCollectingStepConfig, IEtchCollectingConfig,
                                  EtchCollectingStepsField>>();
    Types::Add<EtchStackingConfigOverride, EtchCollectingConfigOverride>();
    Types::Add<SerializedEtchResult, EtchCakeResult, EtchResults, EtchStackingGeneratedCake,
               EtchStackingGeneratedAssemblyCake>();
    Types::Add<EtchStackingPhysics, EtchCollisionParticles, StackingPlatformRoot>();
    Types::Add<EtchBaseMiniGame, EtchStackingMiniGame, EtchCollectingMiniGame, EtchBaseMiniGameWindow>();
    Types::Add<EtchStackingMiniGameWindow, EtchCollectingMiniGameWindow>();
}

}
