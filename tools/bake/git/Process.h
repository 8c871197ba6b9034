#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Corvane::Bake {

struct ProcessResult {
    enum class Outcome { NotStarted, TimedOut, Ended };

    Outcome outcome = Outcome::NotStarted;
    /// -1 unless it ended by itself.
    int exitCode = -1;
    std::string output;
    std::string errors;
};

/// Runs a program without a shell, reading its output while it runs, and kills it when the time is up.
ProcessResult RunProcess(const std::string& program, std::vector<std::string> arguments,
                         std::chrono::milliseconds timeout);

}
