/*
 * Follows the platform's profile state and turns it into one current session, and runs saves and
 * clears on that session. An update for another profile drops the old session and prepares a
 * pending one, which becomes current once it is initialized; SetSession then tells the listeners.
 * Initialize waits for that moment. Save and clear share one routine, so starting either replaces
 * the wait for the other.
 */
#include "app/user/UserService.h"

#include "app/IGameFlow.h"
#include "app/Svc.h"
#include "app/cloud/CloudhubMain.h"
#include "app/language/LanguageSwitchingService.h"
#include "app/user/Notices.h"
#include "engine/core/Reflection.h"
#include "framework/core/app/TweakPanelService.h"

namespace Corvane::Project {
namespace {

void EnterUserChangeState() {
    if (const auto flow = ServiceLocator::GetInstance<IGameFlow>()) flow->EnterUserChange();
}

}

void UserService::Reflect(TypeBuilder<UserService>& type) {
    const TweakActionAttribute button;
    type.Base<Component>().Mark(TweakableClassAttribute{"User"});
    type.Method("Save", &UserService::Save)
        .Mark(button)
        .Method("ClearUserData", &UserService::ClearUserData)
        .Mark(button);
    type.Method("ClearLanguageOverride", &UserService::ClearLanguageOverride).Mark(button);
    type.Method("FakeProcessUserChange", &UserService::FakeProcessUserChange).Mark(button);
}

Steps UserService::Initialize() {
    // The game cannot run without a user, so this one is loaded all the same, from the local file.
    if (!CloudhubMain::Initialized()) Log::Error("CloudhubMain must be initialized before using the UserService!");
    // The flag keeps later calls from asking for authentication again; they just wait for a
    // session.
    if (!std::exchange(initialized, true)) VistaraHelper::Instance().UpdateAuthentication();
    while (!session) co_yield NextFrame;
}

void UserService::Save() {
    Routine::StopAndStart(saveRoutine, SaveEnumerator());
}

Routine UserService::ClearUserData() {
    Routine::StopAndStart(saveRoutine, ClearUserDataEnumerator());
    return saveRoutine;
}

void UserService::ClearLanguageOverride() {
    const Ref<User> user = CurrentUser();
    // Cleared and handed to a save before the locale is looked at, so a missing locale stops the
    // language switch alone.
    user->SetLanguageCodeOverride("");
    Save();
    if (!user->Locale()) return Log::Warning("User Locale not set!");
    Svc::LanguageSwitching()->SwitchLanguageFromVistaraProfile(user->Locale()->language);
}

void UserService::FakeProcessUserChange() {
    EnterUserChangeState();
}

void UserService::LogAggregateException(std::string_view headerText, const AggregateError& error) {
    std::string text = fmt::format("[UserService] {}\n# BEGIN INNER EXCEPTIONS #", headerText);
    for (const std::string& message : error.innerMessages) text += "\n" + message;
    Log::Error(text + "# END INNER EXCEPTIONS #");
}

void UserService::OnCreate() {
    VistaraHelper::Instance().VistaraUserStateInfoUpdated.Subscribe({this, &UserService::OnUserStateInfoUpdated});
}

void UserService::OnUserStateInfoUpdated(VistaraUserStateInfo info) {
    // A repeated update for the current profile must not tear down its session and announce a user
    // change.
    if (session && session->GamerProfileId() == info.gamerProfileId) return;
    const bool hadSession = bool(session);
    SetSession(nullptr);
    // Dropped as well, so that a session still loading for an earlier state does not become
    // current after this one.
    pendingSession.reset();

    if (!info.Authenticated()) VistaraHelper::Instance().UpdateAuthentication();
    // A first sign-in skips this: there was no session and the profile is authenticated. Going
    // from one profile to another, or signing out, enters the user change.
    if (hadSession || !info.Authenticated()) EnterUserChangeState();
    if (!info.Authenticated()) return;

    pendingSession = std::make_shared<Project::Session>(info);
    // The session may be ready as soon as it is made, so the event is subscribed to just when
    // there is still something to wait for.
    if (pendingSession->IsInitialized()) return OnPendingSessionInitialized();
    pendingSession->Initialized.Subscribe({this, &UserService::OnPendingSessionInitialized});
}

void UserService::OnPendingSessionInitialized() {
    SetSession(std::exchange(pendingSession, nullptr));
}

void UserService::SetSession(std::shared_ptr<Project::Session> newSession) {
    // The old user outlives the event, so that listeners can still unsubscribe from it.
    const auto previous = std::exchange(session, std::move(newSession));
    // Replacing no session with no session sends nothing. The event follows the exchange, so
    // listeners that read CurrentUser get the new state.
    if (previous != session) CurrentUserChangedEvent.Dispatch();
}

Steps UserService::SaveEnumerator() {
    if (!session) co_return Log::Error("[UserService] Can't save without session");
    const Saving save = session->Save();
    co_yield save;
    if (save->result != SaveUserDataResult::Error) co_return;
    LogAggregateException("Error saving UserData", save->exception);
    ShowNotice("Progress could not be saved", "Something went wrong saving your progress.");
}

Steps UserService::ClearUserDataEnumerator() {
    if (!session) co_return;
    const Clearing clear = session->ClearUserData();
    co_yield clear;
    if (!clear->isSuccess) LogAggregateException("Error clearing UserData", clear->exception);
}

}
