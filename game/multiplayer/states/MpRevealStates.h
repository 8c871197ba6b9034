#pragma once

#include "game/multiplayer/NetworkedWithMpDeepLinkConfirmationGameState.h"

namespace Corvane::Project {

struct RevealContext;

/// The order in which the cakes are shown: the host's known players, each by its GUID.
struct ShowPlayersEvent {
    std::vector<std::string> players;
    static void Reflect(TypeBuilder<ShowPlayersEvent>& type) { type.Field("players", &ShowPlayersEvent::players); }
};

/// Every player's cake in turn, in the host's order, under the reveal screen where the players react.
class MpRevealState final : public NetworkedWithMpDeepLinkConfirmationGameState {
public:
    /// Those still to be shown.
    const std::vector<std::shared_ptr<IPlayer>>& PlayersToShow() const { return playersToShow; }

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    bool AllowReconnect() const override { return false; }
    void OnAllPlayersReadyInState() override;

    Steps LoadScenes();
    void OnIntroEnded();
    Steps OpenRevealWindow();
    void SendOrder();
    void OnHostSwitched(std::shared_ptr<IPlayer> host);
    void OnShowPlayers(const ShowPlayersEvent& event);
    /// The host's order, once this device's screen is up to follow it.
    void ShowPlayers(const ShowPlayersEvent& event);
    void ShowNextPlayer();
    void OnRevealEnded();
    void OnOutroEnded();
    Steps LeaveForSnapshots();
    Steps NoPlayersLeft();

    Ref<RevealContext> Context() const;

    Subscription showPlayersSubscription;
    std::vector<std::shared_ptr<IPlayer>> playersToShow;
    /// An order that came before this device's screen was up waits for it.
    std::optional<ShowPlayersEvent> heldOrder;
    bool windowShown = false;
    bool showing = false;
    bool orderSent = false;
};

/// Photographs every connected player's cake for the vote and the results, and the local one for sharing.
class MpRevealSnapshotState final : public NetworkedGameState {
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    bool AllowReconnect() const override { return false; }

    Steps TakeSnapshots();

    float originalFogDensity = 0;
};

}
