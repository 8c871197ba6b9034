#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "game/flow/GameStates.h"
#include "net/ILobby.h"

#include <map>

namespace Corvane::Project {

class GameModeConfig;

/// What the lobby countdown needs of whoever shows it.
class ICountDownContext {
public:
    virtual ~ICountDownContext() = default;
    virtual bool IsUserInteractionEnabled() const = 0;
    virtual void SetUserInteractionEnabled(bool enabled) = 0;
    virtual void DispatchCountDownDigit(int digit) = 0;
    virtual void DispatchCountDownCancelled() = 0;
};

/// The room as the lobby screen shows it, for one visit of the lobby: who is there and ready, who hosts, the mode, and
/// the countdown's digits. It follows the current room by itself.
class MpLobbyContext final : public Object, public ICountDownContext {
public:
    void Start();
    void Stop();

    bool IsUserInteractionEnabled() const override { return isUserInteractionEnabled; }
    void SetUserInteractionEnabled(bool enabled) override;
    void DispatchCountDownDigit(int digit) override { CountDownDigit.Dispatch(digit); }
    void DispatchCountDownCancelled() override { CountDownCancelled.Dispatch(); }
    void DispatchBackClicked() { BackClicked.Dispatch(); }
    void DispatchContinueClicked() { ContinueClicked.Dispatch(); }
    void DispatchGameModeClicked() { GameModeClicked.Dispatch(); }

    /// The room's "gm", or Classic.
    Ref<GameModeConfig> GameMode() const;
    /// Those connected now; none without a room.
    ILobby::Players Players() const;
    bool IsEveryoneAvailable() const;
    int MinimumPlayerCount() const;
    /// Everyone is in the lobby, there are enough of them, and all are ready.
    bool CanStartGame() const;
    const std::shared_ptr<ILobby>& CurrentLobby() const { return currentLobby; }

    SafeEvent<bool> IsUserInteractionEnabledChanged;
    SafeEvent<> HostChanged;
    SafeEvent<std::shared_ptr<IPlayer>> PlayerAdded, PlayerRemoved;
    SafeEvent<> PlayerReadyChanged, PlayerEnteredState, GameModeChanged, BackClicked, ContinueClicked, GameModeClicked;
    SafeEvent<int> CountDownDigit;
    SafeEvent<> CountDownCancelled;

private:
    void Attach(std::shared_ptr<ILobby> lobby);
    void Detach();
    void ListenTo(const std::shared_ptr<IPlayer>& player);
    void StopListeningTo(const std::shared_ptr<IPlayer>& player);
    void OnCurrentLobbyChanged(std::shared_ptr<ILobby> lobby);
    void OnPlayerJoined(std::shared_ptr<IPlayer> player);
    void OnPlayerLeft(std::shared_ptr<IPlayer> player);
    void OnPropertyUpdated(const std::string& key);
    void OnPlayerPropertyUpdated(std::shared_ptr<IPlayer> player, const std::string& key);
    void OnHostSwitched(std::shared_ptr<IPlayer> host) { HostChanged.Dispatch(); }
    void OnPlayerEnteredState(std::shared_ptr<IPlayer> player, GameStates state) { PlayerEnteredState.Dispatch(); }

    std::shared_ptr<ILobby> currentLobby;
    std::map<std::shared_ptr<IPlayer>, Subscription> playersListenedTo;
    bool isUserInteractionEnabled = true;
    bool isStarted = false;
    Subscription currentLobbyChanged;
    Subscription playerEnteredState;
    Subscription hostSwitched;
    Subscription playerJoined;
    Subscription playerLeft;
    Subscription propertyUpdated;
};

/// 3, 2, 1, a second of game time apart, and then `FinishedEvent`. Starting it again while it runs does nothing.
class LobbyCountDown final : public Object {
public:
    static constexpr int COUNT_DOWN_DURATION = 3;

    explicit LobbyCountDown(Ref<ICountDownContext> countDownContext) : countDownContext(std::move(countDownContext)) {}

    void Start();
    /// Stops a running countdown; with `showPopUp` the players are told why.
    void Cancel(bool showPopUp);
    /// Stops it without a word.
    void Clear();
    bool IsRunning() const { return isRunning; }

    SafeEvent<> FinishedEvent, CancelledEvent;

private:
    Steps CountDown();
    Steps TellCancelled();

    Ref<ICountDownContext> countDownContext;
    bool isRunning = false;
    Routine countDownRoutine;
};

}
