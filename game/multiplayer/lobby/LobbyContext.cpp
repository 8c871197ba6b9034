/*
 * Follows the current lobby on behalf of the lobby screen and runs the countdown to the game. The
 * context subscribes to the lobby and to each of its players, and passes their events on as its
 * own signals; when the lobby changes, it detaches from the old one and attaches to the new. The
 * countdown switches user interaction off through that context, feeds it the digits and ends with
 * either a finished or a cancelled event.
 */
#include "game/multiplayer/lobby/LobbyContext.h"

#include "app/config/GlobalConfiguration.h"
#include "framework/core/time/GameTime.h"
#include "game/Svc.h"
#include "game/flow/FlowSteps.h"
#include "game/minigames/core/configs/GameModeConfig.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/windows/WindowService.h"
#include "net/NetworkUtilities.h"

namespace Corvane::Project {

void MpLobbyContext::Start() {
    // A second Start would otherwise attach and subscribe again; Stop has the matching guard.
    if (std::exchange(isStarted, true)) return;
    // Takes the lobby that is there already, as the event below reports only later changes. It may
    // be null, which Attach accepts.
    Attach(Svc::NetworkSystem()->CurrentLobby());
    currentLobbyChanged = Svc::NetworkSystem()->CurrentLobbyChanged += {this, &MpLobbyContext::OnCurrentLobbyChanged};
    playerEnteredState = Svc::MultiplayerStateTracker()->PlayerEnteredState +=
        {this, &MpLobbyContext::OnPlayerEnteredState};
}

void MpLobbyContext::Stop() {
    if (!std::exchange(isStarted, false)) return;
    Detach();
    currentLobbyChanged.Reset();
    playerEnteredState.Reset();
}

void MpLobbyContext::SetUserInteractionEnabled(bool enabled) {
    if (std::exchange(isUserInteractionEnabled, enabled) != enabled) IsUserInteractionEnabledChanged.Dispatch(enabled);
}

Ref<GameModeConfig> MpLobbyContext::GameMode() const {
    if (currentLobby) {
        const std::any property = currentLobby->TryGetProperty(RoomPropertyKeys::GAME_MODE);
        // The pointer form of any_cast gives null for a missing property or another type instead
        // of throwing. Those cases, an unknown GUID and having no lobby all end at Classic.
        if (const auto* guid = std::any_cast<std::string>(&property)) {
            if (const Ref<GameModeConfig> mode = GameModeConfigs::GetEnumTypeByGuid(*guid)) return mode;
        }
    }
    return GameModeConfig::Classic();
}

ILobby::Players MpLobbyContext::Players() const {
    return currentLobby ? currentLobby->ConnectedPlayers() : ILobby::Players{};
}

bool MpLobbyContext::IsEveryoneAvailable() const {
    return Svc::MultiplayerStateTracker()->AreAllInState(GameStates::MpLobby);
}

int MpLobbyContext::MinimumPlayerCount() const {
    return GlobalConfiguration::Instance()->MinimumPlayerCount();
}

bool MpLobbyContext::CanStartGame() const {
    const ILobby::Players players = Players();
    // The count matters even when nobody is unready, because all_of is true for an empty list.
    // With a minimum of 2, two ready players pass and one doesn't.
    return IsEveryoneAvailable() && int(players.size()) >= MinimumPlayerCount() &&
           std::ranges::all_of(players, [](const auto& player) { return player->IsReady(); });
}

void MpLobbyContext::Attach(std::shared_ptr<ILobby> lobby) {
    currentLobby = std::move(lobby);
    if (!currentLobby) return;
    hostSwitched = currentLobby->HostSwitched += {this, &MpLobbyContext::OnHostSwitched};
    playerJoined = currentLobby->PlayerJoined += {this, &MpLobbyContext::OnPlayerJoined};
    playerLeft = currentLobby->PlayerLeft += {this, &MpLobbyContext::OnPlayerLeft};
    propertyUpdated = currentLobby->PropertyUpdated += {this, &MpLobbyContext::OnPropertyUpdated};
    // Players already in the room raise no PlayerJoined for this subscriber, so they are picked up
    // here.
    for (const auto& player : currentLobby->ConnectedPlayers()) ListenTo(player);
}

void MpLobbyContext::Detach() {
    hostSwitched.Reset();
    playerJoined.Reset();
    playerLeft.Reset();
    propertyUpdated.Reset();
    // The map holds the player subscriptions; left in place, they would keep reporting players of
    // the old room.
    playersListenedTo.clear();
    currentLobby = nullptr;
}

void MpLobbyContext::ListenTo(const std::shared_ptr<IPlayer>& player) {
    // Checked first because the subscription below is made before emplace could turn down a
    // duplicate key.
    if (playersListenedTo.contains(player)) return;
    playersListenedTo.emplace(player,
                              player->CustomPropertyUpdated += {this, &MpLobbyContext::OnPlayerPropertyUpdated});
}

void MpLobbyContext::StopListeningTo(const std::shared_ptr<IPlayer>& player) {
    playersListenedTo.erase(player);
}

void MpLobbyContext::OnCurrentLobbyChanged(std::shared_ptr<ILobby> lobby) {
    // Must come before Attach, which only adds to playersListenedTo and returns early for a null
    // lobby.
    Detach();
    Attach(std::move(lobby));
}

void MpLobbyContext::OnPlayerJoined(std::shared_ptr<IPlayer> player) {
    // Listening starts before the signal, so the player is already followed when handlers run.
    ListenTo(player);
    PlayerAdded.Dispatch(player);
}

void MpLobbyContext::OnPlayerLeft(std::shared_ptr<IPlayer> player) {
    StopListeningTo(player);
    PlayerRemoved.Dispatch(player);
}

void MpLobbyContext::OnPropertyUpdated(const std::string& key) {
    if (key == RoomPropertyKeys::GAME_MODE) GameModeChanged.Dispatch();
}

void MpLobbyContext::OnPlayerPropertyUpdated(std::shared_ptr<IPlayer>, const std::string& key) {
    // Doesn't say who changed; listeners read the state afresh, for instance through CanStartGame.
    if (key == "IsReady") PlayerReadyChanged.Dispatch();
}

void LobbyCountDown::Start() {
    if (isRunning) return;
    countDownContext->SetUserInteractionEnabled(false);
    // Set before the routine starts, so a further Start during the countdown is ignored.
    isRunning = true;
    Routine::StopAndStart(countDownRoutine, CountDown(), this);
}

Steps LobbyCountDown::CountDown() {
    // With a duration of 3 it shows 3, 2 and 1 for a second each and finishes after three seconds;
    // 0 is never shown.
    for (int digit = COUNT_DOWN_DURATION; digit > 0; --digit) {
        // Tested at each digit, since a second passes between them.
        if (countDownContext) countDownContext->DispatchCountDownDigit(digit);
        co_yield WaitForSeconds(1);
    }
    // Reset before the event, so a handler may start a new countdown, and a Clear or Cancel from
    // it does nothing. Interaction stays off on this path.
    isRunning = false;
    FinishedEvent.Dispatch();
}

// Stops silently: neither the finished nor the cancelled event is raised.
void LobbyCountDown::Clear() {
    if (!isRunning) return;
    Routine::StopAndClear(countDownRoutine);
    isRunning = false;
    if (countDownContext) countDownContext->SetUserInteractionEnabled(true);
}

void LobbyCountDown::Cancel(bool showPopUp) {
    // Must be tested before Clear, which resets the flag. It also keeps a cancel after the end
    // from raising the event or showing the message.
    if (!isRunning) return;
    Clear();
    CancelledEvent.Dispatch();
    if (showPopUp) Routine::Start(TellCancelled(), this);
}

Steps LobbyCountDown::TellCancelled() {
    co_yield Tell(GenericMessageConfig::MpCancelCountdown());
    if (countDownContext) countDownContext->SetUserInteractionEnabled(true);
}

}
