#include "game/multiplayer/session/TimeInBackgroundController.h"

#include "game/Svc.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/GameStateMachine.h"
#include "game/minigames/core/lifecycle/GameTimer.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/session/GameController.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

void TimeInBackgroundController::Start(double seconds) {
    isDisconnecting = false;
    timeout = seconds;
    counter->Reset();
    counter->Start();
    counter->TotalSecondsChanged += {this, &TimeInBackgroundController::OnTotalSecondsChanged};
}

void TimeInBackgroundController::Stop() {
    counter->Stop();
    counter->TotalSecondsChanged -= {this, &TimeInBackgroundController::OnTotalSecondsChanged};
}

void TimeInBackgroundController::OnTotalSecondsChanged(double totalSeconds) {
    if (totalSeconds <= timeout) return;
    Stop();
    if (IsNetworkConnected()) Routine::StopAndStart(disconnectRoutine, Disconnect(), this);
}

Steps TimeInBackgroundController::Disconnect() {
    isDisconnecting = true;
    if (const Ref<MiniGameBase> miniGame = Svc::GameController()->CurrentMiniGameInstance()) {
        miniGame->GetGameTimer().Stop();
        miniGame->AlwaysOnTimer().Stop();
    }
    // The clean-up below waits for the leave and the disconnect, whatever this one has done by then.
    Svc::NetworkSystem()->DisconnectAsync();
    bool reconnect = false;
    co_yield Ask(GenericMessageConfig::MpDesyncReconnect(), GenericMessageButtonConfig::Yes(),
                 {this, [&reconnect](bool yes) { reconnect = yes; }});
    co_yield NextFrame;
    co_yield CleanUpUtilities::CleanUpEnumerator(!reconnect);
    co_yield LoadScene(SceneConfig::MainMenu());
    Svc::GameStateMachine()->EnterGameState(reconnect ? GameStates::MpReconnect : GameStates::MainMenu);
    isDisconnecting = false;
}

}
