/*
 * Gathers the registration of the HUD's component types in one function, grouped by area: the
 * clipboard, its item views, prompts and gestures, then the in-game and pause windows. The
 * component headers are included here alone, so a caller of the function depends on none of them.
 */
#include "game/hud/HudTypes.h"

#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardItemViews.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/hud/clipboard/ClipboardZoom.h"
#include "game/hud/clipboard/ColorMixingClipboardPopulator.h"
#include "game/hud/feedback/GamePromptsGui.h"
#include "game/hud/feedback/HandGesturesGui.h"
#include "game/hud/ingame/CountDownGui.h"
#include "game/hud/ingame/GameProgressVisualizer.h"
#include "game/hud/ingame/GameTimerVisualizer.h"
#include "game/hud/ingame/InGameWindow.h"
#include "game/hud/ingame/PauseWindow.h"
#include "game/hud/ingame/ScoreBar.h"
#include "game/hud/ingame/UiTimer.h"

namespace Corvane::Project {

// A new HUD component needs its header above and its class in one of these calls.
void RegisterHudTypes() {
    Types::Add<ClipboardVisualizer, ClipboardZoomToggle, ColorMixingClipboardPopulator>();
    Types::Add<ClipboardItemVisualizer, ClipboardTodoItemVisualizer, ClipboardTextVisualizer>();
    Types::Add<ClipboardColorMixingOutputVisualizer, ClipboardUnchangedGameObjectVisualizer>();
    Types::Add<ClipboardRotatingGameObjectVisualizer>();
    Types::Add<GamePromptVisual, GamePromptsParentProvider, GamePromptsGuiInGame, HandGestureVisual, HandGesturesGui>();
    Types::Add<InGameWindow, GameTimerVisualizer, GameProgressVisualizer, CountDownGui>();
    Types::Add<PauseWindow, ScoreBarVisualizer, UiTimer>();
}

}
