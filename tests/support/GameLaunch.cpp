#include "tests/support/GameLaunch.h"

#include "app/boot/Initializer.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"

namespace Corvane::Project {

void GameLaunch::Start() const {
    Folders::SetData(DataFolder());
    Folders::SetConfig(ConfigFolder());
    DesktopSettings::Current() = settings;
    Screen::Simulate(settings.device);
    Platform::SetLaunchAddress(launchAddress);
    Initializer::SetIsLoadingEditorMiniGame(withoutMenus);
    StartGame();
}

}
