/*
 * Registers the painting classes with the reflection registry from a single function. The types
 * are passed as template arguments, which is why the headers of the brushes, canvas, game and
 * results are pulled in here. The brush sabotage is also entered as a kind of distraction.
 */
#include "game/minigames/painting/PaintingTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/painting/brushes/BrushSabotage.h"
#include "game/minigames/painting/brushes/ModelPainter.h"
#include "game/minigames/painting/brushes/ModelPainterBrushSelector.h"
#include "game/minigames/painting/brushes/ModelPainterParticles.h"
#include "game/minigames/painting/canvas/ContactPainters.h"
#include "game/minigames/painting/modelpainting/ModelPaintingBakingGoals.h"
#include "game/minigames/painting/modelpainting/ModelPaintingMiniGame.h"
#include "game/minigames/painting/modelpainting/ModelPaintingMiniGameWindow.h"
#include "game/minigames/painting/modelpainting/PaintBrushSequence.h"
#include "game/minigames/painting/results/ModelPaintingResultData.h"

namespace Corvane::Project {

void RegisterPaintingTypes() {
    Types::Add<PaintTarget, CollisionPainter, ParticlePainter, Paintable, PaintableProxyCollider>();
    // CookieModelPainter names ModelPainter as its base in Reflect, so the two are registered
    // together.
    Types::Add<ModelPainter, CookieModelPainter, ModelPainterBrushSelector, ModelPaintingSizeIndication,
               ModelPainterParticles>();
    Types::Add<ModelPaintingResultData, PaintingResultVisualizer>();
    Types::Add<ModelPaintingMiniGame, ModelPaintingMiniGameConfig, ModelPaintingConfigOverride,
               ModelPaintingMiniGameWindow, ModelPaintingResults, PaintBrushEffect, PaintBrushSequence>();
    Types::Add<ModelPaintingPercentageBakingGoalConfig, ModelPaintingBrushesUsedBakingGoalConfig>();
    // The config is registered as a type because it carries reflected fields. Its distraction has
    // none and appears just in the pairing below.
    Types::Add<ModelPainterBrushSabotageConfig>();
    DistractionKinds::Add<ModelPainterBrushSabotageConfig, ModelPainterBrushSabotageDistraction>();
}

}
