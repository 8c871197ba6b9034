#include "tests/support/GameTest.h"

#include "engine/platform/Files.h"

namespace Corvane::Project {
namespace {

namespace fs = std::filesystem;

constexpr float MaxBootSeconds = 120;

}

void GameTest::Boot(BootState expected) {
    Restart(contentFolder);
    launch.Start();
    if (!RunUntil([] { return Initializer::State() != BootState::Running; }, MaxBootSeconds))
        throw Error("The boot hangs");
    if (Initializer::State() != expected) throw Error("The boot did not end as expected");
}

void GameTest::ReplaceContentFile(const std::string& name, std::string_view contents) {
    if (contentFolder.empty()) {
        contentFolder = scratch.Path() / "content";
        fs::create_directories(contentFolder);
        for (const fs::path& entry : fs::directory_iterator(Application::DataFolder()))
            fs::create_symlink(entry, contentFolder / entry.filename());
    }
    // The write replaces the link, and leaves what it pointed to alone.
    ASSERT_TRUE(WriteFileSafely(contentFolder / name, contents));
}

}
