/*
 * Checks which lines reach the console, the log file and a listener, and how repeated warnings are
 * summed up. The console is observed by pointing standard error at a file for a while, the file by
 * reading it back, and the listener by collecting into a vector. The console level and the open
 * file belong to the whole process, so the first test closes the file and sets the level again
 * before it ends.
 */
#include "engine/core/Log.h"
#include "engine/core/WarningTally.h"
#include "engine/platform/TemporaryFolder.h"

#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <unistd.h>

namespace Corvane::Engine {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

// A file that cannot be opened gives no lines instead of an error.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// What the log writes to standard error while it lives.
class ConsoleCapture {
public:
    explicit ConsoleCapture(std::filesystem::path file) : file(std::move(file)) {
        // Text still buffered belongs to the old target, so it is flushed before the descriptor is
        // redirected.
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        // The parameter of the same name has been moved from by now, so the member must be named
        // through this.
        const int into = ::open(this->file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(into, STDERR_FILENO);
        ::close(into);
    }
    ~ConsoleCapture() { Restore(); }
    std::vector<std::string> Restore() {
        // saved turns to -1 on the first call, so the destructor can call again after a test has
        // restored by hand, and standard error is put back only once.
        if (saved >= 0) {
            // Flushed while the descriptor still points at the file, or the last lines would land
            // on the real console.
            std::fflush(stderr);
            dup2(saved, STDERR_FILENO);
            ::close(std::exchange(saved, -1));
        }
        return Lines(file);
    }

private:
    std::filesystem::path file;
    int saved = -1;
};

TEST(Log, TheConsoleShowsWhatItIsToldToAndTheFileKeepsTheTracesWithTheTime) {
    const TemporaryFolder folder;
    ASSERT_FALSE(Log::IsWanted(LogLevel::Debug)) << "a trace nobody hears is not even made";
    std::vector<std::string> heard;
    {
        ConsoleCapture console(folder.Path() / "console");
        Log::SetConsoleLevel(LogLevel::Warning);
        // If this fails the test returns at once, and the destructor of console still puts
        // standard error back.
        ASSERT_TRUE(Log::OpenFile(folder.Path() / "game.log"));
        EXPECT_TRUE(Log::IsWanted(LogLevel::Debug));
        const LogListener listener([&](LogLevel, std::string_view line) { heard.emplace_back(line); });
        Log::Debug("sent {}", "a message");
        Log::Info("a state");
        Log::Warning("a warning");
        Log::Error("an error");
        // An empty path closes the file, so the trace logged below has nowhere to go.
        Log::OpenFile({});
        Log::SetConsoleLevel(LogLevel::Info);
        Log::Debug("after the file");
        EXPECT_THAT(console.Restore(), ElementsAre("warning: a warning", "error: an error"));
    }
    EXPECT_THAT(heard, ElementsAre("a state", "a warning", "an error")) << "a listener asks for traces, or gets none";
    // The time takes 12 characters, as in 12:34:56.789, and a plain state carries no level word.
    EXPECT_THAT(Lines(folder.Path() / "game.log"),
                ElementsAre(MatchesRegex("[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} debug: sent a message"),
                            MatchesRegex("[0-9:.]{12} a state"), MatchesRegex("[0-9:.]{12} warning: a warning"),
                            MatchesRegex("[0-9:.]{12} error: an error")));
    EXPECT_FALSE(Log::OpenFile(folder.Path() / "no such folder" / "game.log"));
}

TEST(WarningTally, KindsPastItsLimitCountTogetherAndWhatIsCountedIsWrittenAtTheEnd) {
    std::vector<std::string> heard;
    const LogListener listener([&](LogLevel, std::string_view line) { heard.emplace_back(line); },
                               LogListener::Console::Silence);
    {
        double now = 0;
        // The clock stands at 0 and is read by reference, so now is declared before the tally.
        WarningTally tally(10, 2, [&] { return now; });
        for (int i = 0; i < 100; ++i) {
            for (const std::string key : {"a", "b", "c", "d"})
                tally.Warn(key, [&] { return key + " " + std::to_string(i); });
        }
        // Two kinds have their own count. c is the first past that limit and is written under the
        // shared heading, while d is only counted with it.
        EXPECT_THAT(heard, ElementsAre("a 0", "b 0", "and more of other kinds, such as: c 0"));
        heard.clear();
    }
    // a came 100 times and was written once, leaving 99; c and d came 200 times together with one
    // line written, leaving 199.
    EXPECT_THAT(heard, testing::UnorderedElementsAre("99 more in 0 s: a 0", "99 more in 0 s: b 0",
                                                     "199 more in 0 s: and more of other kinds, such as: c 0"));
}

}
}
