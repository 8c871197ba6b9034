/*
 * Checks how GitUtility calls git and reads its output, with a script in git's place that fixes
 * the output and the delay.
 */
#include "tests/support/EngineTest.h"
#include "tools/bake/git/GitUtility.h"

#include <fstream>

namespace Corvane::Bake {
namespace {

using namespace std::chrono_literals;

/// A git that is a shell script.
struct FakeGit {
    explicit FakeGit(const std::string& script, std::chrono::milliseconds timeout = 20s) : git("", timeout) {
        // The space in the name checks that the path is not split.
        const auto path = folder.Path() / "a git";
        std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        git.SetGitExecutable(path);
    }

    Engine::ScratchFolder folder;
    GitUtility git;
};

TEST(GitUtility, ADetachedHeadGivesTheBranchThatPointsAtIt) {
    // Only `log` names the branch; the tag must be skipped and "origin/" removed.
    FakeGit fake(R"([ "$1" = log ] && echo ' (HEAD, tag: 1.2, origin/release)' || echo HEAD)");
    EXPECT_EQ(fake.git.GetCurrentBranch(), "release");
}

TEST(GitUtility, AFileNameIsOneArgumentWhateverItHolds) {
    FakeGit fake(R"(echo "no commit"; echo "Ada|Thu, 7 Apr 2005 22:13:13 +0200|$7|cut")");
    // The script returns its seventh argument as the title.
    const auto commit = fake.git.GetLastCommit("a \"b\" --c; d");
    ASSERT_TRUE(commit);
    EXPECT_EQ(commit->title, "a \"b\" --c; d");
    // 22:13:13 at +0200 is 20:13:13 in UTC.
    EXPECT_EQ(commit->dateTime, Engine::DateTime(2005, 4, 7, 20, 13, 13));
}

TEST(GitUtility, LongOutputIsReadAndAHangIsCutShort) {
    // Fills stderr first, so a reader that waits on stdout alone would hang.
    FakeGit talkative("head -c 300000 /dev/zero >&2; head -c 300000 /dev/zero");
    EXPECT_EQ(talkative.git.RunGitCommand({}).value_or("").size(), 300000u);
    FakeGit stuck("exec sleep 60", 50ms);
    EXPECT_FALSE(stuck.git.IsGitInstalled());
    EXPECT_EQ(stuck.git.LastError(), "Timeout reached");
}

}
}
