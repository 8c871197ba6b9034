/*
 * Traffic is read on demand as running totals from the network client, and entering certain game
 * states stores those totals as baselines for the getters in the header to subtract. OnCreate
 * waits for the state machine, whose state changes then drive OnStateChanged. With a network
 * system of another kind the totals read 0 and the region is empty.
 */
#include "game/multiplayer/session/SkeinAnalyticsDataProvider.h"

#include "framework/core/states/StateMachine.h"
#include "game/Svc.h"
#include "game/flow/GameStateMachine.h"
#include "net/NetworkAnalytics.h"
#include "net/skein/SkeinNetworkSystem.h"

namespace Corvane::Project {
namespace {

// The cast gives null when there is no network system or it is of another kind, so each caller
// checks the result, uses it at once and stores nothing.
const SkeinNetworkSystem* Skein() {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    return network ? dynamic_cast<const SkeinNetworkSystem*>(network.Get()) : nullptr;
}

}

void SkeinAnalyticsDataProvider::OnCreate() {
    MultiplayerService::OnCreate();
    Svc::GameStateMachine.WaitForInstanceReady(
        {this, [this](Ref<GameStateMachine> machine) { OnStateMachineReady(machine); }});
}

void SkeinAnalyticsDataProvider::OnDestroy() {
    MultiplayerService::OnDestroy();
    stateChanges.Reset();
}

// A null machine leaves the subscription empty, and the baselines then keep their values.
void SkeinAnalyticsDataProvider::OnStateMachineReady(Ref<IStateMachine> machine) {
    stateMachine = machine;
    if (stateMachine)
        stateChanges = stateMachine->OnAnyStateChangedEvent += {this, &SkeinAnalyticsDataProvider::OnStateChanged};
}

void SkeinAnalyticsDataProvider::OnStateChanged(Ref<IState>, Ref<IState> entered) {
    if (!entered) return;
    if (entered->StateId() == int(GameStates::MpPreSession)) {
        sessionSent = BytesOut();
        sessionReceived = BytesIn();
    } else if (entered->StateId() == int(GameStates::MpPreGame)) {
        // Each entry into the pre-game state replaces only this pair; the session's pair stays, so
        // its figures go on growing across mini-games.
        miniGameSent = BytesOut();
        miniGameReceived = BytesIn();
    }
}

std::int64_t SkeinAnalyticsDataProvider::BytesIn() const {
    const SkeinNetworkSystem* skein = Skein();
    return skein ? std::int64_t(skein->Client().BytesReceived()) : 0;
}

std::int64_t SkeinAnalyticsDataProvider::BytesOut() const {
    const SkeinNetworkSystem* skein = Skein();
    return skein ? std::int64_t(skein->Client().BytesSent()) : 0;
}

std::string SkeinAnalyticsDataProvider::NetworkRegion() const {
    const SkeinNetworkSystem* skein = Skein();
    return skein ? skein->Client().Region() : "";
}

INetworkAnalyticsDataProvider::NetworkFacts SkeinAnalyticsDataProvider::NetworkAnalyticsFacts() const {
    return CurrentNetworkFacts(*this);
}

}
