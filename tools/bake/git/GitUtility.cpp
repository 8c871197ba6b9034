/*
 * Runs git as a child process and reads its text output. Everything goes through `RunGitCommand`,
 * which adds the folder and turns a failure into nothing, so that the other methods fall back to
 * empty results. The last error and the installation check are kept in the object without a lock,
 * so threads must not share one.
 */
#include "tools/bake/git/GitUtility.h"

#include "framework/core/text/Strings.h"
#include "tools/bake/git/Process.h"

#include <ctime>

namespace Corvane::Bake {
namespace {

using namespace Engine;
using namespace Framework;

/// Reads "Thu, 7 Apr 2005 22:13:13 +0200".
DateTime ParseMailDate(const std::string& text) {
    std::tm parts{};
    if (!strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S %z", &parts)) return {};
    // Kept before `timegm`, which ignores the offset and overwrites `parts`. 22:13:13 +0200 has
    // the offset 7200 and becomes 20:13:13 UTC.
    const int64_t offset = parts.tm_gmtoff;
    return DateTime(DateTime::UnixEpochTicks + (timegm(&parts) - offset) * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

std::optional<GitCommitInfo> FirstOf(const std::vector<GitCommitInfo>& commits) {
    return commits.empty() ? std::nullopt : std::optional(commits.front());
}

}

std::optional<std::string> GitUtility::RunGitCommand(Arguments arguments) {
    // `-C` is an option of git itself and must come before the subcommand.
    if (!folder.empty()) arguments.insert(arguments.begin(), {"-C", folder});
    ProcessResult result = RunProcess(gitExecutable, std::move(arguments), timeout);
    if (result.exitCode == 0) return std::move(result.output);
    if (result.outcome == ProcessResult::Outcome::TimedOut) lastError = "Timeout reached";
    if (result.outcome == ProcessResult::Outcome::Ended) lastError = result.output + result.errors;
    return std::nullopt;
}

bool GitUtility::IsGitInstalled() {
    // Asks again only when the executable has changed; the empty optional makes the first call
    // ask.
    if (isInstalledCachedExecutable != gitExecutable) {
        isInstalledCached = RunGitCommand({"help"}).has_value();
        isInstalledCachedExecutable = gitExecutable;
    }
    return isInstalledCached;
}

std::string GitUtility::GetCurrentBranch() {
    const std::string branch = Trim(RunGitCommand({"rev-parse", "--abbrev-ref", "HEAD"}).value_or(""));
    // Git answers `HEAD` when no branch is checked out. Then the commit's decorations are
    // searched: `(HEAD, tag: v1, origin/main)` loses its brackets, the emptied `HEAD` and the tag
    // are passed over, and `main` is returned.
    if (branch != "HEAD") return branch;
    const std::string references = Trim(RunGitCommand({"log", "-n", "1", "--pretty=%d", "HEAD"}).value_or(""));
    // A commit without decorations gives empty text, for which the subtraction below would wrap.
    if (references.size() < 2) return {};
    for (const std::string& reference : Split(references.substr(1, references.size() - 2), ',')) {
        if (reference.find("tag:") != reference.npos) continue;
        const std::string name = Trim(Replace(Replace(Replace(reference, "HEAD", ""), "->", ""), "origin/", ""));
        if (!name.empty()) return name;
    }
    return {};
}

std::optional<std::string> GitUtility::CurrentCommitID() {
    const auto output = RunGitCommand({"rev-parse", "HEAD"});
    return output ? std::optional(Trim(*output)) : std::nullopt;
}

std::vector<GitCommitInfo> GitUtility::GetCommit(Arguments query, const std::string& fileName) {
    query.insert(query.begin(), "log");
    // `--` keeps the file name from being read as an option or revision, and `--follow` goes on
    // past renames.
    query.insert(query.end(), {"--follow", "--format=%an|%aD|%s", "--", fileName});
    std::vector<GitCommitInfo> commits;
    for (const std::string& line : Split(RunGitCommand(std::move(query)).value_or(""), '\n')) {
        const std::vector<std::string> parts = Split(line, '|');
        // Also passes over empty lines, which have too few parts.
        if (parts.size() >= 3) commits.push_back({parts[0], ParseMailDate(parts[1]), parts[2]});
    }
    return commits;
}

std::optional<GitCommitInfo> GitUtility::GetFirstCommit(const std::string& fileName) {
    return FirstOf(GetCommit({"--diff-filter=A"}, fileName));
}

std::optional<GitCommitInfo> GitUtility::GetLastCommit(const std::string& fileName) {
    return FirstOf(GetLastCommits(fileName, 1));
}

std::vector<GitCommitInfo> GitUtility::GetLastCommits(const std::string& fileName, int count) {
    return GetCommit({"-n", std::to_string(count)}, fileName);
}

}
