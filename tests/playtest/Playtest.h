#pragma once

#include "engine/core/Log.h"
#include "engine/platform/TemporaryFolder.h"
#include "tests/playtest/ErrorJournal.h"
#include "tests/playtest/Player.h"
#include "tests/support/GameLaunch.h"

#include <chrono>
#include <fstream>

namespace Corvane::Project {

/// A command line: words, and options that each take one value.
struct Arguments {
    Arguments(int count, char** given);
    std::string Option(const std::string& name, std::string fallback = {}) const;

    std::vector<std::string> words;
    std::map<std::string, std::string> options;
};

/// What the commands share: the game with a fixed clock, a player, and the errors that were logged.
class Playtest {
public:
    /// Takes --style, --seed, --shots, --log FILE, to which every line that the game logs is added, and --errors FILE,
    /// to which each error is added as it is logged.
    explicit Playtest(const Arguments& arguments);
    /// Starts the game, and runs it until the boot is over.
    void Boot(const GameLaunch& launch);
    /// Closes the booted game, as a player who swipes it away would, and boots it again on the same machine.
    void Relaunch();

    /// Each once.
    std::vector<std::string> errors;

private:
    void Hear(LogLevel level, std::string_view line);

    uint64_t seed;
    std::optional<GameLaunch> launched;
    std::set<std::string> heard;
    std::ofstream log;
    ErrorJournal journal;
    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
    LogListener listener;
    std::optional<Application> application;

public:
    Player player{application};
};

}
