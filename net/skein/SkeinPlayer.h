#pragma once

#include "engine/core/Subscription.h"
#include "engine/net/RoomClient.h"
#include "net/ILobby.h"
#include "net/IPlayerSequences.h"
#include "net/NetworkEvents.h"

#include <map>
#include <set>
#include <variant>

namespace Corvane::Project {

class SkeinNetworkSystem;

/// One replicated value of a player. Bytes travel as base64.
struct PlayerPropertyValue {
    std::string key;
    /// "bool", "int", "text" or "bytes".
    std::string kind;
    std::string value;

    static void Reflect(TypeBuilder<PlayerPropertyValue>& type) {
        type.Field("key", &PlayerPropertyValue::key)
            .Field("kind", &PlayerPropertyValue::kind)
            .Field("value", &PlayerPropertyValue::value);
    }
};

/// The player events of the replicated properties. Each is believed only from whom it may come: a value from the
/// player it belongs to, a request from the one who asks, an answer from the owner or, about this device's own
/// values, from the host.
struct PropertyUpdatedEvent : PlayerPropertyValue {
    static void Reflect(TypeBuilder<PropertyUpdatedEvent>& type) { type.Base<PlayerPropertyValue>(); }
};
struct DeletePropertyEvent {
    std::string key;
    static void Reflect(TypeBuilder<DeletePropertyEvent>& type) { type.Field("key", &DeletePropertyEvent::key); }
};
struct RequestUpdateEvent {
    std::string requester;
    static void Reflect(TypeBuilder<RequestUpdateEvent>& type) {
        type.Field("requester", &RequestUpdateEvent::requester);
    }
};
struct RequestUpdateResponseEvent {
    std::vector<PlayerPropertyValue> data;
    static void Reflect(TypeBuilder<RequestUpdateResponseEvent>& type) {
        type.Field("data", &RequestUpdateResponseEvent::data);
    }
};

/// A player's values on this device. It outlives the player's objects, so a player who comes back keeps them.
struct PlayerPropertyStore {
    using Value = std::variant<bool, int, std::string, std::vector<std::uint8_t>>;
    std::map<std::string, Value> values;
};

/// A participant of a room of the room service, one object per user on a device.
class SkeinPlayer final : public IPlayer, public std::enable_shared_from_this<SkeinPlayer> {
public:
    SkeinPlayer(SkeinNetworkSystem& network, std::string guid);
    ~SkeinPlayer() override;

    const std::string& GetGuid() const override { return guid; }
    bool IsMine() const override;
    bool IsHost() const override;
    bool IsConnected() const override;
    bool HasFullyJoined() const override { return Get("HasFullyJoined", false); }
    bool IsReconnecting() const override { return Get("IsReconnecting", false); }
    void MarkReconnectingFinished() override { Set("IsReconnecting", false); }
    bool AppInForeground() const override { return Get("AppInForeground", true); }
    void MarkFullyJoined() { Set("HasFullyJoined", true); }
    void MarkReconnecting() { Set("IsReconnecting", true); }
    void SetAppInForeground(bool value) { Set("AppInForeground", value); }
    /// The local player's: while the app is away the player shows as neither in the foreground nor ready, and on
    /// its return the readiness it had is restored.
    void OnApplicationPause(bool paused);

    std::string DisplayName() const override { return Get("DisplayName", std::string()); }
    void SetDisplayName(std::string value) override { Set("DisplayName", std::move(value)); }
    /// "#guid - name".
    std::string Describe() const override;
    /// A new texture at each read, from a JPEG or a PNG of at most 1024 pixels a side; written as a JPEG.
    Ref<Texture> Avatar() const override;
    void SetAvatar(Ref<Texture> value) override;

    bool IsReady() const override { return Get("IsReady", false); }
    void MarkReady() override { Set("IsReady", true); }
    void MarkNotReady() override { Set("IsReady", false); }

    /// The local player's is the running session's.
    Ref<MiniGameSequence> Sequence() const override;
    void AssignSequence(Ref<MiniGameSequenceConfig> config) override;
    void ClearSequence() override;
    void SendCurrentStepData() override;
    void RequestPropertiesUpdate() override;

