/*
 * Hands the sculpting types to the engine's type registry in one call. The includes supply each
 * type's full definition, which the template call needs.
 */
#include "game/minigames/shaping/sculpting/SculptingTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/shaping/sculpting/Sculpter.h"
#include "game/minigames/shaping/sculpting/SculptingGoals.h"
#include "game/minigames/shaping/sculpting/SculptingMiniGame.h"
#include "game/minigames/shaping/sculpting/SculptingTarget.h"
#include "game/minigames/shaping/sculpting/SculptingWindow.h"

namespace Corvane::Project {

void RegisterSculptingTypes() {
    // A type nested in another, such as ShapeData in the baking goal's config, needs its own entry
    // in this list.
    Types::Add<SculptingShapeMesh, SculptMaterialConfig, SculptingShape, SculptingShapes, SculptingBrushConfig,
               SculptingStepConfig, SculptingMiniGameConfig, SculptingConfigOverride, SculptingResultData,
               SculptingGroupData, SculptingRecord, SculptingTarget, SculptingResultGroup, AssemblySculptingResultGroup,
               Sculpter, SculptingMiniGame, SculptingMiniGameWindow, SculptingProgressBakingGoalConfig,
               SculptingProgressBakingGoalConfig::ShapeData>();
}

}
