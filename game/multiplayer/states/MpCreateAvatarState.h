#pragma once

#include "game/multiplayer/NetworkedGameState.h"
#include "game/multiplayer/avatar/CreateAvatarContext.h"

namespace Corvane::Project {

/// A player who has just hosted, joined or rejoined a room picks a figure, decorates it and names it, before the lobby.
class MpCreateAvatarState final : public NetworkedGameState {
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    /// Only with somebody else to come back to.
    bool AllowReconnect() const override { return playersInLobby > 1; }
    void OnDisconnected(const ResultError& reason, bool userInitiated) override;

    void CountPlayers();
    void OnConfirm();
    void OnSlideToComplete();
    void OnAvatarCreated(Ref<Texture> avatar);
    void OnDisplayNameSelected(const std::string& name);
    void OnGoBack();
    Steps OpenDecoratingScene();
    Steps GoToLobby();
    Steps AskToLeave();
    Steps LeaveToMenu();

    std::shared_ptr<CreateAvatarContext> context;
    Ref<IAvatarCreationGame> avatarCreationGame;
    Routine currentRoutine;
    int playersInLobby = 0;
    /// The lobby whose comings and goings it counts.
    std::shared_ptr<ILobby> lobby;
    bool askingToLeave = false;
};

}
