/*
 * Signs a profile in and chooses where its progress is kept: in the local file at first, in the
 * cloud once authenticated, and locally again without a sign-in. A settled sign-in state starts a
 * load as long as none has ended. The first load to end raises Initialized, and a later one is
 * merged into the progress in use.
 */
#include "app/user/Session.h"

#include "app/user/storage/CloudhubUserDataPersistence.h"
#include "app/user/storage/LocalStorageUserDataPersistence.h"
#include "app/user/storage/UserDataMerger.h"
#include "engine/core/Log.h"

namespace Corvane::Project {

Session::Session(const VistaraUserStateInfo& profile)
    : user(profile, userDataHolder), authentication(profile.gamerAccessToken),
      persistence(std::make_unique<LocalStorageUserDataPersistence>(profile.gamerProfileId)) {
    // Subscribed before Authenticate, which may report a state before it returns. The handler
    // replaces persistence and may start a load, so the members must be complete by now.
    authentication.StateChangedEvent.Subscribe({this, &Session::OnAuthenticationStateChanged});
    authentication.Authenticate();
}

void Session::OnAuthenticationStateChanged(CloudhubAuthenticationState state) {
    Log::Info("[User Service] Cloudhub auth state changed: {}", NameOf(state));
    if (state == CloudhubAuthenticationState::Authenticated) {
        persistence = std::make_unique<CloudhubUserDataPersistence>(GamerProfileId(), authentication.UserId());
    } else if (state == CloudhubAuthenticationState::Unauthenticated) {
        persistence = std::make_unique<LocalStorageUserDataPersistence>(GamerProfileId());
    } else {
        // The sign-in is still under way: the present store stays, and no load starts.
        return;
    }
    // Once initialized, a change of state switches the store for later saves but loads nothing.
    if (!isInitialized) Routine::Start(InitializeEnumerator());
}

Steps Session::InitializeEnumerator() {
    // A holder of its own, because losing the sign-in starts a second load that overtakes this one.
    const auto loaded = std::make_shared<UserDataHolder>();
    const Loading load = persistence->LoadUserData(loaded);
    co_yield load;

    const bool hasLoaded = load->result == LoadUserDataResult::Success;
    if (load->result == LoadUserDataResult::Error) Log::Error("Error loading user data: {}", load->exception.Message());
    if (hasLoaded) Log::Info("[User Service] User data loaded.");

    if (isInitialized) {
        if (hasLoaded) MergeLateLoad(*loaded->UserData());
        co_return;
    }
    // The record is in place before Initialized is raised, so listeners find the loaded progress.
    // After a failed load they find what the holder already had.
    if (hasLoaded) userDataHolder->SetUserData(loaded->UserData());
    isInitialized = true;
    Initialized.Dispatch();
}

void Session::MergeLateLoad(const UserData& loaded) {
    const UserDataMergeResult merged = UserDataMerger().Merge(*userDataHolder->UserData(), loaded);
    // Without a merged record, both the progress in use and the store are left alone.
    if (!merged.userData) return;
    userDataHolder->SetUserData(merged.userData);
    // The late load may have written the file, without what was earned meanwhile.
    Save();
}

}
