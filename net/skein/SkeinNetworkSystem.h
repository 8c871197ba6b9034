#pragma once

#include "net/AnswerAllowance.h"
#include "net/BaseNetworkSystem.h"
#include "net/skein/SkeinEventSystem.h"
#include "net/skein/SkeinPlayer.h"

namespace Corvane::Project {

/// The failures of the room service, told apart by their class.
struct NotInLobbyError : ResultError {
    NotInLobbyError() : ResultError("Not connected to a lobby") {}
};
struct DisconnectedError : ResultError {
    explicit DisconnectedError(Engine::Rooms::CloseCause cause)
        : ResultError("Disconnected from Ferrylink because '" + std::string(NameOf(cause)) + "'"), cause(cause) {}
    Engine::Rooms::CloseCause cause;
};
struct UnableToStartProcessError : ResultError {
    UnableToStartProcessError() : ResultError("Unable to start specific Ferrylink process") {}
};
struct CreateRoomFailedError : ResultError {
    using ResultError::ResultError;
};
struct JoinRoomFailedError : ResultError {
    JoinRoomFailedError(Engine::Rooms::RoomError error, std::string message)
        : ResultError(std::move(message)), error(error) {}
    Engine::Rooms::RoomError error;
};
struct NetworkVersionMismatchError : ResultError {
    NetworkVersionMismatchError(int roomVersion, int localVersion)
        : ResultError(fmt::format("The room is of network version {}, this game of {}", roomVersion, localVersion)),
          RoomVersion(roomVersion), LocalVersion(localVersion) {}
    int RoomVersion, LocalVersion;
};
struct UnknownNetworkVersionError : ResultError {
    UnknownNetworkVersionError() : ResultError("The room has no network version") {}
};
struct RegionUnavailableError : ResultError {
    RegionUnavailableError(Ref<Region> current, Ref<Region> desired);
    Ref<Region> CurrentRegion, DesiredRegion;
};
/// Why the connection ended, when the service or the network ended it.
struct SkeinDisconnectReason : ResultError {
    explicit SkeinDisconnectReason(Engine::Rooms::CloseCause cause)
        : ResultError(std::string(NameOf(cause))), cause(cause) {}
    Engine::Rooms::CloseCause cause;
};

/// The network system of the room service `cremio-rooms`: the cloud vouches for the player with a ticket, rooms are
/// found by code, and game messages travel on its chunked channel.
class SkeinNetworkSystem final : public BaseNetworkSystem, public Engine::RoomClient::Listener, public IMessageRoom {
public:
    /// Earlier connects settle, the room shows its version, and the host admits, each within these seconds.
    static constexpr float ConnectTimeout = 10;
    static constexpr float NetworkVersionTimeout = 30;
    static constexpr float AnswerTimeout = 10;
    /// A kicked player still in the room this much later, in real time, is put out by the service, if the master or
    /// most of the room ask for it.
    std::chrono::milliseconds kickGrace{10'000};

    SkeinNetworkSystem();
    ~SkeinNetworkSystem() override;

    std::shared_ptr<IPlayer> LocalPlayer() const override;
    bool IsLocal() const override { return false; }
    bool IsConnected() const override { return client.IsConnectedAndReady(); }

    Task<Result<>> ConnectAsync() override;
    Task<Result<>> DisconnectAsync() override;
    Task<LobbyResult> CreateLobbyAsync(std::string code) override;
    Task<LobbyResult> JoinLobbyAsync(std::string code) override;
    Task<LobbyResult> RejoinLobbyAsync(std::string originalCode) override;
    Task<Result<>> LeaveLobbyAsync() override;
    void ClearCache() override;
    void ClearPlayerProperties() override { stores.clear(); }
    void KickPlayer(const std::shared_ptr<IPlayer>& player) override;
    std::optional<EventSender> CurrentEventSender() const override;
    bool IsAdmitted(const std::string& userId) const override;
    std::string LocalUserId() const override;
    std::string HostUserId() const override;

    Ref<Region> GetRegion() const override;
    void SetRegion(Ref<Region> region) override;
    void ResetRegion() override;

    Engine::RoomClient& Client() { return client; }
    const Engine::RoomClient& Client() const { return client; }
    SkeinEventSystem& Channel() { return *channel; }
    /// How often each player's asks for values are answered here.
    AnswerAllowance& ValueAnswers() { return valueAnswers; }
    /// The one object of that user on this device, made when missing. Null for an empty id.
    std::shared_ptr<SkeinPlayer> GetPlayer(const std::string& userId);
    std::shared_ptr<SkeinPlayer> FindPlayer(const std::string& userId) const;
    void DiscardPlayer(const SkeinPlayer& player);
    PlayerPropertyStore& StoreOf(const std::string& userId) { return stores[userId]; }
    bool HasStore(const std::string& userId) const { return stores.contains(userId); }
    std::shared_ptr<SkeinLobby> Lobby() const { return std::static_pointer_cast<SkeinLobby>(CurrentLobby()); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    Result<> SendMessage(NetworkMessage message, bool cached, const Targets& targets) override;
    SubscriptionActionWrapperStorage& Subscriptions() override { return channel->Subscriptions(); }

private:
    void OnDisconnected(Engine::Rooms::CloseCause cause, const std::string& text) override;
    void OnLeftRoom() override { RoomLeft.Dispatch(); }
    void OnPlayerLeft(const Engine::RoomClient::Player& left) override;
    void OnPlayerEventData(const PlayerEventData& envelope);
    /// A host who goes away hands the role on, and the change leaves before the app may be suspended.
    void OnApplicationPause(bool paused);
    Task<Result<>> Connect();
    /// The region's token for the cloud: the one asked for, else the one connected to.
    std::string RegionToken() const;
    /// The room service's process for the room of `code`, with the region's letter, or for any room when empty: as the
    /// cloud names it, else as the settings do.
    Task<std::string> RoomServerOf(std::string code);
    /// Connects to the process of the room of `code` when another is connected. A room lives wholly in one process,
    /// and a region may run several.
    Task<Result<>> ReachRoomServerOf(std::string code);
    Task<LobbyResult> Join(std::string code, bool rejoin);
    std::shared_ptr<SkeinPlayer> RenewLocalPlayer();
    void DisposeLobby();
    void EvictOverdue();
    /// Leaves a room that was joined but may not be stayed in.
    Task<> LeaveQuietly();

    Engine::RoomClient client;
    std::unique_ptr<SkeinEventSystem> channel;
    Subscription playerEvents, pauses;
    AnswerAllowance valueAnswers;
    std::map<std::string, std::weak_ptr<SkeinPlayer>> playersById;
    std::shared_ptr<SkeinPlayer> localPlayer;
    std::map<std::string, PlayerPropertyStore> stores;
    std::string fixedRegion;
    /// Where the client is connected, or was last.
    std::string connectedAddress;
    /// Where the next connect goes rather than to any process of the region.
    std::string nextAddress;
    /// The cloud named a process of the region when it was last asked for any.
    bool cloudNamesProcesses = false;
    bool reportDisconnects = true;
    /// The players kicked from here, by user id, with when they are to be put out if still there.
    std::map<std::string, std::chrono::steady_clock::time_point> evictions;
};

}
