/*
 * Boots the game for a test over a content folder that can be swapped for a private one. Boot
 * hands that folder to Restart and then lets the launch start, so a folder prepared earlier serves
 * each later boot of the same test.
 */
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

void GameTest::UseOwnContentFolder() {
    // A second call changes nothing, so files replaced earlier survive it.
    if (!contentFolder.empty()) return;
    contentFolder = scratch.Path() / "content";
    fs::create_directories(contentFolder);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Application::DataFolder())) {
        const fs::path link = contentFolder / entry.path().lexically_relative(Application::DataFolder());
        // The iterator reaches a directory before its contents, so a link's parent exists by then.
        entry.is_directory() ? void(fs::create_directory(link)) : fs::create_symlink(entry, link);
    }
}

void GameTest::ReplaceContentFile(const std::string& name, std::string_view contents) {
    UseOwnContentFolder();
    // These are only links: what they point to is left alone.
    fs::remove_all(contentFolder / name);
    ASSERT_TRUE(WriteFileSafely(contentFolder / name, contents));
}

}
