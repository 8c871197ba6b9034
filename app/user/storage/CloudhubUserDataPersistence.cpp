/*
 * Keeps a profile's progress in both the local file and a database node, with each operation run
 * as a routine that fills in a shared result object. Saving writes the file and merges the record
 * into the node inside a transaction. Loading reads the file first, then the node, and merges the
 * two when both are usable. Stored data passes through the version upgrade before it is merged or
 * parsed. Callers get the result object at once and wait on it.
 */
#include "app/user/storage/CloudhubUserDataPersistence.h"

#include "app/cloud/WaitForTask.h"
#include "app/user/Notices.h"
#include "app/user/storage/LocalStorageUserDataPersistence.h"
#include "app/user/storage/UserDataMerger.h"
#include "app/user/storage/UserDataVersionManager.h"
#include "framework/core/json/JsonText.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Project {
namespace {

using Services::DatabaseReference;
using Services::DataSnapshot;

/// The body of a save's transaction. It may run several times, so it leaves its record unchanged.
struct SaveUserDataTransaction {
    // The presence of the version key is the whole test. A node without it is not merged, and the
    // player's record is written as it stands.
    static bool IsValidUserData(const JsonValue& data) { return data.Find("dataVersion"); }

    std::optional<std::string> operator()(const DataSnapshot& stored) const {
        JsonValue data = ParseJson(stored.json);
        std::shared_ptr<const UserData> record = userData;
        if (IsValidUserData(data)) {
            // The upgrade works on the parsed data in place, so the merge below and the final
            // write both start from the current form.
            if (!UserDataVersionManager::UpdateRawUserDataIfNeeded(data)) {
                Log::Info("Updating remote user data failed.");
                return std::nullopt;
            }
            // The merge result goes into the local pointer, not into userData, so a repeated run
            // merges the same input with the newer stored data.
            record = UserDataMerger().Merge(*userData, UserData::FromMutableData(data)).userData;
            if (!record) return std::nullopt;
            Log::Info("[UserService] Data merged successfully!");
        }
        // Written over the stored data instead of an empty value, so children that this version
        // does not know survive the save.
        record->CloneToMutableData(data);
        return PrintJson(data);
    }

