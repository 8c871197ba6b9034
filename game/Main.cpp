#include "game/Modules.h"
#ifdef CREMIO_DEBUG_BUILD
#include "devtools/DevTools.h"
#endif
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Display.h"
#include "engine/platform/Folders.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"
#include "game/boot/Initializer.h"

using namespace Corvane::Project;

namespace {

/// The console shows what a player should see, warnings and errors; the file beside the saved progress keeps all, the
/// network's traces included, with the last run's copy next to it.
void KeepLogFile() {
    const std::filesystem::path file = Folders::Data() / "cremio.log";
    std::error_code ignored;
    std::filesystem::rename(file, Folders::Data() / "cremio.previous.log", ignored);
    Log::SetConsoleLevel(LogLevel::Warning);
    if (!Log::OpenFile(file)) Log::Warning("Cannot write the log file {}", file.string());
}

void OpenWindow() {
    Display& display = Singleton<Display>();
    display.Open(DisplayMode::Window, "Cremio");
    display.onCloseRequested.Subscribe(Application::Quit);
    display.onMinimised.Subscribe(Application::SetPaused);
    Graphics::DrawEveryFrame();
}

}

int main(int argc, char** argv) try {
    Application application;
    if (!ConnectToDesktop(argc > 1 ? argv[1] : "")) return 0;
    KeepLogFile();
#ifdef CREMIO_DEBUG_BUILD
    RegisterModulesWithDevTools();
#else
    RegisterModules();
#endif
    OpenWindow();
    StartGame();
    while (!Application::QuitRequested()) {
        application.RunFrame();
        Singleton<Display>().WaitForNextFrame();
    }
    return 0;
} catch (const std::exception& error) {
    Log::Error(error.what());
    return 1;
}
