#pragma once

#include "app/user/storage/IUserDataPersistence.h"
#include "services/cloud/DatabaseReference.h"

namespace Corvane::Project {

/// The profile's file and its node in the cloud. A load merges the two. A save writes the file, then merges into
/// whatever the node holds at that moment, so another device's progress is never overwritten; its result is the file's.
class CloudhubUserDataPersistence : public IUserDataPersistence {
public:
    CloudhubUserDataPersistence(std::string gamerProfileId, const std::string& cloudhubUserId);

    Saving SaveUserData(std::shared_ptr<UserData> userData) override;
    Loading LoadUserData(std::shared_ptr<UserDataHolder> userDataHolder) override;
    Clearing ClearUserData() override;

private:
    std::string gamerProfileId;
    Services::DatabaseReference databaseReference;
};

}
