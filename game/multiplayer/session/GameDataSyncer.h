#pragma once

#include "engine/core/Reflection.h"
#include "framework/core/events/SafeEvent.h"
#include "framework/core/routines/Routine.h"
#include "net/ILobby.h"

#include <set>

namespace Corvane::Project {

class INetworkSystem;

/// Makes sure that every device holds every player's result of the step just played before the game goes on. The host
/// names one player after the other; the named player publishes his result, and each device confirms once it has
/// read it. When everybody still in the room has confirmed every player, the host announces the end and each device
/// raises `SyncFinished`. Single use: made on entering the state that waits for it, `Start`ed once everybody is
/// there, and cleaned up on leaving.
class GameDataSyncer final : public Object {
public:
    /// Players are named by their GUIDs.
    struct StartSyncEvent {
        std::string playerToSync;
        static void Reflect(TypeBuilder<StartSyncEvent>& type) {
            type.Field("playerToSync", &StartSyncEvent::playerToSync);
        }
    };
    /// `receivingPlayer` is kept for the peers that write it; the room's stamp says who confirms.
    struct SyncReceivedEvent {
        std::string syncingPlayer;
        std::string receivingPlayer;
        static void Reflect(TypeBuilder<SyncReceivedEvent>& type) {
            type.Field("syncingPlayer", &SyncReceivedEvent::syncingPlayer)
                .Field("receivingPlayer", &SyncReceivedEvent::receivingPlayer);
        }
    };
    struct SyncFinishedEvent {
        static void Reflect(TypeBuilder<SyncFinishedEvent>&) {}
    };

    /// Takes the room's players as they are now: those connected and not rejoining, in the room's order.
    explicit GameDataSyncer(Ref<INetworkSystem> networkSystem);
    ~GameDataSyncer() override;

    /// Names the first player, on the host; elsewhere it only notes that the exchange has begun.
    void Start();
    /// May be called again.
    void CleanUp();

    /// By GUID, in the room's order: those whose result has not yet reached everybody.
    const std::vector<std::string>& PlayersToSync() const { return playersToSync; }

    SafeEvent<> SyncFinished;

private:
    bool IsLocalHost() const;
    /// The room's member who sent the message being handled, if he is one of the known players.
    std::shared_ptr<IPlayer> KnownSender() const;
    bool IsToSync(const std::string& guid) const;
    /// Everybody still there has confirmed it.
    bool IsConfirmedByAll(const std::string& guid) const;

    void OnStartSync(const StartSyncEvent& message);
    void OnSyncReceived(const SyncReceivedEvent& message);
    void OnSyncFinished(const SyncFinishedEvent& message);
    void OnPlayerLeft(std::shared_ptr<IPlayer> player);
    /// Takes a player off the list, and names the next on the host.
    void PassOver(const std::string& guid);
    void OnHostSwitched(std::shared_ptr<IPlayer> host);
    /// Drops the named player once everybody has his result, and then, on the host, names the next one.
    void Evaluate();
    /// On the host: the first player still to sync, or the end.
    void NameNext();
    Steps WaitForResult(std::string guid);

    Ref<INetworkSystem> networkSystem;
    std::weak_ptr<ILobby> lobby;
    std::vector<std::string> playersToSync;
    /// For each player to sync, the GUIDs of those who hold his result.
    std::map<std::string, std::set<std::string>> playersSynced;
    /// The player named last, while his result is being confirmed.
    std::string current;
    bool started = false;
    bool finished = false;
    Routine waitRoutine;
    Subscription startSubscription, receivedSubscription, finishedSubscription;
    Subscription playerLeft;
    Subscription hostSwitched;
};

}
