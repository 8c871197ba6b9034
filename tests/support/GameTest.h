#pragma once

#include "app/user/UserService.h"
#include "framework/core/app/BuildEnvironment.h"
#include "game/Svc.h"
#include "game/boot/Initializer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameLaunch.h"

/// Skips the rest of a test that holds only where debug mode is off, which a debug build always has on, with the
/// reason:
///
///     SKIP_IN_DEBUG_BUILD("debug mode shows the development cakes");
#define SKIP_IN_DEBUG_BUILD(reason)                                                                                    \
    if (::Corvane::Framework::BuildEnvironment::IsDebugBuild())                                                        \
    GTEST_SKIP() << "Holds only in a release build: " << (reason)

namespace Corvane::Project {

/// A test of the real game, as a new player with no server would get it, in folders of its own.
///
///     TEST_F(Progress, SurvivesARelaunch) {
///         Boot();
///         CurrentUser()->SetFlag("SeenOven");
///         Svc::User()->Save();
///         Boot();
///         EXPECT_TRUE(CurrentUser()->GetFlag("SeenOven"));
///     }
class GameTest : public EngineTest {
public:
    using EngineTest::EngineTest;

    /// Closes the game if it runs, starts it as `launch` says, and runs frames until the boot is over. Throws if the
    /// boot hangs or ends otherwise than expected.
    void Boot(BootState expected = BootState::Finished);
    /// Gives the next boots a content folder of their own, where the asset database also finds what `AddContent` bakes.
    void UseOwnContentFolder();
    /// The same, with this file of the top level replaced.
    void ReplaceContentFile(const std::string& name, std::string_view contents);

    static Ref<User> CurrentUser() { return Svc::User()->CurrentUser(); }

    /// Change it before `Boot`.
    GameLaunch launch{scratch.Path() / "home"};

private:
    std::filesystem::path contentFolder;
};

}
