#include "game/multiplayer/session/GameDataSyncer.h"

#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/core/storage/MiniGameStorage.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

GameDataSyncer::GameDataSyncer(Ref<INetworkSystem> networkSystem) : networkSystem(std::move(networkSystem)) {
    if (!this->networkSystem) return;
    const std::shared_ptr<ILobby> room = this->networkSystem->CurrentLobby();
    lobby = room;
    if (room) {
        // Every device starts from the same room, so every device holds the same list in the same order.
        for (const std::shared_ptr<IPlayer>& player : room->KnownPlayers()) {
            if (!player->IsConnected() || player->IsReconnecting()) continue;
            playersToSync.push_back(player->GetGuid());
            playersSynced[player->GetGuid()];
        }
        playerLeft = room->PlayerLeft += {this, &GameDataSyncer::OnPlayerLeft};
        hostSwitched = room->HostSwitched += {this, &GameDataSyncer::OnHostSwitched};
    }
    startSubscription = this->networkSystem->Subscribe<StartSyncEvent>({this, &GameDataSyncer::OnStartSync});
    receivedSubscription = this->networkSystem->Subscribe<SyncReceivedEvent>({this, &GameDataSyncer::OnSyncReceived});
    finishedSubscription = this->networkSystem->Subscribe<SyncFinishedEvent>({this, &GameDataSyncer::OnSyncFinished});
}

GameDataSyncer::~GameDataSyncer() {
    CleanUp();
}

void GameDataSyncer::Start() {
    if (std::exchange(started, true) || finished) return;
    if (IsLocalHost()) NameNext();
}

void GameDataSyncer::CleanUp() {
    for (auto* subscription : {&startSubscription, &receivedSubscription, &finishedSubscription}) subscription->Reset();
    playerLeft.Reset();
    hostSwitched.Reset();
    lobby.reset();
    Routine::StopAndClear(waitRoutine);
}

bool GameDataSyncer::IsLocalHost() const {
    const std::shared_ptr<IPlayer> me = networkSystem ? networkSystem->LocalPlayer() : nullptr;
    return me && me->IsHost();
}

std::shared_ptr<IPlayer> GameDataSyncer::KnownSender() const {
    const std::optional<EventSender> sender = networkSystem->CurrentEventSender();
    const std::shared_ptr<ILobby> room = lobby.lock();
    return sender && room ? room->GetPlayer(sender->guid) : nullptr;
}

bool GameDataSyncer::IsToSync(const std::string& guid) const {
    return std::ranges::find(playersToSync, guid) != playersToSync.end();
}

bool GameDataSyncer::IsConfirmedByAll(const std::string& guid) const {
    const std::shared_ptr<ILobby> room = lobby.lock();
    const auto confirmed = playersSynced.find(guid);
    if (!room || confirmed == playersSynced.end()) return false;
    // Those who are gone or rejoining are not waited for; a confirmation from somebody who left does not count.
    return std::ranges::all_of(room->KnownPlayers(), [&](const std::shared_ptr<IPlayer>& player) {
        return !player->IsConnected() || player->IsReconnecting() || confirmed->second.contains(player->GetGuid());
    });
}

void GameDataSyncer::OnStartSync(const StartSyncEvent& message) {
    if (!IsToSync(message.playerToSync)) return;
    current = message.playerToSync;
    const std::shared_ptr<IPlayer> me = networkSystem->LocalPlayer();
    if (me && me->GetGuid() == current) me->SendCurrentStepData();
    Routine::StopAndStart(waitRoutine, WaitForResult(current), this);
}

Steps GameDataSyncer::WaitForResult(std::string guid) {
    bool confirmed = false;
    while (true) {
        const std::shared_ptr<ILobby> room = lobby.lock();
        const std::shared_ptr<IPlayer> me = networkSystem ? networkSystem->LocalPlayer() : nullptr;
        const std::shared_ptr<IPlayer> player = room ? room->GetPlayer(guid) : nullptr;
        if (!me || !player) co_return;
        // One who dropped out and is on his way back publishes nothing until he is in again, and his way back waits
        // for this exchange to end: he is passed over like one who left, and rebuilds the step himself.
        if (!player->IsMine() && player->IsReconnecting()) {
            PassOver(guid);
            co_return;
        }
        // The step that this device has just played, in the other player's copy of his challenge.
        const Ref<MiniGameSequence> mine = me->Sequence();
        const Ref<MiniGameSequence> theirs = player->IsMine() ? mine : player->Sequence();
        // A copy of another challenge is left from an earlier game, whatever it holds.
        const bool sameChallenge = mine && theirs && theirs->Config() == mine->Config();
        const Ref<MiniGameSequenceStep> step = sameChallenge ? theirs->GetStep(mine->CurrentStepIndex()) : nullptr;
        if (!confirmed && step && step->DataStorage() && step->DataStorage()->HasParsedSerializableData()) {
            networkSystem->SendEvent(SyncReceivedEvent{guid, me->GetGuid()}, false, {})
                .WarnIfFailed("Acknowledging a player's data");
            confirmed = true;
        }
        if (confirmed) {
            if (!IsToSync(guid)) co_return;
            // The confirmations still missing may be of players who have dropped out or are rejoining since: they are
            // waited for no longer, without a further confirmation to look again.
            Evaluate();
        }
        co_yield NextFrame;
    }
}

void GameDataSyncer::OnSyncReceived(const SyncReceivedEvent& message) {
    const std::shared_ptr<IPlayer> sender = KnownSender();
    if (!sender || !IsToSync(message.syncingPlayer)) return;
    playersSynced[message.syncingPlayer].insert(sender->GetGuid());
    if (message.syncingPlayer == current) Evaluate();
}

void GameDataSyncer::OnSyncFinished(const SyncFinishedEvent&) {
    if (std::exchange(finished, true)) return;
    CleanUp();
    SyncFinished.Dispatch();
}

void GameDataSyncer::OnPlayerLeft(std::shared_ptr<IPlayer> player) {
    if (!player) return;
    std::erase(playersToSync, player->GetGuid());
    if (player->GetGuid() == current) {
        // His result will not come; nobody waits for it.
        Routine::StopAndClear(waitRoutine);
        if (IsLocalHost() && started) NameNext();
    } else {
        // One fewer to hear from.
        Evaluate();
    }
}

void GameDataSyncer::PassOver(const std::string& guid) {
    if (std::erase(playersToSync, guid) == 0) return;
    if (IsLocalHost() && started && !finished) NameNext();
}

void GameDataSyncer::OnHostSwitched(std::shared_ptr<IPlayer>) {
    if (!started || finished || !IsLocalHost()) return;
    // The old host may have gone before naming anybody, or in the middle of a player's turn.
    if (current.empty() || !IsToSync(current))
        NameNext();
    else if (IsConfirmedByAll(current))
        Evaluate();
    else
        networkSystem->SendEvent(StartSyncEvent{current}, false, {}).WarnIfFailed("Starting a player's sync");
}

void GameDataSyncer::Evaluate() {
    if (current.empty() || !IsToSync(current) || !IsConfirmedByAll(current)) return;
    std::erase(playersToSync, current);
    if (IsLocalHost()) NameNext();
}

void GameDataSyncer::NameNext() {
    if (playersToSync.empty())
        networkSystem->SendEvent(SyncFinishedEvent{}, false, {}).WarnIfFailed("Ending the sync");
    else
        networkSystem->SendEvent(StartSyncEvent{playersToSync.front()}, false, {})
            .WarnIfFailed("Starting a player's sync");
}

}