    void Dispose() override;
    /// The room's number for this player, or 0 when the player is not in the current room.
    std::int32_t Actor() const;

    /// A player event addressed to this player, once the table of game messages has admitted it from its sender.
    void Receive(const NetworkMessage& message);
    void Set(const std::string& key, PlayerPropertyStore::Value value);
    /// Removes the key here and tells the others; false when it was not there or the others could not be told.
    bool DeleteKey(const std::string& key);

protected:
    std::any GetCustomProperty(const std::string& key) const override;
    Result<> SendMessage(NetworkMessage message, bool cached, const Targets& targets) override;
    SubscriptionActionWrapperStorage& Subscriptions() override { return subscriptions; }

private:
    template <class T> T Get(const std::string& key, T fallback) const;
    PlayerPropertyStore& Store() const;
    void Apply(const PlayerPropertyValue& value);
    void OnPropertyUpdated(const PropertyUpdatedEvent& event);
    void OnDeleteProperty(const DeletePropertyEvent& event);
    void OnRequestUpdate(const RequestUpdateEvent& event);
    void OnRequestUpdateResponse(const RequestUpdateResponseEvent& event);
    void OnAssignSequence(const AssignSequenceEvent& event);
    /// After a value of a remote player has changed.
    void OnValueChanged(const std::string& key);
    void DropSequence();

    SkeinNetworkSystem& network;
    std::string guid;
    SubscriptionActionWrapperStorage subscriptions;
    /// The player's own handlers of what is sent to it.
    std::vector<Subscription> ownHandlers;
    bool disposed = false;
    /// Whether the local player was ready when the app last went away or came back.
    bool wasReady = false;
    /// A remote player's challenge, which the game rebuilds from their records; empty without the game.
    std::unique_ptr<IRemoteSequence> remote;
};

/// A joined room of the room service.
class SkeinLobby final : public ILobby, public Engine::RoomClient::Listener {
public:
    explicit SkeinLobby(SkeinNetworkSystem& network);
    ~SkeinLobby() override;

    const std::string& Code() const override { return code; }
    Players KnownPlayers() const override;
    Players ConnectedPlayers() const override;
    std::shared_ptr<IPlayer> Host() const override;
    std::shared_ptr<IPlayer> GetPlayer(const std::string& guid) const override;
    std::shared_ptr<IPlayer> FindMember(const std::string& guid) const override;
    std::any TryGetProperty(const std::string& key) const override;
    void SetProperty(const std::string& key, std::any value) override;
    void Dispose() override;

    /// Hands the host role to the first other player who is admitted, connected, not reconnecting and in the
    /// foreground. False when there is none.
    bool AssignNewMasterClient();
    /// Those in the room, admitted or not.
    const std::vector<std::shared_ptr<SkeinPlayer>>& AllPlayers() const { return players; }
    /// Whether the player has left since he was last let in: back in the room, he is still away to the game until the
    /// host has let him in again, whatever is remembered of his last admission.
    bool IsAtTheDoor(const std::string& guid) const { return gone.contains(guid); }

private:
    void OnPlayerEntered(const Engine::RoomClient::Player& player) override;
    void OnPlayerLeft(const Engine::RoomClient::Player& player) override;
    void OnRoomPropertiesChanged(const Engine::Rooms::Properties& changed) override;
    void OnMasterSwitched(const Engine::RoomClient::Player& master) override;
    /// Announces a player once admitted.
    void Watch(const std::shared_ptr<SkeinPlayer>& player);
    void OnWatchedPropertyUpdated(std::shared_ptr<IPlayer> player, const std::string& key);
    void Add(const std::string& userId);

    SkeinNetworkSystem& network;
    std::string code;
    std::vector<std::shared_ptr<SkeinPlayer>> players;
    /// The actors who have left since they last entered. The service tells of a leave twice, once as the seat is kept
    /// for a return and again as it lapses, and a leaver leaves the lobby once.
    std::set<std::int32_t> leftActors;
    /// Those whose leave was told and who have not been let in again since, by user id.
    std::set<std::string> gone;
    /// The players watched until they are admitted.
    std::map<const IPlayer*, Subscription> admissions;
    bool disposed = false;
};

}
