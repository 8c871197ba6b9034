/*
 * Overrides the painter's brushes whenever the game changes them. It listens for the painter's
 * change event, answers with a copy of its own configuration, and lets go when the game finishes
 * or stops.
 */
#include "game/minigames/painting/brushes/BrushSabotage.h"

#include "engine/core/Reflection.h"
#include "game/minigames/painting/brushes/ModelPainter.h"

namespace Corvane::Project {

void ModelPainterBrushSabotageConfig::Reflect(TypeBuilder<ModelPainterBrushSabotageConfig>& type) {
    type.Base<DistractionConfig>().Record().Field("paintingConfig", &ModelPainterBrushSabotageConfig::paintingConfig);
}

void ModelPainterBrushSabotageDistraction::OnInitialize(Ref<ModelPainterBrushSabotageConfig>,
                                                        Ref<IMiniGameWithModelPainter> game) {
    // A game may have no painter, and the distraction then does nothing. With one, the brushes
    // change at the next event, not here.
    painter = game->GetModelPainter();
    if (painter)
        configChanged = painter->OnPaintingConfigChangedEvent +=
            {this, &ModelPainterBrushSabotageDistraction::OnPaintingConfigChanged};
}

void ModelPainterBrushSabotageDistraction::OnPaintingConfigChanged() {
    // Not announced, so that this is not called again.
    if (painter) painter->ApplyPaintingConfiguration(Config()->GetPaintingConfig().Clone(), false);
}

void ModelPainterBrushSabotageDistraction::OnMiniGameFinished(bool) {
    StopListening();
}

void ModelPainterBrushSabotageDistraction::OnMiniGameStopped() {
    StopListening();
}

void ModelPainterBrushSabotageDistraction::StopListening() {
    // Ends the callbacks before the painter is dropped. Calling this twice does no harm.
    configChanged.Reset();
    painter = nullptr;
}

}
