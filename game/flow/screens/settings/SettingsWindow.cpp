/*
 * Connects the settings controls to their context in both directions: volumes flow from the
 * context into the sliders on show, and slides, releases and clicks flow back as context events.
 * The window applies and stores no setting itself, which leaves that to whoever listens to the
 * context.
 */
#include "game/flow/screens/settings/SettingsWindow.h"

#include "engine/core/Reflection.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/buttons/SimpleSlider.h"

namespace Corvane::Project {

void SettingsWindow::Reflect(TypeBuilder<SettingsWindow>& type) {
    using Self = SettingsWindow;
    type.Base<WindowLoadable>().Field("musicSlider", &Self::musicSlider).Required();
    type.Field("soundSlider", &Self::soundSlider).Required().Field("languageButton", &Self::languageButton).Required();
    type.Field("helpButton", &Self::helpButton).Required().Field("privacyButton", &Self::privacyButton).Required();
    type.Field("creditsButton", &Self::creditsButton).Required();
    type.Field("resetDataButton", &Self::resetDataButton)
        .Required()
        .Field("closeButton", &Self::closeButton)
        .Required();
}

void SettingsWindow::OnCreate() {
    using Events = SettingsWindowContext;
    // Each slider has two events, one for sliding and one for release, relayed apart so that a
    // listener can treat them differently.
    musicSlider->ValueSlideEvent.Subscribe(Relay(&Events::MusicValueSlideEvent));
    musicSlider->ValueReleasedEvent.Subscribe(Relay(&Events::MusicValueReleasedEvent));
    soundSlider->ValueSlideEvent.Subscribe(Relay(&Events::SoundValueSlideEvent));
    soundSlider->ValueReleasedEvent.Subscribe(Relay(&Events::SoundValueReleasedEvent));
    languageButton->OnClick().Subscribe(Relay(&Events::LanguageClickedEvent));
    helpButton->OnClick().Subscribe(Relay(&Events::HelpClickedEvent));
    privacyButton->OnClick().Subscribe(Relay(&Events::PrivacyClickedEvent));
    creditsButton->OnClick().Subscribe(Relay(&Events::CreditsClickedEvent));
    resetDataButton->OnClick().Subscribe(Relay(&Events::ResetDataClickedEvent));
    closeButton->onClick.Subscribe(Relay(&Events::CloseClickedEvent));
}

void SettingsWindow::OnWindowShow() {
    // The volumes are read on show alone, so the context must hold them by then; changing them
    // later doesn't move the sliders.
    musicSlider->SetValue(Context()->MusicVolume);
    soundSlider->SetValue(Context()->SoundVolume);
}

}
