/*
 * Splits the sabotage into a config that holds the replacement brushes and a distraction that
 * applies them while a game runs. It fits games that give access to their painter through
 * IMiniGameWithModelPainter.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "game/distractions/Distraction.h"
#include "game/minigames/painting/brushes/PaintingConfig.h"

namespace Corvane::Project {

class ModelPainter;

/// Hands the painter brushes of other colours each time the game sets up its own.
class ModelPainterBrushSabotageConfig : public DistractionConfig {
public:
    static void Reflect(TypeBuilder<ModelPainterBrushSabotageConfig>& type);

    const PaintingConfig& GetPaintingConfig() const { return paintingConfig; }

private:
    // Handed to the painter as a clone, so this original stays unchanged between uses.
    PaintingConfig paintingConfig;
};

class ModelPainterBrushSabotageDistraction final
    : public BaseDistraction<ModelPainterBrushSabotageConfig, IMiniGameWithModelPainter> {
protected:
    void OnInitialize(Ref<ModelPainterBrushSabotageConfig> config, Ref<IMiniGameWithModelPainter> miniGame) override;
    void OnMiniGameFinished(bool fromTimerElapsed) override;
    void OnMiniGameStopped() override;

private:
    void OnPaintingConfigChanged();
    void StopListening();

    Ref<ModelPainter> painter;
    // Held from OnInitialize until the game finishes or stops, and left empty if there is no
    // painter.
    Subscription configChanged;
};

}
