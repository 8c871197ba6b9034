/*
 * Declares the main menu's state, and the helper with which it and other states hold the
 * platform's menu button.
 */
#pragma once

#include "app/device/RetainReleaseHelper.h"
#include "game/flow/GameState.h"

namespace Corvane::Project {

class IMainMenuCinematics;
struct MainMenuUiContext;

/// Shows the platform's menu button for as long as a state holds it.
RetainReleaseHelper MakeVistaraButtonHelper();

class MainMenuState final : public GameState {
public:
    MainMenuState();

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override;

    void OnSinglePlayerClick();
    void OnMultiplayerClick();
    void OnSpCinematicCompleted();
    void OnRejoinAnswered(bool rejoin);
    Steps TransitionToNextState(GameStates next);

    std::shared_ptr<MainMenuUiContext> uiContext;
    // Kept so that a second press of back can tell that the question is already up, and so that
    // leaving can stop it.
    Routine exitGameRoutine;
    RetainReleaseHelper vistaraButtonHelper = MakeVistaraButtonHelper();
    Injected<IMainMenuCinematics> mainMenuCinematics;
};

}
