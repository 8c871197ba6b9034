/*
 * Stores a profile's progress as one JSON file in the data folder. Loads and removals finish
 * within the call, while a save hands its text to a background write and gets its result later. A
 * load that ends in an error marks the path in a shared set, and the next save to that path first
 * moves the file aside. This mark is what links the loads to the saves, so both must build the
 * path in the same way.
 */
#include "app/user/storage/LocalStorageUserDataPersistence.h"

#include "app/user/storage/UserDataVersionManager.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"

namespace Corvane::Project {
namespace {

namespace fs = std::filesystem;

/// Files whose last load failed. They may be damaged, or from a newer version: either way they are somebody's progress.
AppStatic<std::set<fs::path>> unreadFiles;

FileResult<> KeepIfUnread(const fs::path& path) {
    if (!unreadFiles->contains(path)) return {};
    const FileResult<fs::path> kept = SetFileAside(path);
    // A file that is already gone, for example after a clear, leaves nothing to keep, so the save
    // may go ahead. Another error stops the save before it can replace the unread file.
    if (!kept && !kept.error().IsNotFound()) return tl::unexpected(kept.error());
    if (kept) Log::Warning("[UserService] The user data that could not be loaded was kept as {}", kept->string());
    // Unmarked only now: after a failed move the mark stays, and the next save tries again.
    unreadFiles->erase(path);
    return {};
}

void Fail(SaveUserData& save, const FileError& error) {
    save.result = SaveUserDataResult::Error;
    save.exception = {{error.Message()}};
}

// Holds its own share of the save, which keeps the object alive until the write ends even if the
// caller has dropped it.
Task<> Finish(Saving save, Task<FileResult<>> write) {
    const FileResult<> written = co_await write;
    if (written)
        save->result = SaveUserDataResult::Success;
    else
        Fail(*save, written.error());
}

LoadUserDataResult Read(const fs::path& path, UserData& record, AggregateError& error) {
    const FileResult<std::string> text = ReadFile(path);
    if (!text) {
        // Kept apart from Error, because a new profile has no file and its path must not be marked
        // as unread.
        if (text.error().IsNotFound()) return LoadUserDataResult::NotFound;
        error = {{text.error().Message()}};
        Log::Error("Error reading local user data file: {}", error.Message());
        return LoadUserDataResult::Error;
    }
    // The upgrade comes before parsing, as FromJson expects the keys of the current form. A failed
    // upgrade counts as an error, so the file will be kept.
    const std::optional<std::string> upgraded = UserDataVersionManager::UpdateRawUserDataIfNeeded(*text);
    if (!upgraded) {
        Log::Info("User data could not be updated to latest version.");
        return LoadUserDataResult::Error;
    }
    if (!UserData::FromJson(*upgraded, record)) {
        error = {{"UserData json could not be parsed."}};
        return LoadUserDataResult::Error;
    }
    return LoadUserDataResult::Success;
}

}

fs::path LocalUserDataStorage::GetUserDataDirectoryPath() {
    return Folders::Data() / "UserData";
}

std::string LocalUserDataStorage::GetUserDataFileName(std::string gamerProfileId) {
    std::ranges::replace_if(gamerProfileId, [](char character) { return character == '/' || character == '\0'; }, '-');
    // Cuts at the last dot: "a/b.c" becomes "a-b.c" above and "a-b.json" here. Without a dot,
    // rfind gives npos and substr keeps the whole id.
    return gamerProfileId.substr(0, gamerProfileId.rfind('.')) + ".json";
}

fs::path LocalUserDataStorage::GetUserDataFilePath(const std::string& gamerProfileId) {
    return GetUserDataDirectoryPath() / GetUserDataFileName(gamerProfileId);
}

Saving SaveUserDataToLocalStorage(const UserData& userData, const std::string& gamerProfileId) {
    const fs::path path = LocalUserDataStorage::GetUserDataFilePath(gamerProfileId);
    const auto save = std::make_shared<SaveUserData>();
    if (const FileResult<> kept = KeepIfUnread(path); !kept) {
        Fail(*save, kept.error());
    } else {
        // ToJson runs here, before the background work, so later changes to the record do not
        // reach this write.
        Ignore(Finish(save, WriteFileSafelyInBackground(path, userData.ToJson())),
               "the save that it ends carries the outcome");
    }
    return save;
}

Loading LoadUserDataFromLocalStorage(const std::string& gamerProfileId, UserDataHolder& userDataHolder) {
    const fs::path path = LocalUserDataStorage::GetUserDataFilePath(gamerProfileId);
    const auto load = std::make_shared<LoadUserData>();
    const auto record = std::make_shared<UserData>();
    // Read fills a separate record, and the holder receives it just on success; a failed parse
    // leaves the holder's record in place.
    load->result = Read(path, *record, load->exception);

    if (load->result == LoadUserDataResult::Error) unreadFiles->insert(path);
    if (load->result == LoadUserDataResult::Success) {
        // The file has now been read, so the next save may replace it without keeping a copy.
        unreadFiles->erase(path);
        userDataHolder.SetUserData(record);
    }
    return load;
}

Clearing ClearUserDataFromLocalStorage(const std::string& gamerProfileId) {
    const FileResult<> removed = RemoveFile(LocalUserDataStorage::GetUserDataFilePath(gamerProfileId));
    const auto clear = std::make_shared<ClearUserData>();
    clear->isFinished = true;
    clear->isSuccess = removed.has_value();
    if (!removed) clear->exception = {{removed.error().Message()}};
    return clear;
}

}
