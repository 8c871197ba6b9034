#pragma once

#include "app/user/storage/IUserDataPersistence.h"

#include <filesystem>

namespace Corvane::Project {

namespace LocalUserDataStorage {

std::filesystem::path GetUserDataDirectoryPath();
std::string GetUserDataFileName(std::string gamerProfileId);
std::filesystem::path GetUserDataFilePath(const std::string& gamerProfileId);

}

/// Written in the background, so that the game never waits for the disk; finished in a later frame. A file that could
/// not be loaded is first kept under another name; if that fails, so does the save.
Saving SaveUserDataToLocalStorage(const UserData& userData, const std::string& gamerProfileId);
// These are finished when they return. They wait for the saves of the file that are still being written.
Loading LoadUserDataFromLocalStorage(const std::string& gamerProfileId, UserDataHolder& userDataHolder);
Clearing ClearUserDataFromLocalStorage(const std::string& gamerProfileId);

/// The profile's file alone.
class LocalStorageUserDataPersistence : public IUserDataPersistence {
public:
    explicit LocalStorageUserDataPersistence(std::string gamerProfileId) : gamerProfileId(std::move(gamerProfileId)) {}

    Saving SaveUserData(std::shared_ptr<UserData> userData) override {
        return SaveUserDataToLocalStorage(*userData, gamerProfileId);
    }
    Loading LoadUserData(std::shared_ptr<UserDataHolder> userDataHolder) override {
        return LoadUserDataFromLocalStorage(gamerProfileId, *userDataHolder);
    }
    Clearing ClearUserData() override { return ClearUserDataFromLocalStorage(gamerProfileId); }

private:
    std::string gamerProfileId;
};

}
