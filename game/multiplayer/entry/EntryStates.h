#pragma once

#include "app/device/ActivityIndicatorService.h"
#include "app/device/RetainReleaseHelper.h"
#include "engine/core/Result.h"
#include "engine/core/Subscription.h"
#include "game/flow/GameState.h"
#include "game/flow/states/MainMenuState.h"

namespace Corvane::Project {

class IGameMode;
class MpHostGameContext;
class MpJoinGameContext;
class MultiplayerWindowContext;

/// The multiplayer menu. It connects on the way in, three times at most a second apart, and host and join wait for
/// that.
class MultiplayerState final : public GameState {
public:
    static constexpr int MAX_CONNECT_ATTEMPT_COUNT = 3;
    static constexpr float RETRY_DELAY = 1.0f;

    MultiplayerState();

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override;

    Steps Connect();
    Steps HandleConnectionFailure();
    Steps TransitionBack();
    void OnDisconnected(const ResultError& reason);
    void ListenToDisconnects(bool listening);

    std::shared_ptr<MultiplayerWindowContext> context;
    ActivityIndicatorHelper activityIndicator{"MultiplayerState"};
    RetainReleaseHelper vistaraButtonHelper = MakeVistaraButtonHelper();
    Routine connectRoutine, handleConnectionFailureRoutine, transitionBackRoutine;
    Subscription disconnects;
    int connectAttemptCount = 0;
};

/// Hosting and joining: a connection lost before the room is in reach, which the player did not end, is made again
/// while the screen stays inert; if that fails the player is told and goes to the main menu.
class MpRoomEntryState : public GameState {
protected:
    explicit MpRoomEntryState(std::string name) : activityIndicator(std::move(name)) {}

    /// An override calls these first.
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;

    virtual bool IsInteractive() const = 0;
    virtual void SetInteractive(bool interactive) = 0;

    ActivityIndicatorHelper activityIndicator;
    RetainReleaseHelper vistaraButtonHelper = MakeVistaraButtonHelper();

private:
    void OnDisconnected(const ResultError& reason);
    Steps Reconnect();

    Routine reconnectRoutine;
};

/// Gets a code, makes the room under it and shows it, until the host goes on to the avatars.
class MpHostGameState final : public MpRoomEntryState {
public:
    MpHostGameState();

    /// The region's letter before the backend's code, in capitals.
    static std::string MakeRoomCode(std::string_view regionCharacter, std::string_view backendCode);

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override;

    Steps PrepareRoom();
    Steps StartGame();
    Steps SelectGameMode();
    Steps ReturnToMultiplayer();
    void OnShareClicked();
    bool IsInteractive() const override;
    void SetInteractive(bool interactive) override;

    std::shared_ptr<MpHostGameContext> context;
    Routine prepareRoomRoutine, startGameRoutine, returnToMultiplayerRoutine;
    std::string roomCode;
    Ref<IGameMode> initialGameMode;
};

/// Takes a code, typed or from a link, and joins that room once its host lets the player in.
class MpJoinGameState final : public MpRoomEntryState {
public:
    MpJoinGameState();

private:
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override;

    void StartJoining(std::string code);
    Steps JoinGame(std::string code);
    bool IsInteractive() const override;
    void SetInteractive(bool interactive) override;

    std::shared_ptr<MpJoinGameContext> context;
    Routine joinGameRoutine;
};

/// Has a place in the table and nothing to do.
class MpJudgeState final : public GameState {};

}
