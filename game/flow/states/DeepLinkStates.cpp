/*
 * Follows a deep link out of whatever was going on: cleans up, loads the menu's scene, and goes to
 * the join screen for a link to a room or back to the initial state for another link. Joining
 * needs a network connection, which is made here if there is none. Without a link or a connection,
 * the player ends at the main menu.
 */
#include "game/flow/states/DeepLinkStates.h"

#include "app/cloud/WaitForTask.h"
#include "app/links/DeepLinkService.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/mainmenu/MainMenuCinematics.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/windows/MessageBoxWindow.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

void DeepLinkState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Run(CleanUpAndTransition());
}

DeepLinkState::DeepLinkState() : mainMenuCinematics(this) {}

Steps DeepLinkState::CleanUpAndTransition() {
    co_yield CleanUpUtilities::CleanUpEnumerator(true);
    co_yield LoadScene(SceneConfig::MainMenu());
    const std::optional<DeepLink> link = Svc::DeepLink()->CurrentDeepLink();
    if (link) {
        TransitionTo(link->JoinsRoom() ? GameStates::DeepLinkToJoinGame : GameStates::Initial);
        co_return;
    }
    Log::Error("DeepLink not set in DeepLinkState.");
    // Injects again although the constructor did so, because the menu's scene has just been loaded
    // and its cinematics may not have existed then. The check covers the case where they are still
    // absent.
    ServiceInjector::InjectInto(this);
    if (mainMenuCinematics) mainMenuCinematics->PlayMpCinematic(false);
    TransitionTo(GameStates::MainMenu);
    // Leaving the state ends this routine, so nothing waits for the window to go.
    Svc::Window()->Close(WindowID::Loading());
}

DeepLinkToJoinGameState::DeepLinkToJoinGameState() : mainMenuCinematics(this) {}

void DeepLinkToJoinGameState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Run(SetupAndTransition());
}

Steps DeepLinkToJoinGameState::SetupAndTransition() {
    co_yield LoadScene(SceneConfig::MainMenu());
    ServiceInjector::InjectInto(this);
    if (Svc::NetworkSystem()->IsConnected()) {
        co_yield ToJoinScreen();
        co_return;
    }

    // The yield resumes when the attempt has ended, whether well or badly, so the network system
    // is asked again whether it is connected.
    auto connected = WaitForCompleted(Svc::NetworkSystem()->ConnectAsync());
    co_yield connected;
    if (Svc::NetworkSystem()->IsConnected()) {
        co_yield ToJoinScreen();
        co_return;
    }

    // An attempt that itself failed is turned into a result with one error, so both kinds of
    // failure reach the same message box. The first error is shown; with none, the menu appears
    // without a message.
    const Result<> result =
        connected.IsSuccess() ? connected.Result() : Result<>(ResultError(connected.ErrorMessage()));
    if (!result.Errors().empty())
        Svc::Window()->Open(WindowID::MessageBox(),
                            std::make_shared<MessageBoxContext>("Uh oh!", result.Errors().front()->Message()));
    if (mainMenuCinematics) mainMenuCinematics->PlayIntroCinematic(false);
    TransitionTo(GameStates::MainMenu);
}

Steps DeepLinkToJoinGameState::ToJoinScreen() {
    if (mainMenuCinematics) mainMenuCinematics->PlayMpCinematic(false);
    // The loading window must be gone before the transition, since leaving the state would end
    // this routine.
    co_yield Svc::Window()->CloseAndWaitForHidden(WindowID::Loading());
    TransitionTo(GameStates::MpJoinGame);
}

}
