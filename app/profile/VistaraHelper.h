#pragma once

#include "framework/core/events/SafeEvent.h"
#include "services/profile/VistaraSdk.h"

namespace Corvane::Project {

using Services::VistaraLocale;

/// The signed-in platform profile. All empty when there is none.
struct VistaraUserStateInfo {
    bool Authenticated() const { return !gamerProfileId.empty(); }

    std::string gamerProfileId;
    /// A secret: never log it.
    std::string gamerAccessToken;
    std::optional<VistaraLocale> locale;
};

/// Turns the SDK's callbacks into events.
class VistaraEventReceiver : public Object, public Services::IVistaraEventReceiver {
public:
    void OnVistaraUIVisible() override { VistaraUIVisibleEvent.Dispatch(); }
    void OnVistaraUIHidden() override { VistaraUIHiddenEvent.Dispatch(); }
    void OnUserStateChange(const Services::VistaraUserState& state) override { UserStateChangeEvent.Dispatch(state); }

    SafeEvent<> VistaraUIVisibleEvent;
    SafeEvent<> VistaraUIHiddenEvent;
    SafeEvent<const Services::VistaraUserState&> UserStateChangeEvent;
};

/// The game's side of the platform's SDK: the profile, the pause while its overlay shows, and its menu button.
class VistaraHelper : public Object {
public:
    static VistaraHelper& Instance();
    VistaraHelper();

    const VistaraUserStateInfo& UserStateInfo() const { return userStateInfo; }
    void SetUserStateInfo(VistaraUserStateInfo info);
    /// Asks for the profile, unless a request is in flight. The answer raises `VistaraUserStateInfoUpdated`.
    void UpdateAuthentication();

    /// The menu button shows while it has more retains than releases.
    void RetainVistaraButton();
    void ReleaseVistaraButton();

    void SetUserLocale(std::string language, std::string country);

    SafeEvent<VistaraUserStateInfo> VistaraUserStateInfoUpdated;

private:
    void OnUserStateChange(const Services::VistaraUserState& state);
    void OnVistaraUIVisible();
    void OnVistaraUIHidden();

    VistaraEventReceiver vistaraEventReceiver;
    VistaraUserStateInfo userStateInfo;
    bool isRequestingUserState = false;
    int vistaraButtonRetainCount = 0;
    /// Set while the overlay shows.
    std::optional<float> timeScaleWhenVistaraUIBecameVisible;
};

}
