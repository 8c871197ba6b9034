/*
 * Exchanges a gamer access token for a custom token through a backend function, signs in to the
 * cloud with it, and then watches for the user changing. `Authenticate` starts the routine, which
 * moves the state along through `SetState`, and each change reaches the listeners of
 * `StateChangedEvent`. `CloudhubMain` must have initialized first, or the attempt ends as
 * unauthenticated.
 */
#include "app/cloud/CloudhubAuthentication.h"

#include "app/cloud/CloudhubMain.h"
#include "app/reports/IssueReporter.h"
#include "engine/platform/Platform.h"
#include "services/cloud/CloudClient.h"

namespace Corvane::Project {

using Services::CloudClient;
using enum CloudhubAuthenticationState;

std::string_view NameOf(CloudhubAuthenticationState state) {
    // The order must match the enum, as the value is the index: `Authenticating` is 2.
    constexpr std::string_view Names[] = {"None", "Unauthenticated", "Authenticating", "Authenticated"};
    return Names[int(state)];
}

void CloudhubAuthentication::Authenticate() {
    if (state == None || state == Unauthenticated) {
        Routine::StopAndStart(authenticateWithCloudhubRoutine, AuthenticateWithCloudhubEnumerator());
    }
}

Steps CloudhubAuthentication::AuthenticateWithCloudhubEnumerator() {
    SetState(Authenticating);
    // Listeners have already heard `Authenticating` here, so an attempt that cannot begin still
    // gives them two events.
    if (!CloudhubMain::Initialized() || !Platform::IsInternetReachable() || gamerAccessToken.empty()) {
        co_return SetState(Unauthenticated);
    }

    Log::Info("[AUTH] Getting custom JWT token through functions");
    auto customToken = Functions::GetCustomAuthToken(gamerAccessToken);
    co_yield customToken;
    if (!customToken.IsSuccess()) {
        const std::string message =
            "Unable to obtain custom JWT token from functions ErrorMessage: " + customToken.ErrorMessage();
        Log::Error("[AUTH] {}", message);
        IssueReporter::ReportIssue("Cloudhub Authentication Failure", message, true);
        co_return SetState(Unauthenticated);
    }

    Log::Info("[AUTH] Cloudhub custom token acquired.");
    const Task<std::string> signIn = CloudClient::Instance().SignInWithCustomToken(customToken.Result());
    co_yield signIn;
    if (!signIn.IsSuccess()) {
        Log::Error("[AUTH] Cloudhub custom token authentication failed: {}", MessageOf(signIn.Exception()));
        co_return SetState(Unauthenticated);
    }

    Log::Info("[AUTH] Cloudhub custom token authentication succeeded!");
    // Stored before subscribing, because the handler compares the current user with it.
    userId = signIn.Result();
    authStateChanges = CloudClient::Instance().authStateChanged +=
        {this, &CloudhubAuthentication::OnCloudhubAuthStateChanged};
    SetState(Authenticated);
}

void CloudhubAuthentication::OnCloudhubAuthStateChanged() {
    // A change that leaves the same user signed in is no loss.
    if (CloudClient::Instance().CurrentUserId() == userId) return;
    Log::Info("[AUTH] Cloudhub authentication lost.");
    authStateChanges.Reset();
    SetState(Unauthenticated);
}

void CloudhubAuthentication::SetState(CloudhubAuthenticationState newState) {
    // The new state is in place before listeners run, and setting the same state again tells
    // nobody.
    if (std::exchange(state, newState) != newState) StateChangedEvent.Dispatch(newState);
}

}
