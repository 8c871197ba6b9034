/*
 * Turns a player's record into JSON and back, either as text or as a value tree. Both ways of
 * writing share WriteChildren and differ in the format of the save time. Both ways of reading
 * share RecordReader, which takes what it can use and passes over the rest. FromJson also tells
 * whether something was unusable, while FromMutableData just returns the record.
 */
#include "app/user/UserData.h"

#include "engine/core/Log.h"
#include "framework/core/json/JsonText.h"

namespace Corvane::Project {
namespace {

JsonValue ListOf(const std::set<std::string>& texts) {
    return JsonValue::Array(texts.begin(), texts.end());
}

// The save time comes as finished text, because the two callers format it differently.
void WriteChildren(const UserData& record, std::string saveTime, JsonValue& data) {
    JsonValue goalsBySequence = JsonValue::Object();
    for (const auto& [sequenceId, goals] : record.sequenceIdToCompletedBakingGoals) {
        JsonValue::Array list;
        for (const BakingGoalData& goal : goals) list.push_back(goal.ToDictionary());
        goalsBySequence.Set(sequenceId, std::move(list));
    }

    // An object that is already there is kept and its children are set one by one, so keys that
    // are not written here survive. Anything else is replaced by an empty object first.
    if (!data.IsObject()) data = JsonValue::Object();
    data.Set("dataVersion", record.dataVersion);
    data.Set("profileName", record.profileName);
    data.Set("lastSaveTime", std::move(saveTime));
    data.Set("sequenceIdToCompletedBakingGoals", std::move(goalsBySequence));
    data.Set("flags", ListOf(record.flags));
    data.Set("earnedRewardIds", ListOf(record.earnedRewardIds));
    data.Set("languageCodeOverride", record.languageCodeOverride);
}

/// Takes every child that it can into a record, and remembers the key of one that it could not.
class RecordReader {
public:
    // All the reading happens in this constructor. A child that is absent, null or of the wrong
    // kind leaves its field as the record had it, and reading goes on, so one broken value does
    // not cost the others.
    RecordReader(const JsonValue& data, UserData& record) : data(data) {
        if (const JsonValue* child = Child("dataVersion", JsonKind::Int64)) record.dataVersion = int(child->AsInt64());
        if (const JsonValue* child = Child("profileName", JsonKind::String)) record.profileName = child->AsString();
        if (const JsonValue* child = Child("lastSaveTime", JsonKind::String)) {
            const std::optional<DateTime> time = DateTime::Parse(child->AsString());
            if (Check(time.has_value())) record.lastSaveTime = *time;
        }
        if (const JsonValue* child = Child("sequenceIdToCompletedBakingGoals", JsonKind::Object)) {
            for (const auto& [sequenceId, goals] : child->AsObject()) {
                // A list with some bad goals is still stored with its good ones, though the key is
                // marked as faulty.
                if (Is(goals, JsonKind::Array)) record.sequenceIdToCompletedBakingGoals[sequenceId] = Goals(goals);
            }
        }
        if (const JsonValue* child = Child("flags", JsonKind::Array)) record.flags = Texts(*child);
        if (const JsonValue* child = Child("earnedRewardIds", JsonKind::Array)) record.earnedRewardIds = Texts(*child);
        if (const JsonValue* child = Child("languageCodeOverride", JsonKind::String))
            record.languageCodeOverride = child->AsString();
    }

    // Empty when all was usable; after several faults it names the last. It views one of the
    // literals passed to Child, so it stays valid after the reader is gone, and a key passed there
    // must live as long.
    std::string_view faultyKey;

private:
    const JsonValue* Child(std::string_view key, JsonKind kind) {
        // Set before the kind is checked, and kept while the child's elements are read. A goal
        // without an id is therefore reported under "sequenceIdToCompletedBakingGoals", the key it
        // was found in.
        currentKey = key;
        const JsonValue* child = data.Find(key);
        return child && Is(*child, kind) ? child : nullptr;
    }

    /// A null is simply absent.
    bool Is(const JsonValue& value, JsonKind kind) { return !value.IsNull() && Check(value.Kind() == kind); }

    bool Check(bool isSound) {
        if (!isSound) faultyKey = currentKey;
        return isSound;
    }

    std::set<BakingGoalData> Goals(const JsonValue& list) {
        std::set<BakingGoalData> goals;
        for (const JsonValue& element : list.AsArray()) {
            // A null element is passed over silently, and one of another kind is passed over but
            // marks the key.
            if (!Is(element, JsonKind::Object)) continue;
            const std::optional<BakingGoalData> goal = BakingGoalData::FromDictionary(element);
            if (Check(goal.has_value())) goals.insert(*goal);
        }
        return goals;
    }

    static std::set<std::string> Texts(const JsonValue& list) {
        std::set<std::string> texts;
        for (const JsonValue& element : list.AsArray()) {
            // An element that is not a string is kept as its JSON text, so the number 5 becomes
            // "5" and no fault is noted.
            if (!element.IsNull()) texts.insert(element.IsString() ? element.AsString() : PrintJson(element));
        }
        return texts;
    }

    // A reference, so the parsed value has to outlive the reader.
    const JsonValue& data;
    std::string_view currentKey;
};

}

JsonValue BakingGoalData::ToDictionary() const {
    return JsonValue::Object{{"id", id}, {"chefHatCount", chefHatCount}};
}

// Both children are needed, and neither is converted: a count given as the text "2" yields no
// goal. The caller then leaves that goal out and reads on.
std::optional<BakingGoalData> BakingGoalData::FromDictionary(const JsonValue& map) {
    const JsonValue* id = map.Find("id");
    if (!id || !id->IsString()) {
        Log::Info("Error parsing BakingGoalData: no id in dictionary.");
        return std::nullopt;
    }
    const JsonValue* chefHatCount = map.Find("chefHatCount");
    if (!chefHatCount || chefHatCount->Kind() != JsonKind::Int64) {
        Log::Info("Error parsing BakingGoalData: no chefHatCount in dictionary.");
        return std::nullopt;
    }
    return BakingGoalData{id->AsString(), int(chefHatCount->AsInt64())};
}

std::string UserData::ToJson() const {
    JsonValue data;
    WriteChildren(*this, lastSaveTime.ToRoundTripString(), data);
    return PrintJson(data);
}

// Fills the instance as it reads, so false does not mean untouched: after an unusable value the
// other children have been taken. Text that does not parse, or is no object, leaves the instance
// as it was.
bool UserData::FromJson(std::string_view json, UserData& instance) {
    try {
        const JsonValue data = ParseJson(json);
        // Valid JSON such as a list is no record either. Throwing here sends it down the same path
        // as a parse error, to be logged and answered with false.
        if (!data.IsObject()) throw JsonParseError("User data is not a JSON object");
        const std::string_view faultyKey = RecordReader(data, instance).faultyKey;
        if (!faultyKey.empty()) Log::Error("User data has an unusable value under \"{}\"", faultyKey);
        return faultyKey.empty();
    } catch (const JsonParseError& error) {
        Log::Error(error.what());
        return false;
    }
}

void UserData::CloneToMutableData(JsonValue& data) const {
    // Writes into the caller's value and keeps its other keys, unlike ToJson, which begins with a
    // fresh one.
    WriteChildren(*this, lastSaveTime.ToSortableString(), data);
}

UserData UserData::FromMutableData(const JsonValue& data) {
    UserData record;
    // Built for its effect on the record, which has its final content once the constructor
    // returns.
    const RecordReader reader(data, record);
    return record;
}

}
