#pragma once

#include "app/user/Session.h"
#include "engine/scene/Component.h"

namespace Corvane::Project {

/// Follows the platform's signed-in profile and owns its session. Nothing saves periodically or on exit:
///
///     Svc::User()->CurrentUser()->SetFlag("SeenOven");
///     Svc::User()->Save();
class UserService : public Component {
public:
    static void Reflect(TypeBuilder<UserService>& type);

    /// Asks for the profile and ends once there is a current user.
    Steps Initialize();

    /// Empty while there is no profile or its progress is still loading.
    Ref<User> CurrentUser() const { return session ? session->User() : nullptr; }
    Ref<Project::Session> Session() const { return session; }

    /// The player is told if it fails.
    void Save();
    /// Removes the stored copies only: the next save writes the progress in memory again.
    Routine ClearUserData();
    /// Goes back to the profile's language.
    void ClearLanguageOverride();
    /// For developers: acts as if the profile had changed.
    void FakeProcessUserChange();

    static void LogAggregateException(std::string_view headerText, const AggregateError& error);

    /// Listeners must read `CurrentUser` again.
    SafeEvent<> CurrentUserChangedEvent;

private:
    void OnCreate() override;
    void OnUserStateInfoUpdated(VistaraUserStateInfo info);
    void OnPendingSessionInitialized();
    void SetSession(std::shared_ptr<Project::Session> newSession);
    Steps SaveEnumerator();
    Steps ClearUserDataEnumerator();

    std::shared_ptr<Project::Session> session;
    std::shared_ptr<Project::Session> pendingSession;
    /// A new save or clear ends the waiting for the one before, though not its work.
    Routine saveRoutine;
    bool initialized = false;
};

}
