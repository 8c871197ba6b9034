/*
 * Forwards presses of the menu's three buttons to the window's context. Multiplayer and settings
 * go straight through, while single player depends on whether the welcome dialogue is complete.
 */
#include "game/flow/mainmenu/MainMenuWindow.h"

#include "engine/core/Reflection.h"
#include "game/narrative/DialogueConfig.h"
#include "game/ui/buttons/PrettyButton.h"

namespace Corvane::Project {

void MainMenuWindow::Reflect(TypeBuilder<MainMenuWindow>& type) {
    type.Base<WindowLoadable>().Field("singlePlayerButton", &MainMenuWindow::singlePlayerButton).Required();
    type.Field("multiplayerButton", &MainMenuWindow::multiplayerButton).Required();
    type.Field("settingsButton", &MainMenuWindow::settingsButton).Required();
}

void MainMenuWindow::OnCreate() {
    singlePlayerButton->OnClick().Subscribe({this, &MainMenuWindow::OnSinglePlayerClick});
    // Context() is read inside the lambda, at click time, not when the window is created.
    multiplayerButton->OnClick().Subscribe({this, [this] { Context()->DispatchMultiplayerClick(); }});
    settingsButton->OnClick().Subscribe({this, [this] { Context()->DispatchSettingsClick(); }});
}

void MainMenuWindow::OnSinglePlayerClick() {
    // The welcome makes this click itself when it ends.
    const Ref<DialogueConfig> welcome = DialogueConfig::FTUE::MainMenu_Intro();
    // While the welcome is incomplete, a press only triggers it and dispatches nothing from here.
    welcome->IsComplete() ? Context()->DispatchSinglePlayerClick() : welcome->Trigger();
}

}
