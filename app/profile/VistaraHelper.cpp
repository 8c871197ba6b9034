/*
 * Passes requests to the platform's SDK and turns its events into state for the game. The
 * constructor registers the receiver and subscribes to its events, after which profile answers
 * update the stored info and the overlay's events stop and restore game time.
 */
#include "app/profile/VistaraHelper.h"

#include "engine/core/AppStatic.h"
#include "framework/core/time/TimeScaleController.h"

namespace Corvane::Project {

using Services::VistaraSdk;

VistaraHelper& VistaraHelper::Instance() {
    return Singleton<VistaraHelper>();
}

VistaraHelper::VistaraHelper() {
    VistaraSdk::Instance().RegisterEventReceiver(&vistaraEventReceiver);
    vistaraEventReceiver.UserStateChangeEvent.Subscribe({this, &VistaraHelper::OnUserStateChange});
    vistaraEventReceiver.VistaraUIVisibleEvent.Subscribe({this, &VistaraHelper::OnVistaraUIVisible});
    vistaraEventReceiver.VistaraUIHiddenEvent.Subscribe({this, &VistaraHelper::OnVistaraUIHidden});
}

void VistaraHelper::SetUserStateInfo(VistaraUserStateInfo info) {
    userStateInfo = std::move(info);
    VistaraUserStateInfoUpdated.Dispatch(userStateInfo);
}

void VistaraHelper::UpdateAuthentication() {
    // The exchange sets the flag and gives its old value, so calls made before the answer send
    // nothing more.
    if (!std::exchange(isRequestingUserState, true)) VistaraSdk::Instance().RequestUserState();
}

void VistaraHelper::RetainVistaraButton() {
    if (++vistaraButtonRetainCount > 0) VistaraSdk::Instance().ShowMenuButton(Services::MenuButtonPosition::TopRight);
}

void VistaraHelper::ReleaseVistaraButton() {
    // The count may fall below zero: after a release at 0 it is -1, and two retains are needed
    // before the button shows.
    if (--vistaraButtonRetainCount <= 0) VistaraSdk::Instance().HideMenuButton();
}

void VistaraHelper::SetUserLocale(std::string language, std::string country) {
    VistaraSdk::Instance().SetLocale({std::move(language), std::move(country)});
}

void VistaraHelper::OnUserStateChange(const Services::VistaraUserState& state) {
    // Cleared before the event goes out, so that a listener can ask for the profile again. Without
    // a profile the info is filled from an empty one.
    isRequestingUserState = false;
    const Services::VistaraProfile profile = state.currentProfile.value_or(Services::VistaraProfile());
    SetUserStateInfo({profile.id, profile.accessToken, profile.locale});
}

void VistaraHelper::OnVistaraUIVisible() {
    // A second call must not store again, or it would record the 0 set below and hiding the
    // overlay would leave the game stopped.
    if (timeScaleWhenVistaraUIBecameVisible) return;
    timeScaleWhenVistaraUIBecameVisible = TimeControl::Current();
    TimeControl::Set(0);
}

void VistaraHelper::OnVistaraUIHidden() {
    if (const auto scale = std::exchange(timeScaleWhenVistaraUIBecameVisible, std::nullopt)) TimeControl::Set(*scale);
}

}
