/*
 * Declares the progress text, which reads its numbers from the mini-game whenever its owner calls
 * Display.
 */
#pragma once

#include "framework/ui/visualizers/DataVisualizer.h"
#include "game/minigames/core/lifecycle/IMiniGame.h"

namespace Corvane::Engine {
class CanvasGroup;
}

namespace Corvane::Project {

class StyledText;

/// "1/3", for the mini-games whose config asks for it.
class GameProgressVisualizer final : public DataVisualizer<IMiniGame> {
public:
    static void Reflect(TypeBuilder<GameProgressVisualizer>& type);

    static constexpr const char* PROGRESS_KEY = "InGameWindow.Progress";

private:
    void OnInitialize() override;
    void OnDisplay() override;

    Ref<StyledText> progressText;
    Ref<CanvasGroup> canvasGroup;
    // The pattern still holds its parameters; OnDisplay fills them in anew, so it is looked up
    // once per Initialize.
    std::string progressTranslation;
};

}
