#pragma once

#include "app/profile/VistaraHelper.h"
#include "app/user/ISinglePlayerReward.h"
#include "app/user/UserData.h"

namespace Corvane::Project {

/// The player as gameplay sees them: a view of the profile's progress. Nothing here saves; whoever changes something
/// calls `UserService::Save` afterwards.
class User : public Object {
public:
    User(VistaraUserStateInfo profile, std::shared_ptr<UserDataHolder> holder);

    const VistaraUserStateInfo& UserStateInfo() const { return profile; }
    const std::string& GamerProfileId() const { return profile.gamerProfileId; }
    const std::optional<VistaraLocale>& Locale() const { return profile.locale; }

    /// Of all completed goals.
    int ChefHatCount() const { return chefHatCount; }
    /// Challenges and goals go by their GUIDs. True when the goal was new to that challenge.
    bool AddBakingGoal(const std::string& sequenceId, const std::string& goalId, int chefHatsToAward);
    bool IsBakingGoalCompleted(const std::string& sequenceId, const std::string& goalId) const;

    /// True when it was new.
    bool AddSinglePlayerReward(Ref<ISinglePlayerReward> singlePlayerReward);
    bool HasEarnedSinglePlayerReward(Ref<ISinglePlayerReward> singlePlayerReward) const;

    bool GetFlag(const std::string& key) const { return Data().flags.contains(key); }
    void SetFlag(const std::string& key);
    void RemoveFlag(const std::string& key);

    /// Empty when the platform's language applies.
    const std::string& LanguageCodeOverride() const { return Data().languageCodeOverride; }
    void SetLanguageCodeOverride(const std::string& languageCode);

    /// After every change of the progress.
    SafeEvent<> DataChangedEvent;
    SafeEvent<Ref<ISinglePlayerReward>> EarnSinglePlayerRewardEvent;
    /// Only when a load or a merge has replaced the whole record.
    SafeEvent<>& DataChanged() { return userDataHolder->UserDataReplaced; }

private:
    UserData& Data() const { return *userDataHolder->UserData(); }
    void CountChefHats();
    void OnUserDataReplaced();

    VistaraUserStateInfo profile;
    std::shared_ptr<UserDataHolder> userDataHolder;
    int chefHatCount = 0;
};

}
