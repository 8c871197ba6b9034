#include "devtools/DevTools.h"
#include "engine/core/Error.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/scene/Application.h"
#include "framework/core/app/BuildEnvironment.h"
#include "game/Modules.h"
#include "game/boot/Initializer.h"
#include "tests/bench/Bench.h"
#include "tests/playtest/Player.h"
#include "tests/playtest/Road.h"
#include "tests/support/GameLaunch.h"

using namespace Corvane::Project;
using namespace Corvane::Bench;

namespace {

/// How the game has the developer tools: not at all, as a release build has it; registered but off, as the tests and
/// this benchmark have it; or in debug mode, with the panel closed and the frame-rate figures counting.
enum class Tools { Absent, Off, DebugMode };

/// The processor time that a frame of the main menu takes once it has settled. The frames are not drawn: a drawn
/// frame of the menu takes some 65 ms of processor time, most of it the rasteriser's threads, and varies between boots
/// by more than a millisecond, which would drown what is measured here.
double MenuFrame(Tools tools) {
    TemporaryFolder home;
    Application application({.fixedFrameTime = Player::FrameTime, .seed = 1});
    tools == Tools::Absent ? RegisterModules() : RegisterModulesWithDevTools();
    BuildEnvironment::Instance()->SetForceDebugMode(tools == Tools::DebugMode);
    GameLaunch{.home = home.Path()}.Start();
    for (int frame = 0; Road::State() != GameStates::MainMenu; ++frame) {
        if (frame == 3000) throw Error("The main menu never came");
        application.RunFrame();
    }
    // The menu's entrance is over by then.
    for (int frame = 0; frame < 150; ++frame) application.RunFrame();
    const double each = ProcessorMillisecondsEach(300, [&] { application.RunFrame(); });
    BuildEnvironment::Instance()->SetForceDebugMode(false);
    return each;
}

/// The median, over alternating runs, of what `with` costs a frame more than `without`: boots differ by more than
/// the tools cost, so one pair alone says little.
double ExtraCost(Tools with, Tools without) {
    std::vector<double> extra;
    for (int run = 0; run < 3; ++run) extra.push_back(MenuFrame(with) - MenuFrame(without));
    return Percentile(extra, 0.5);
}

/// What registering the tools, with debug mode off, adds to a frame of the game as a release build has it.
const Measurement release("developer-tools-frame-cost-release", "ms", 0.05,
                          [] { return ExtraCost(Tools::Off, Tools::Absent); });

/// What the closed panel and the frame-rate figures of debug mode add to a frame.
const Measurement debug("developer-tools-frame-cost-debug-mode", "ms", 0.5,
                        [] { return ExtraCost(Tools::DebugMode, Tools::Off); });

}
