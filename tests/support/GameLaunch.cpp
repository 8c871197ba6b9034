/*
 * Applies the folders, settings, simulated device and launch address of one launch, and only then
 * starts the game, so that it finds them in place from its first step.
 */
#include "tests/support/GameLaunch.h"

#include "engine/core/AppStatic.h"
#include "engine/platform/Display.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "game/boot/Initializer.h"

namespace Corvane::Project {

void GameLaunch::Start() const {
    Folders::SetData(DataFolder());
    Folders::SetConfig(ConfigFolder());
    DesktopSettings::Current() = settings;
    Screen::Simulate(settings.device);
    Platform::SetLaunchAddress(launchAddress);
    Initializer::SetIsLoadingEditorMiniGame(withoutMenus);
    // Without a size, no display is opened here.
    if (drawnAt) {
        Singleton<Display>().Open(DisplayMode::Offscreen, {}, *drawnAt);
        Graphics::DrawEveryFrame();
    }
    StartGame();
}

}
