/*
 * Registers the modelling minigame's types in a single call with three groups: the spline shapes,
 * their generation data and the 2D and 3D modellers; the step, game and override configs; and the
 * stored results with the turntable, the game and its window. It holds no state.
 */
#include "game/minigames/shaping/modelling/ModelingTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/shaping/modelling/ModelingLazySusan.h"
#include "game/minigames/shaping/modelling/ModelingMiniGame.h"
#include "game/minigames/shaping/modelling/ModelingMiniGameWindow.h"
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"

namespace Corvane::Project {

void RegisterModelingTypes() {
    Types::Add<ListedBezierPoints, SplineModelingShapeProvider, SplineModelingShape, SplineModelingShapes,
               SplineModelingResultTarget, SplineModelingGenerationData, SplineModeler3D, SplineModeler2D>();
    Types::Add<ModelingMultiStepConfiguration::PartialStep, ModelingMultiStepConfiguration, ModelingStepConfiguration,
               ModelingMiniGameConfig, ModelingConfigOverride>();
    Types::Add<ModelingResultData, ModelingRecord, ModelingResult, ModelingLazySusan, ModelingMiniGame,
               ModelingMiniGameWindow>();
}

}
