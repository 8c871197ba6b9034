#include "game/flow/worldmap/SpWorldMapWindow.h"

#include "engine/core/Reflection.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/narrative/DialogueConfig.h"

namespace Corvane::Project {

void SpWorldMapWindow::Reflect(TypeBuilder<SpWorldMapWindow>& type) {
    using Self = SpWorldMapWindow;
    type.Base<WindowLoadable>().Field("backButton", &Self::backButton).Required();
    type.Field("settingsButton", &Self::settingsButton).Required().Field("playButton", &Self::playButton).Required();
    type.Field("countryVisualizer", &Self::countryVisualizer).Required();
    type.Field("doorSwitchSound", &Self::doorSwitchSound);
}

void SpWorldMapWindow::OnCreate() {
    selector = GetComponent<ICountrySelector>();
    backButton->OnClick() += {this, [this] { Context()->DispatchBackClicked(); }};
    settingsButton->OnClick() += {this, [this] { Context()->DispatchSettingsClicked(); }};
}

void SpWorldMapWindow::OnWindowShow() {
    selector->Countries().Populate();
    selector->Countries().SelectedEvent += {this, &SpWorldMapWindow::OnSelected};

    playDoorSwitchSound = false;
    selector->ForceSelect(Context()->InitialCountryConfig());
    playDoorSwitchSound = true;
    DialogueConfig::FTUE::SinglePlayer_Intro()->Trigger();
}

void SpWorldMapWindow::OnWindowHide() {
    selector->Countries().SelectedEvent -= {this, &SpWorldMapWindow::OnSelected};
}

void SpWorldMapWindow::OnSelected(Held<UiCountryContext> previous, Held<UiCountryContext> current) {
    if (previous) previous->PlayClicked -= {this, &SpWorldMapWindow::OnPlayClicked};
    countryVisualizer->Initialize(current);
    countryVisualizer->Display();
    playButton->Initialize(current);
    playButton->Display();
    current->PlayClicked += {this, &SpWorldMapWindow::OnPlayClicked};
    Context()->DispatchSelectionChanged(current->GetCountryConfig());
    if (playDoorSwitchSound) doorSwitchSound.Play(Owner());
}

}
