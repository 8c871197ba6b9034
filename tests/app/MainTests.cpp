/*
 * Starts the cremio program that lies beside the test executable, in an environment where graphics
 * cannot be had, and expects exit code 1 with a message that names what is missing.
 */
#include "tests/support/EngineTest.h"
#include "tools/bake/git/Process.h"

namespace Corvane::Project {
namespace {

TEST(Starting, WithoutGraphicsTheGameSaysWhatIsMissingAndFails) {
    const ScratchFolder home;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cremio";
    const std::string folder = home.Path().string();
    const auto result =
        Bake::RunProcess("env",
                         {"-i", "HOME=" + folder, "XDG_RUNTIME_DIR=" + folder, "SDL_AUDIODRIVER=dummy",
                          "SDL_VIDEODRIVER=offscreen", "SDL_VIDEO_EGL_DRIVER=" + folder + "/libEGL.so", program},
                         std::chrono::seconds(60));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, testing::HasSubstr("OpenGL ES 3.0 is not available"));
}

}
}
