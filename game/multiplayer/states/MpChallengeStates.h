#pragma once

#include "app/device/ActivityIndicatorService.h"
#include "engine/core/Subscription.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/multiplayer/NetworkedWithMpDeepLinkConfirmationGameState.h"
#include "game/multiplayer/session/StateTransitionTimeout.h"

namespace Corvane::Project {

class MpChallengeRevealContext;

/// The challenge that the host drew, as an enum item; empty where this build lacks it.
struct SelectSequenceEvent {
    Ref<MiniGameSequenceConfig> config;
    static void Reflect(TypeBuilder<SelectSequenceEvent>& type) { type.Field("config", &SelectSequenceEvent::config); }
};

/// Between the lobby and the challenge reveal of a classic game: once everybody is here, the host draws the
/// challenge, and every player starts its session with it.
class MpLocationRevealState final : public NetworkedWithMpDeepLinkConfirmationGameState {
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnDisconnected(const ResultError& reason, bool userInitiated) override;
    void OnAllPlayersInState() override;
    void OnAllPlayersReadyInState() override;
    void OnSelectSequence(const SelectSequenceEvent& event);
    /// The host's draw, by whoever is the host now.
    void Draw();
    void OnHostSwitched(std::shared_ptr<IPlayer> host);
    bool IsEverybodyReady() const;

    ActivityIndicatorHelper activityIndicator{"MpLocationRevealState"};
    Subscription subscription;
    std::unique_ptr<StateTransitionTimeout> stateTransitionTimeout;
    bool started = false;
    bool allArrived = false;
    bool drawn = false;
    bool allReady = false;
};

/// The drawn challenge's country and cakes, its name and Tavia's introduction; each player then goes on alone.
class MpChallengeRevealState final : public NetworkedWithMpDeepLinkConfirmationGameState {
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnDisconnected(const ResultError& reason, bool userInitiated) override;
    Steps DisconnectCleanupEnumerator() override;

    Steps OpenScenesAndWindow();
    void OnShowUi();
    void OnFinishShowingUi();
    Steps CloseScenesAndWindow();

    std::shared_ptr<MpChallengeRevealContext> context;
    Subscription showUi, finishShowingUi;
    Routine openScenesAndWindowRoutine, closeScenesAndWindowRoutine, openWindowRoutine;
};

}
