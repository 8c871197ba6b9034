#pragma once

#include "app/cloud/CloudhubAuthentication.h"
#include "app/user/User.h"
#include "app/user/storage/IUserDataPersistence.h"

namespace Corvane::Project {

/// One signed-in profile with its progress, for as long as it stays signed in. It signs in to the cloud, keeps to the
/// local file when that fails, and loads the progress once. Offline, all that is done when the constructor returns.
class Session : public Object {
public:
    explicit Session(const VistaraUserStateInfo& profile);

    Ref<Project::User> User() { return &user; }
    const std::string& GamerProfileId() const { return user.GamerProfileId(); }
    bool IsInitialized() const { return isInitialized; }

    Saving Save() { return persistence->SaveUserData(userDataHolder->UserData()); }
    Loading Load() { return persistence->LoadUserData(userDataHolder); }
    Clearing ClearUserData() { return persistence->ClearUserData(); }

    /// Raised once, when the first load has ended, whatever its result.
    SafeEvent<> Initialized;

private:
    void OnAuthenticationStateChanged(CloudhubAuthenticationState state);
    Steps InitializeEnumerator();
    void MergeLateLoad(const UserData& loaded);

    std::shared_ptr<UserDataHolder> userDataHolder = std::make_shared<UserDataHolder>();
    Project::User user;
    CloudhubAuthentication authentication;
    std::unique_ptr<IUserDataPersistence> persistence;
    bool isInitialized = false;
};

}
