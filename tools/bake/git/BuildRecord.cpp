/*
 * Fills in build facts from git where the entry leaves them out, then emits the entry, with or
 * without a checkout.
 */
#include "tools/bake/git/BuildRecord.h"

#include "framework/core/text/Strings.h"
#include "tools/bake/git/GitUtility.h"

namespace Corvane::Bake {

void ImportBuildProperties(Import& import) {
    // The entry's own folder picks the checkout, whatever the current directory is.
    GitUtility git(import.Locate(".").string());
    const auto fill = [&](const char* field, const auto& value) {
        if (!import.body.Find(field)) import.body.Set(field, Value::Of(value));
    };
    if (const auto commit = git.CurrentCommitID()) {
        // Git's line end is trimmed so that the text reads as a number; a failed command counts as
        // 0.
        const auto ask = [&](GitUtility::Arguments arguments) {
            const Value answer = Value::Text(Framework::Trim(git.RunGitCommand(std::move(arguments)).value_or("")));
            return int64_t(answer.AsNumber().value_or(0));
        };
        fill("commitID", *commit);
        fill("branchName", git.GetCurrentBranch());
        fill("buildNumber", ask({"rev-list", "--count", "HEAD"}));
        // The commit's date, so that baking the same sources twice gives the same bytes.
        fill("buildDate",
             DateTime::UnixEpochTicks + ask({"log", "-n", "1", "--format=%ct"}) * TimeSpan::TicksPerSecond);
    }
    import.Emit(import.kind, std::move(import.body));
}

}
