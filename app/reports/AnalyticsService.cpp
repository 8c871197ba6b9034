/*
 * Runs the analytics client for whoever is signed in. The client starts under the player's profile
 * id, and a change of user stops it and starts it again. Events go on to the client behind a
 * guard, so a failure to record one does not reach gameplay.
 */
#include "app/reports/AnalyticsService.h"

#include "app/Svc.h"
#include "app/reports/AnalyticsEvents.h"
#include "app/user/UserService.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "framework/core/app/BuildEnvironment.h"

namespace Corvane::Project {

using Services::AnalyticsClient;

void AnalyticsService::Reflect(TypeBuilder<AnalyticsService>& type) {
    type.Base<Component>();
}

void AnalyticsService::Initialize() {
    AnalyticsClient::Instance().SetConsent(true, true);
    StartStatwise();
    Svc::User()->CurrentUserChangedEvent.Subscribe({this, &AnalyticsService::OnCurrentUserChanged});
}

void AnalyticsService::StartStatwise() {
    AnalyticsClient::Instance().SetEnvironment(GetEnvironmentKeyByBuildType());
    if (const Ref<User> user = Svc::User()->CurrentUser()) AnalyticsClient::Instance().Start(user->GamerProfileId());
}

int AnalyticsService::GetEnvironmentKeyByBuildType() {
    // Production takes both conditions: with debug mode on, the result is 0 even when the
    // production environment is asked for.
    return !BuildEnvironment::Instance()->DebugModeEnabled() &&
                   BuildEnvironment::Instance()->UseAnalyticsProductionEnvironment()
               ? 1
               : 0;
}

void AnalyticsService::SendEvent(const AnalyticsEvent& event) {
    Log::Guarded("an analytics event", [&] { AnalyticsClient::Instance().Record(event); });
}

void AnalyticsService::OnCurrentUserChanged() {
    // Stopped before the restart, so that no run carries over from the previous player's id.
    AnalyticsClient::Instance().Stop();
    StartStatwise();
}

}
