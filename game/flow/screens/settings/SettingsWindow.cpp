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
    musicSlider->ValueSlideEvent += Relay(&Events::MusicValueSlideEvent);
    musicSlider->ValueReleasedEvent += Relay(&Events::MusicValueReleasedEvent);
    soundSlider->ValueSlideEvent += Relay(&Events::SoundValueSlideEvent);
    soundSlider->ValueReleasedEvent += Relay(&Events::SoundValueReleasedEvent);
    languageButton->OnClick() += Relay(&Events::LanguageClickedEvent);
    helpButton->OnClick() += Relay(&Events::HelpClickedEvent);
    privacyButton->OnClick() += Relay(&Events::PrivacyClickedEvent);
    creditsButton->OnClick() += Relay(&Events::CreditsClickedEvent);
    resetDataButton->OnClick() += Relay(&Events::ResetDataClickedEvent);
    closeButton->onClick += Relay(&Events::CloseClickedEvent);
}

void SettingsWindow::OnWindowShow() {
    musicSlider->SetValue(Context()->MusicVolume);
    soundSlider->SetValue(Context()->SoundVolume);
}

}
