/*
 * Adds the decorating mini-games' types to `Types` in one call, grouped roughly by the folders
 * they are included from. The types of the avatar folder are not in these lists.
 */
#include "game/minigames/decorating/DecoratingTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/decorating/effects/DecorationEffects.h"
#include "game/minigames/decorating/effects/DecorationModifiers.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/DecorationObjectLerper.h"
#include "game/minigames/decorating/objects/DecorationSetup.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "game/minigames/decorating/objects/SnappingPoint.h"
#include "game/minigames/decorating/results/PlacementResults.h"
#include "game/minigames/decorating/spawning/ConveyorBeltSpawner.h"
#include "game/minigames/decorating/sticky/StickyBehaviour.h"
#include "game/minigames/decorating/sticky/StickyPhysicsService.h"

namespace Corvane::Project {

void RegisterDecoratingTypes() {
    // The types are named as template arguments, so a class that is renamed or removed stops the
    // build here, while a new one has to be added by hand.
    Types::Add<DecorationConfig, DecorationConfigs, DecorationObject, DecorationObjectLerper, DecorationSetup,
               BoundsAnchoredTransform, ItemFlickTransformOverride, SnappingPoint, PlacementController>();
    Types::Add<DecorationEffectAnimation, DecorationEffectGameObjectActivator, DecorationEffectManager,
               DecorationModifierColor, MultiplyDecorationObjectVelocitiesOnCollision>();
    Types::Add<StickyBehaviour, NonSticking, StickyPhysicsService>();
    Types::Add<GeneratedDecorationVisual, PaintableGeneratedDecorationVisual, PlacementResults>();
    Types::Add<SpawnPool, WeighedSpawner, FixedItemSpawner, FixedSetSpawner, ConveyorBeltSpawner,
               ConveyorBeltDespawner>();
}

}
