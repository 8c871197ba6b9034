/*
 * Fills a translated pattern with the current and the highest progress. The owner must call
 * Initialize before Display, since that is where the pattern is fetched.
 */
#include "game/hud/ingame/GameProgressVisualizer.h"

#include "engine/core/Reflection.h"
#include "engine/text/Localization.h"
#include "engine/ui/canvas/Canvas.h"
#include "game/minigames/core/configs/IMiniGameConfig.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {

void GameProgressVisualizer::Reflect(TypeBuilder<GameProgressVisualizer>& type) {
    type.Base<Component>().Field("progressText", &GameProgressVisualizer::progressText).Required();
    type.Field("canvasGroup", &GameProgressVisualizer::canvasGroup).Required();
}

void GameProgressVisualizer::OnInitialize() {
    progressTranslation = Localization::Translate(PROGRESS_KEY);
    // The text is made transparent rather than deactivated, so Display can still run for a
    // mini-game that does not show its progress.
    canvasGroup->SetAlpha(Data()->Config()->DisplayProgressUi() ? 1 : 0);
}

void GameProgressVisualizer::OnDisplay() {
    // Parameter 0 is the progress made and 1 the goal, so a translation may place them in either
    // order.
    progressText->SetText(
        Localization::ApplyParameters(progressTranslation, {{"0", std::to_string(Data()->CurrentProgress())},
                                                            {"1", std::to_string(Data()->MaxProgress())}}));
}

}
