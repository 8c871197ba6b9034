#include "tests/support/EngineTest.h"
#include "tools/bake/git/Process.h"

namespace Corvane::Project {
namespace {

using testing::HasSubstr;

TEST(Starting, WithoutADesktopOrGraphicsTheGameSaysWhatIsMissingAndFails) {
    const ScratchFolder home;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cremio";
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "No desktop to open a window on"},
        {{"SDL_VIDEODRIVER=offscreen", "SDL_VIDEO_EGL_DRIVER=" + (home.Path() / "libEGL.so").string()},
         "OpenGL ES 3.0 is not available"},
    };
    for (const auto& [settings, message] : cases) {
        std::vector<std::string> arguments{"-i", "HOME=" + home.Path().string(),
                                           "XDG_RUNTIME_DIR=" + home.Path().string(), "SDL_AUDIODRIVER=dummy"};
        arguments.insert(arguments.end(), settings.begin(), settings.end());
        arguments.push_back(program);
        const auto result = Bake::RunProcess("env", arguments, std::chrono::seconds(60));
        EXPECT_EQ(result.exitCode, 1) << message;
        EXPECT_THAT(result.errors, HasSubstr(message));
    }
}

}
}
