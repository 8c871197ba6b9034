/*
 * Time in the background is counted against a limit, and going over it takes the player out of the
 * room and asks whether to rejoin. Start arms the counter, whose notifications reach
 * OnTotalSecondsChanged; that ends the counting and starts DisconnectRoutine. The routine
 * disconnects, waits for the answer, cleans up, loads the main menu and only then changes the game
 * state.
 */
#include "game/multiplayer/session/TimeInBackgroundController.h"

#include "app/device/TimeInBackgroundCounter.h"
#include "app/scenes/SceneService.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/GameStateMachine.h"
#include "game/minigames/core/session/GameController.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

TimeInBackgroundController::TimeInBackgroundController(Ref<INetworkSystem> networkSystem,
                                                       Ref<GameController> gameController,
                                                       Ref<GameStateMachine> gameStateMachine,
                                                       Ref<SceneService> sceneService)
    : networkSystem(std::move(networkSystem)), gameController(std::move(gameController)),
      gameStateMachine(std::move(gameStateMachine)), sceneService(std::move(sceneService)),
      counter(std::make_shared<TimeInBackgroundCounter>()) {}

// Ends the subscription, whose handler is a member of this object.
TimeInBackgroundController::~TimeInBackgroundController() {
    Stop();
}

void TimeInBackgroundController::Start(double seconds) {
    isDisconnecting = false;
    timeout = seconds;
    counter->Reset();
    counter->Start();
    totalSecondsChanged = counter->TotalSecondsChanged += {this, &TimeInBackgroundController::OnTotalSecondsChanged};
}

void TimeInBackgroundController::Stop() {
    counter->Stop();
    totalSecondsChanged.Reset();
}

void TimeInBackgroundController::OnTotalSecondsChanged(double totalSeconds) {
    // The limit itself is still allowed: with a timeout of 30, a total of 30.0 goes on counting
    // and 30.1 leaves.
    if (totalSeconds <= timeout) return;
    // Counting ends before the connection is looked at, so one Start leads to at most one
    // disconnect, and to none if the connection is already gone.
    Stop();
    // One who lost the connection meanwhile is asked by the state he is in.
    if (!networkSystem || !networkSystem->IsConnected() || disconnectRoutine.Running()) return;
    Log::Info("[MP] {:.1f} s in the background, more than {:.1f}: leaving the room", totalSeconds, timeout);
    disconnectRoutine = Routine::Start(DisconnectRoutine(), this);
}

Steps TimeInBackgroundController::DisconnectRoutine() {
    // Raised before the disconnect is requested, so that code reacting to it can already tell who
    // caused it.
    isDisconnecting = true;
    if (gameController) gameController->StopCurrentMiniGameTimers();
    // The player asked for this by staying away, so the state he is in asks nothing of its own. The clean-up below
    // leaves and disconnects, waiting for each, whatever this has achieved by then.
    Ignore(networkSystem->DisconnectAsync(), "the clean-up below waits for the disconnect");
    // The response is kept because it is used twice: first to wait on, then to read the chosen
    // button.
    const auto response = GenericMessageConfig::MpDesyncReconnect()->GetMessageContext()->WaitForResponse();
    co_yield response;
    co_yield NextFrame;
    // Anything but Yes counts as a refusal and leads to the main menu.
    const bool reconnect = response->SelectedMessageButtonConfig() == GenericMessageButtonConfig::Yes();
    co_yield CleanUpUtilities::CleanUpEnumerator(!reconnect);
    co_yield LoadScene(SceneConfig::MainMenu());
    // Both answers pass through the loaded main menu scene first; the flag falls only after the
    // transition has been requested.
    if (gameStateMachine) gameStateMachine->TransitionTo(reconnect ? GameStates::MpReconnect : GameStates::MainMenu);
    isDisconnecting = false;
}

}
