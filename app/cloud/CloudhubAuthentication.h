#pragma once

#include "framework/core/events/SafeEvent.h"
#include "framework/core/routines/Routine.h"

#include <string>

namespace Corvane::Project {

enum class CloudhubAuthenticationState { None, Unauthenticated, Authenticating, Authenticated };

std::string_view NameOf(CloudhubAuthenticationState state);

/// Signs one profile in to the cloud backend. Nothing signs in again by itself after a failure or a loss.
class CloudhubAuthentication : public Object {
public:
    explicit CloudhubAuthentication(std::string gamerAccessToken) : gamerAccessToken(std::move(gamerAccessToken)) {}

    /// Does nothing while signing in or signed in.
    void Authenticate();

    CloudhubAuthenticationState State() const { return state; }
    /// Empty before a successful sign-in.
    const std::string& UserId() const { return userId; }

    SafeEvent<CloudhubAuthenticationState> StateChangedEvent;

private:
    Steps AuthenticateWithCloudhubEnumerator();
    void OnCloudhubAuthStateChanged();
    void SetState(CloudhubAuthenticationState newState);

    std::string gamerAccessToken;
    std::string userId;
    CloudhubAuthenticationState state = CloudhubAuthenticationState::None;
    Routine authenticateWithCloudhubRoutine;
    Subscription authStateChanges;
};

}
