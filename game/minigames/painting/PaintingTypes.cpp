#include "game/minigames/painting/PaintingTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/painting/brushes/ModelPainter.h"
#include "game/minigames/painting/brushes/ModelPainterBrushSelector.h"
#include "game/minigames/painting/brushes/ModelPainterParticles.h"
#include "game/minigames/painting/canvas/ContactPainters.h"
#include "game/minigames/painting/results/ModelPaintingResultData.h"

namespace Corvane::Project {

void RegisterPaintingTypes() {
    Types::Add<PaintTarget, CollisionPainter, ParticlePainter, Paintable, PaintableProxyCollider>();
    Types::Add<ModelPainter, CookieModelPainter, ModelPainterBrushSelector, ModelPaintingSizeIndication,
               ModelPainterParticles>();
    Types::Add<ModelPaintingResultData, PaintingResultVisualizer>();
}

}