    std::shared_ptr<const UserData> userData;
};

// The parameters are taken by value because the routine goes on after its caller has returned;
// references could dangle after the first yield.
Steps SaveUserDataToCloudhub(Saving save, std::shared_ptr<UserData> userData, std::string gamerProfileId,
                             DatabaseReference node) {
    // The file's text is made during this call, before the time below is set. The file therefore
    // keeps the time of the previous cloud save, and the transaction writes the new one.
    const Saving local = SaveUserDataToLocalStorage(*userData, gamerProfileId);
    userData->lastSaveTime = DateTime::Now();
    auto transaction = WaitForCompleted(node.RunTransaction(SaveUserDataTransaction{userData}));
    co_yield transaction;
    if (!transaction.IsSuccess())
        Log::Error("[UserService] Saving UserData to database failed with error: {}", transaction.ErrorMessage());
    co_yield local;
    // Set last, since a value other than None ends the wait of whoever holds the save. A failed
    // transaction has been logged by now and does not change the result.
    save->result = local->result;
}

/// None, with the reason logged, when the cloud has nothing usable.
std::shared_ptr<UserData> CloudRecordOf(const WaitForTask<DataSnapshot>& read) {
    if (!read.IsSuccess()) {
        Log::Info("Error loading userData from CloudhubDatabase: {}", read.ErrorMessage());
        return nullptr;
    }
    if (!read.Result().Exists()) {
        Log::Info("No existing remote user data found.");
        return nullptr;
    }
    const std::optional<std::string> json = UserDataVersionManager::UpdateRawUserDataIfNeeded(read.Result().json);
    if (!json) {
        Log::Info("User data could not be updated to latest version.");
        return nullptr;
    }
    // FromJson fills this fresh record, which is dropped if parsing fails, so a half-read one
    // never reaches the caller.
    const auto record = std::make_shared<UserData>();
    if (UserData::FromJson(*json, *record)) return record;
    Log::Error("Unable to parse user data json.");
    return nullptr;
}

Steps LoadUserDataFromCloudhub(Loading load, std::string gamerProfileId, DatabaseReference node,
                               std::shared_ptr<UserDataHolder> holder) {
    UserDataHolder localHolder;
    // The local load is finished when it returns, so its result can be read without yielding. It
    // fills a holder of its own, and the caller's holder stays unchanged until the outcome is
    // known.
    const Loading local = LoadUserDataFromLocalStorage(gamerProfileId, localHolder);
    if (local->result == LoadUserDataResult::Error) Log::Error("[UserService] The local user data could not be loaded");

    auto read = WaitForCompleted(node.GetValue());
    co_yield read;
    std::shared_ptr<UserData> record = CloudRecordOf(read);
    if (!record) {
        // With no usable cloud record the file decides the outcome. If there is no file either,
        // the holder gets the default record and the result is NotFound.
        holder->SetUserData(localHolder.UserData());
        load->result = local->result;
        co_return;
    }

    // A file that is missing or could not be loaded takes no part in the merge, and the cloud
    // record is used alone; default values must not count as progress.
    if (local->result == LoadUserDataResult::Success) {
        const UserDataMergeResult merged = UserDataMerger().Merge(*localHolder.UserData(), *record);
        // A merge that gives no record falls back to the file's, so the load still succeeds.
        record = merged.userData ? merged.userData : localHolder.UserData();
        if (merged.type == UserDataMergeResultType::LocalUpgrade) {
            ShowNotice("Progress updated",
                       "Good news! Your game has been updated with the latest progress from your Vistara profile.");
            // Stores the merged record in the file and the node before the load finishes. The save
            // object exists for this call alone, and its result does not affect the load.
            co_yield SaveUserDataToCloudhub(std::make_shared<SaveUserData>(), record, gamerProfileId, node);
        }
    }
    holder->SetUserData(record);
    load->result = LoadUserDataResult::Success;
}

Steps ClearUserDataFromCloudhub(Clearing clear, std::string gamerProfileId, DatabaseReference node) {
    // The removal from the node is tried even if the file could not be removed. If both fail, the
    // exception lists the file's message first and the node's second.
    const Clearing local = ClearUserDataFromLocalStorage(gamerProfileId);
    auto removal = WaitForCompleted(node.RemoveValue());
    co_yield removal;

    // A file left behind would bring everything back at the next load.
    clear->isSuccess = local->isSuccess && removal.IsSuccess();
    clear->exception = local->exception;
    if (!removal.IsSuccess()) clear->exception.innerMessages.push_back(removal.ErrorMessage());
    // Waiting routines look at this flag, so the success and the errors are filled in before it.
    clear->isFinished = true;
}

}

CloudhubUserDataPersistence::CloudhubUserDataPersistence(std::string gamerProfileId, const std::string& cloudhubUserId)
    : gamerProfileId(std::move(gamerProfileId)), databaseReference("users/" + cloudhubUserId) {
    databaseReference.ListenForChildChanges([] { Log::Info("[Cloudhub] child changed"); });
}

Saving CloudhubUserDataPersistence::SaveUserData(std::shared_ptr<UserData> userData) {
    const auto save = std::make_shared<Project::SaveUserData>();
    Routine::Start(SaveUserDataToCloudhub(save, std::move(userData), gamerProfileId, databaseReference));
    return save;
}

Loading CloudhubUserDataPersistence::LoadUserData(std::shared_ptr<UserDataHolder> userDataHolder) {
    const auto load = std::make_shared<Project::LoadUserData>();
    Routine::Start(LoadUserDataFromCloudhub(load, gamerProfileId, databaseReference, std::move(userDataHolder)));
    return load;
}

Clearing CloudhubUserDataPersistence::ClearUserData() {
    const auto clear = std::make_shared<Project::ClearUserData>();
    Routine::Start(ClearUserDataFromCloudhub(clear, gamerProfileId, databaseReference));
    return clear;
}

}
