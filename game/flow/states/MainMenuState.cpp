/*
 * Runs the main menu, where the player chooses a mode, opens the settings or quits. A click on a
 * mode closes the window and plays a cinematic, and the state is left when that cinematic reports
 * its end, not at the click. On entry it also offers to rejoin an unfinished multiplayer session.
 */
#include "game/flow/states/MainMenuState.h"

#include "app/profile/VistaraHelper.h"
#include "engine/scene/Application.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/mainmenu/MainMenuCinematics.h"
#include "game/flow/mainmenu/MainMenuWindow.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "presentation/cameras/CremioCameraService.h"

namespace Corvane::Project {

// Each state that calls this holds a helper of its own, while the callbacks all reach the one
// VistaraHelper instance.
RetainReleaseHelper MakeVistaraButtonHelper() {
    return {[] { VistaraHelper::Instance().RetainVistaraButton(); },
            [] { VistaraHelper::Instance().ReleaseVistaraButton(); }};
}

MainMenuState::MainMenuState() : uiContext(std::make_shared<MainMenuUiContext>()), mainMenuCinematics(this) {}

void MainMenuState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    if (Svc::Window()->IsOpen(WindowID::Background())) Svc::Window()->Close(WindowID::Background());
    Svc::Window()->Close(WindowID::Loading());
    Svc::Window()->Open(WindowID::MainMenu(), uiContext);
    Listen(uiContext->SinglePlayerClick, {this, &MainMenuState::OnSinglePlayerClick});
    Listen(uiContext->MultiplayerClick, {this, &MainMenuState::OnMultiplayerClick});
    TransitionOn(uiContext->SettingsClick, GameStates::Settings);

    mainMenuCinematics->PlayIntroCinematic(true);
    Listen(mainMenuCinematics->OnSpCinematicCompleted, {this, &MainMenuState::OnSpCinematicCompleted});
    Listen(mainMenuCinematics->OnMpCinematicCompleted,
           {this, [this] { Leave(TransitionToNextState(GameStates::Multiplayer)); }});
    vistaraButtonHelper.RetainIfNeeded();

    // Entry ends here when there is no session to rejoin, so steps that must happen on each entry
    // belong above this line.
    if (!Svc::MultiplayerSessionTracker()->HasUnfinishedSession()) return;
    Run(Ask(GenericMessageConfig::MpRejoinSession(), GenericMessageButtonConfig::Yes(),
            {this, &MainMenuState::OnRejoinAnswered}));
}

void MainMenuState::ExitState(GameStates nextState) {
    GameState::ExitState(nextState);
    vistaraButtonHelper.ReleaseIfNeeded();
    // Stops an open question about quitting, so that it does not outlive the state.
    Routine::StopAndClear(exitGameRoutine);
    if (nextState != GameStates::Settings) Svc::Window()->Close(WindowID::MainMenu());
}

void MainMenuState::OnBackButtonClick() {
    // Back does nothing once a mode was clicked, as the window is then closed and the cinematic
    // plays, nor while the question is already up, so pressing it twice asks once.
    if (!Svc::Window()->IsOpen(WindowID::MainMenu()) || exitGameRoutine.Running()) return;
    exitGameRoutine = Run(Ask(GenericMessageConfig::ExitGame(), GenericMessageButtonConfig::Yes(), [](bool quit) {
        if (quit) Application::Quit();
    }));
}

// Makes no transition itself: OnSpCinematicCompleted does that later. The camera is sent to the
// cinematic's target meanwhile.
void MainMenuState::OnSinglePlayerClick() {
    Svc::Window()->Close(WindowID::MainMenu());
    mainMenuCinematics->PlaySpCinematic(false);
    Svc::Camera()->Transition().SetCamera(mainMenuCinematics->SpCinematicTargetCamera());
}

void MainMenuState::OnMultiplayerClick() {
    Svc::Window()->Close(WindowID::MainMenu());
    mainMenuCinematics->PlayMpCinematic(false);
}

void MainMenuState::OnSpCinematicCompleted() {
    mainMenuCinematics->StopAllTimelines();
    Leave(TransitionToNextState(GameStates::SpWorldMap));
}

// Yes leaves the session tracked and goes to reconnect. Any other answer ends it in the tracker
// and stays in the menu.
void MainMenuState::OnRejoinAnswered(bool rejoin) {
    if (rejoin) return TransitionTo(GameStates::MpReconnect);
    Svc::MultiplayerSessionTracker()->EndSession();
}

Steps MainMenuState::TransitionToNextState(GameStates next) {
    co_yield HideWindow(WindowID::MainMenu());
    TransitionTo(next);
}

}
