/*
 * Reads and changes a player's progress in a record shared through UserDataHolder, and keeps the
 * chef hat total beside it. The mutators raise DataChangedEvent when the record really changed, so
 * repeating a call stays silent. When the holder's record is replaced, the total is counted anew
 * before the event goes out.
 */
#include "app/user/User.h"

#include "engine/core/Log.h"

namespace Corvane::Project {

User::User(VistaraUserStateInfo profile, std::shared_ptr<UserDataHolder> holder)
    : profile(std::move(profile)), userDataHolder(std::move(holder)) {
    // The holder may have been filled before this object subscribes, so the first count cannot
    // wait for an event.
    CountChefHats();
    userDataHolder->UserDataReplaced.Subscribe({this, &User::OnUserDataReplaced});
}

bool User::AddBakingGoal(const std::string& sequenceId, const std::string& goalId, int chefHatsToAward) {
    // The index operator creates the challenge's set on its first goal. A goal that is already
    // there is not inserted again, and the method ends without an event.
    if (!Data().sequenceIdToCompletedBakingGoals[sequenceId].insert({goalId, chefHatsToAward}).second) return false;
    // Counted before the event, so that listeners read the new total.
    CountChefHats();
    DataChangedEvent.Dispatch();
    return true;
}

bool User::IsBakingGoalCompleted(const std::string& sequenceId, const std::string& goalId) const {
    const auto& goalsBySequence = Data().sequenceIdToCompletedBakingGoals;
    const auto found = goalsBySequence.find(sequenceId);
    // The set is asked with an id and no hat count, which finds the goal only as long as
    // BakingGoalData is compared by id alone.
    return found != goalsBySequence.end() && found->second.contains({goalId});
}

bool User::AddSinglePlayerReward(Ref<ISinglePlayerReward> singlePlayerReward) {
    if (!singlePlayerReward) {
        Log::Error("Trying to add an ISinglePlayerReward while this is null");
        return false;
    }
    if (!Data().earnedRewardIds.insert(singlePlayerReward->UniqueIdentifier()).second) return false;
    // The reward is in the record by now, so a listener that calls HasEarnedSinglePlayerReward
    // gets true. This event comes before the general one.
    EarnSinglePlayerRewardEvent.Dispatch(singlePlayerReward);
    DataChangedEvent.Dispatch();
    return true;
}

bool User::HasEarnedSinglePlayerReward(Ref<ISinglePlayerReward> singlePlayerReward) const {
    if (!singlePlayerReward) {
        Log::Error("Checking if ISinglePlayerReward has been earned while this is null");
        return false;
    }
    return Data().earnedRewardIds.contains(singlePlayerReward->UniqueIdentifier());
}

void User::SetFlag(const std::string& key) {
    if (Data().flags.insert(key).second) DataChangedEvent.Dispatch();
}

void User::RemoveFlag(const std::string& key) {
    if (Data().flags.erase(key) > 0) DataChangedEvent.Dispatch();
}

void User::SetLanguageCodeOverride(const std::string& languageCode) {
    // Setting the same code again raises nothing; an empty code returns to the platform's
    // language.
    if (Data().languageCodeOverride == languageCode) return;
    Data().languageCodeOverride = languageCode;
    DataChangedEvent.Dispatch();
}

void User::CountChefHats() {
    // The counts come from a file, so their sum need not fit.
    int64_t total = 0;
    for (const auto& [sequenceId, goals] : Data().sequenceIdToCompletedBakingGoals) {
        for (const BakingGoalData& goal : goals) total += goal.chefHatCount;
    }
    // Two goals of 2,000,000,000 hats add up to 4,000,000,000 in 64 bits, and the total is then
    // held at 2,147,483,647 instead of wrapping round.
    chefHatCount = int(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

void User::OnUserDataReplaced() {
    CountChefHats();
    DataChangedEvent.Dispatch();
}

}
