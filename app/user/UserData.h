#pragma once

#include "engine/core/DateTime.h"
#include "framework/core/events/SafeEvent.h"

#include <map>
#include <set>
#include <string>

namespace Corvane::Framework {
class JsonValue;
}

namespace Corvane::Project {

/// A completed baking goal. Goals are the same when their ids are.
struct BakingGoalData {
    JsonValue ToDictionary() const;
    /// None, with the reason logged, when a key is missing or of another kind.
    static std::optional<BakingGoalData> FromDictionary(const JsonValue& map);

    bool operator==(const BakingGoalData& other) const { return id == other.id; }
    auto operator<=>(const BakingGoalData& other) const { return id <=> other.id; }

    /// The GUID of the goal's config.
    std::string id;
    /// What it awarded when it was completed.
    int chefHatCount = 0;
};

/// One player's progress, as it is stored in the local file and in the cloud node.
struct UserData {
    static constexpr int CURRENT_DATA_VERSION = 3;

    /// The local file's form.
    std::string ToJson() const;
    /// Missing and null keys keep their values. False, with an error logged, for a value of the wrong kind.
    static bool FromJson(std::string_view json, UserData& instance);

    /// Writes the cloud node's form, leaving children it does not know as they are.
    void CloneToMutableData(JsonValue& data) const;
    /// Skips whatever is of the wrong kind.
    static UserData FromMutableData(const JsonValue& data);

    bool operator==(const UserData&) const = default;

    int dataVersion = CURRENT_DATA_VERSION;
    std::string profileName = "Undefined";
    /// Of the last save to the cloud.
    DateTime lastSaveTime;
    /// By the challenge's GUID.
    std::map<std::string, std::set<BakingGoalData>> sequenceIdToCompletedBakingGoals;
    std::set<std::string> flags;
    std::set<std::string> earnedRewardIds;
    /// Empty to follow the platform's language.
    std::string languageCodeOverride;
};

/// Holds the current record, so that a loaded or merged one can take its place at once.
class UserDataHolder {
public:
    explicit UserDataHolder(std::shared_ptr<Project::UserData> first = std::make_shared<Project::UserData>())
        : userData(std::move(first)) {}

    /// Never empty.
    const std::shared_ptr<Project::UserData>& UserData() const { return userData; }
    void SetUserData(std::shared_ptr<Project::UserData> record) {
        if (std::exchange(userData, record) != record) UserDataReplaced.Dispatch();
    }

    SafeEvent<> UserDataReplaced;

private:
    std::shared_ptr<Project::UserData> userData;
};

}
