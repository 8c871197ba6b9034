/*
 * Runs a program without a shell and collects both its output streams until it ends or time runs
 * out. One loop reads the two pipes side by side, because a child blocks once a pipe that nobody
 * reads is full. If the child cannot be started, the result comes back as it was constructed.
 */
#include "tools/bake/git/Process.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvane::Bake {
namespace {

/// Collects what a child writes to one of its streams.
class Pipe {
public:
    Pipe() {
        // Close-on-exec keeps these ends out of children that other threads start, where an open
        // write end would hold back the end of the stream.
        if (pipe2(ends.data(), O_CLOEXEC) != 0) ends = {-1, -1};
    }
    Pipe(const Pipe&) = delete;
    ~Pipe() {
        Close(ends[0]);
        Close(ends[1]);
    }

    int ReadEnd() const { return ends[0]; }
    int WriteEnd() const { return ends[1]; }
    void CloseWriteEnd() { Close(ends[1]); }

    void ReadInto(std::string& text) {
        std::array<char, 16384> buffer;
        const ssize_t count = read(ends[0], buffer.data(), buffer.size());
        if (count > 0) {
            text.append(buffer.data(), size_t(count));
        } else if (count == 0 || errno != EINTR) {
            Close(ends[0]);
        }
    }

private:
    static void Close(int& end) {
        // -1 marks a closed end, so closing it twice does nothing and `poll` skips it.
        if (end >= 0) close(std::exchange(end, -1));
    }

    std::array<int, 2> ends;
};

/// 0 on failure.
pid_t Spawn(std::vector<std::string>& command, const Pipe& output, const Pipe& errors) {
    std::vector<char*> words;
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    pid_t child = 0;
    // These calls return 0 on success, so the first failure stops the chain. A pipe that could not
    // be made has -1 here, which is refused.
    const bool failed = posix_spawn_file_actions_adddup2(&actions, output.WriteEnd(), STDOUT_FILENO) ||
                        posix_spawn_file_actions_adddup2(&actions, errors.WriteEnd(), STDERR_FILENO) ||
                        posix_spawnp(&child, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : child;
}

}

ProcessResult RunProcess(const std::string& program, std::vector<std::string> arguments,
                         std::chrono::milliseconds timeout) {
    ProcessResult result;
    Pipe output, errors;
    arguments.insert(arguments.begin(), program);
    const pid_t child = Spawn(arguments, output, errors);
    if (!child) return result;
    // While this process holds a write end, reading would not reach the end of the stream.
    output.CloseWriteEnd();
    errors.CloseWriteEnd();

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    // `waitpid` is reached only once both streams are closed, and the call that reaps the child
    // ends the loop.
    while (output.ReadEnd() >= 0 || errors.ReadEnd() >= 0 || waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            // Reaps the killed child, which would otherwise stay behind as a zombie.
            waitpid(child, &status, 0);
            result.outcome = ProcessResult::Outcome::TimedOut;
            return result;
        }
        std::array<pollfd, 2> streams{{{output.ReadEnd(), POLLIN, 0}, {errors.ReadEnd(), POLLIN, 0}}};
        // The 2 ms limit lets the deadline be checked even for a silent child. With both streams
        // closed, this is just a pause between `waitpid` calls.
        poll(streams.data(), streams.size(), 2);
        if (streams[0].revents) output.ReadInto(result.output);
        if (streams[1].revents) errors.ReadInto(result.errors);
    }
    result.outcome = ProcessResult::Outcome::Ended;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}
