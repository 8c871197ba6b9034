#pragma once

#include "engine/core/DateTime.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Bake {

struct GitCommitInfo {
    std::string author;
    /// In UTC; the earliest date when it cannot be read.
    Engine::DateTime dateTime;
    std::string title;
};

/// Asks git about a checkout. Every call blocks, and none throws: a failure gives nothing and sets `LastError`.
class GitUtility {
public:
    using Arguments = std::vector<std::string>;

    /// Without a folder, git looks at the current one.
    explicit GitUtility(std::string folder = {}, std::chrono::milliseconds timeout = std::chrono::seconds(20))
        : folder(std::move(folder)), timeout(timeout) {}

    const std::string& GitExecutable() const { return gitExecutable; }
    void SetGitExecutable(std::string value) { gitExecutable = std::move(value); }
    const std::string& LastError() const { return lastError; }

    /// The standard output, if the exit code is 0.
    std::optional<std::string> RunGitCommand(Arguments arguments);
    bool IsGitInstalled();

    /// For a detached head, the first branch that points at it; empty when there is none.
    std::string GetCurrentBranch();
    std::optional<std::string> CurrentCommitID();

    /// The commits of a file that `query` selects, newest first.
    std::vector<GitCommitInfo> GetCommit(Arguments query, const std::string& fileName);
    std::optional<GitCommitInfo> GetFirstCommit(const std::string& fileName);
    std::optional<GitCommitInfo> GetLastCommit(const std::string& fileName);
    std::vector<GitCommitInfo> GetLastCommits(const std::string& fileName, int count);

private:
    std::string folder;
    std::chrono::milliseconds timeout;
    std::string gitExecutable = "git";
    std::string lastError;
    bool isInstalledCached = false;
    std::optional<std::string> isInstalledCachedExecutable;
};

}
