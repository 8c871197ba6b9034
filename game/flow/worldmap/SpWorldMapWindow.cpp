/*
 * Runs the single-player country page. Back and settings are wired once on creation, while the
 * country selection is listened to only between show and hide. Showing fills the selector,
 * subscribes and then forces a first selection, so the opening country goes through OnSelected
 * like a later one. OnSelected points the widgets at the new country and tells the context.
 */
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
    backButton->OnClick().Subscribe({this, [this] { Context()->DispatchBackClicked(); }});
    settingsButton->OnClick().Subscribe({this, [this] { Context()->DispatchSettingsClicked(); }});
}

void SpWorldMapWindow::OnWindowShow() {
    selector->Countries().Populate();
    // Subscribed before ForceSelect, or the opening country would not reach OnSelected.
    selected = selector->Countries().SelectedEvent += {this, &SpWorldMapWindow::OnSelected};

    // The tour steps forward a door and back again, which it can't from the last one: it begins at the first.
    const Ref<DialogueConfig> tour = DialogueConfig::FTUE::SinglePlayer_Intro();
    const auto& countries = selector->Countries().GetSelectables();
    const bool tours = !tour->IsComplete() && !countries.empty();
    // Keeps the opening selection silent; the door sound is for later changes.
    playDoorSwitchSound = false;
    selector->ForceSelect(tours ? countries.front()->GetCountryConfig() : Context()->InitialCountryConfig());
    playDoorSwitchSound = true;
    tour->Trigger();
}

void SpWorldMapWindow::OnWindowHide() {
    selected.Reset();
}

void SpWorldMapWindow::OnSelected(Held<UiCountryContext> previous, Held<UiCountryContext> current) {
    // Lets go of the previous country's play event, so a click reports only the country now shown.
    playClicked.Reset();
    countryVisualizer->Initialize(current);
    countryVisualizer->Display();
    playButton->Initialize(current);
    playButton->Display();
    playClicked = current->PlayClicked += {this, &SpWorldMapWindow::OnPlayClicked};
    Context()->DispatchSelectionChanged(current->GetCountryConfig());
    if (playDoorSwitchSound) doorSwitchSound.Play(Owner());
}

}
