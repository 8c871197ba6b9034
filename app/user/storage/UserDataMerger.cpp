/*
 * Merges a local and a remote user data record into a new one and tells whether the local side
 * gained from it. Merge starts from a copy of the local record, lets the remote's single values in
 * when that side is at least as new, then unites the collections. Neither input is altered.
 */
#include "app/user/storage/UserDataMerger.h"

#include "app/reports/IssueReporter.h"

namespace Corvane::Project {

static_assert(UserDataMerger::DATA_VERSION == UserData::CURRENT_DATA_VERSION, "Teach the merge the new fields");

UserDataMergeResult UserDataMerger::Merge(const UserData& local, const UserData& remote) const {
    if (local.dataVersion != DATA_VERSION || remote.dataVersion != DATA_VERSION) {
        const std::string message = fmt::format("Local and remote UserData instances should both have the current "
                                                "dataVersions. Found local: {} and remote: {}",
                                                local.dataVersion, remote.dataVersion);
        IssueReporter::ReportIssue("User Data Merge Failure", message, false);
        Log::Error(message);
        return {UserDataMergeResultType::Failed, nullptr};
    }

    const auto merged = std::make_shared<UserData>(local);
    // A tie goes to the remote side: with both saved at 100, its language override is taken. An
    // empty remote name never wipes out a local one, whichever side is newer.
    if (remote.lastSaveTime >= local.lastSaveTime) {
        merged->lastSaveTime = remote.lastSaveTime;
        merged->languageCodeOverride = remote.languageCodeOverride;
        if (!remote.profileName.empty()) merged->profileName = remote.profileName;
    }
    bool changed = merged->profileName != local.profileName;

    for (const auto& [sequenceId, remoteGoals] : remote.sequenceIdToCompletedBakingGoals) {
        std::set<BakingGoalData>& goals = merged->sequenceIdToCompletedBakingGoals[sequenceId];
        // `second` is true only for a goal the set did not hold yet, so duplicates leave `changed`
        // alone. The flags and rewards united below do not affect the result type.
        for (const BakingGoalData& goal : remoteGoals) changed |= goals.insert(goal).second;
    }
    merged->flags.insert(remote.flags.begin(), remote.flags.end());
    merged->earnedRewardIds.insert(remote.earnedRewardIds.begin(), remote.earnedRewardIds.end());
    return {changed ? UserDataMergeResultType::LocalUpgrade : UserDataMergeResultType::NoLocalChanges, merged};
}

}
