#pragma once

#include "engine/core/Random.h"
#include "framework/core/routines/Routine.h"
#include "game/flow/GameStates.h"
#include "net/BaseNetworkSystem.h"

#include <deque>

namespace Corvane::Project {

class DistractionConfig;
class FakePlayer;
class IMultiplayerStateTracker;
class LocalLobby;
class LocalNetworkSystem;
class LocalPlayer;
class Region;
struct PlayerEventData;

/// Delivers every event back to this device, after a random delay of one to four frames, to each of its handlers in a
/// random order, one a frame. Events arrive in the order they were sent.
class LocalNetworkEventSystem final : public Object {
public:
    struct EventDataWrapper {
        NetworkMessage data;
        /// The player in whose name it was sent.
        std::string sender;
    };

    explicit LocalNetworkEventSystem(std::uint64_t seed = 1) : random(seed) {}

    void Enqueue(EventDataWrapper event) { queue.push_back(std::move(event)); }
    std::size_t Pending() const { return queue.size(); }
    SubscriptionActionWrapperStorage& Registry() { return registry; }
    /// The sender of the event being handled; empty outside a delivery.
    const std::string& CurrentSender() const { return currentSender; }

    void StartProcessing();
    void StopProcessing();

private:
    Steps Process();

    std::deque<EventDataWrapper> queue;
    SubscriptionActionWrapperStorage registry;
    Routine routine;
    Random random;
    std::string currentSender;
};

/// A room held in memory: everybody in it is fully joined and connected, and the first is the host.
class LocalLobby final : public ILobby {
public:
    explicit LocalLobby(std::string code) : code(std::move(code)) {}

    const std::string& Code() const override { return code; }
    Players KnownPlayers() const override { return players; }
    Players ConnectedPlayers() const override { return players; }
    /// Null in an empty room.
    std::shared_ptr<IPlayer> Host() const override { return players.empty() ? nullptr : players.front(); }
    std::shared_ptr<IPlayer> GetPlayer(const std::string& guid) const override;

    void AddPlayer(std::shared_ptr<IPlayer> player);
    void RemovePlayer(const std::shared_ptr<IPlayer>& player);
    void DispatchPlayerJoined(std::shared_ptr<IPlayer> player) { PlayerJoined.Dispatch(std::move(player)); }
    void DispatchPlayerLeft(std::shared_ptr<IPlayer> player) { PlayerLeft.Dispatch(std::move(player)); }
    void DispatchHostSwitched(std::shared_ptr<IPlayer> player) { HostSwitched.Dispatch(std::move(player)); }

    /// Unlike a room of the service, a value changes at once.
    std::any TryGetProperty(const std::string& key) const override;
    void SetProperty(const std::string& key, std::any value) override;

    void Dispose() override;

private:
    std::string code;
    Players players;
    std::map<std::string, std::any> properties;
};

/// A player of the simulation. Its values are plain objects on this device, and nothing is sent for them.
class BasePlayer : public IPlayer, public std::enable_shared_from_this<BasePlayer> {
public:
    BasePlayer(LocalNetworkSystem& network, std::weak_ptr<LocalLobby> lobby);
    ~BasePlayer() override;

    const std::string& GetGuid() const final { return guid; }
    bool IsConnected() const final { return true; }
    bool HasFullyJoined() const final { return true; }
    bool IsReconnecting() const final { return false; }
    void MarkReconnectingFinished() final {}
    bool AppInForeground() const final { return true; }

    std::string DisplayName() const final { return Get<std::string>("DisplayName", {}); }
    void SetDisplayName(std::string value) final { SetUserData("DisplayName", std::move(value)); }
    /// The texture itself; grey until one is set.
    Ref<Texture> Avatar() const final;
    void SetAvatar(Ref<Texture> value) final { SetUserData("Avatar", value); }
    bool IsReady() const final { return Get<bool>("IsReady", false); }
    void MarkReady() final { SetUserData("IsReady", true); }
    void MarkNotReady() final { SetUserData("IsReady", false); }

    /// Forgets the results "StepData-0" onwards, up to the first missing one.
    void ClearSequence() final;
    void SendCurrentStepData() final {}
    void RequestPropertiesUpdate() final {}
    void Dispose() override;

    const std::weak_ptr<LocalLobby>& Lobby() const { return lobby; }
    void SetUserData(const std::string& key, std::any value);

protected:
    std::any GetCustomProperty(const std::string& key) const final;
    Result<> SendMessage(NetworkMessage message, bool cached, const Targets& targets) final;
    SubscriptionActionWrapperStorage& Subscriptions() final { return subscriptions; }

    LocalNetworkSystem& network;

private:
    /// The value when it is there and of that type, else the fallback.
    template <class T> T Get(const std::string& key, T fallback) const;
    void OnPlayerEventData(const PlayerEventData& envelope);

    std::string guid;
    std::weak_ptr<LocalLobby> lobby;
    std::map<std::string, std::any> userdata;
    SubscriptionActionWrapperStorage subscriptions;
    Subscription playerEventSubscription;
};

/// This device's player in the simulation: always the host, playing the session's challenge.
class LocalPlayer final : public BasePlayer {
public:
    using BasePlayer::BasePlayer;

    bool IsMine() const override { return true; }
    bool IsHost() const override { return true; }
    Ref<MiniGameSequence> Sequence() const override;
    void AssignSequence(Ref<MiniGameSequenceConfig>) override {}
};

/// One way in which a simulated player takes part; each area of the game has its own kind.
class IFakeBehaviour {
public:
    virtual ~IFakeBehaviour() = default;
    virtual std::string DisplayName() const = 0;
    virtual bool HasGui() const = 0;
    virtual void Initialize(FakePlayer& player) = 0;
    virtual void Dispose() = 0;
    virtual void Update() = 0;
    virtual void OnGUI() = 0;
};
class ILobbyBehaviour : public IFakeBehaviour {};
class IInGameBehaviour : public IFakeBehaviour {};
class ISyncBehaviour : public IFakeBehaviour {};
class ITransitionBehaviour : public IFakeBehaviour {};
class IVotingBehaviour : public IFakeBehaviour {};
class IReactionBehaviour : public IFakeBehaviour {};
class IDistractionAcceptanceBehaviour : public IFakeBehaviour {};
class IDistractionTargetingBehaviour : public IFakeBehaviour {
public:
    virtual std::vector<std::shared_ptr<IPlayer>> PickTargets(Ref<DistractionConfig> config) = 0;
};

/// A simulated other player, driven by its behaviours, which run every frame in order.
class FakePlayer final : public BasePlayer {
public:
    FakePlayer(LocalNetworkSystem& network, std::weak_ptr<LocalLobby> lobby,
               std::vector<std::shared_ptr<IFakeBehaviour>> behaviours);

    bool IsMine() const override { return false; }
    bool IsHost() const override { return false; }
    Ref<MiniGameSequence> Sequence() const override;
    void SetSequence(std::shared_ptr<MiniGameSequence> value);
    /// Without baking goals.
    void AssignSequence(Ref<MiniGameSequenceConfig> config) override;

    void LeaveLobby();
    /// Reports the state to the room in this player's name.
    void TransitionToState(GameStates state);
    void Dispose() override;

    GameStates CurrentState = GameStates::Initial;
    const std::vector<std::shared_ptr<IFakeBehaviour>> Behaviours;

private:
    void Update();

    std::shared_ptr<MiniGameSequence> sequence;
    Subscription updating;
};

/// The network system of the simulation, for developers: connected at once, rooms held in memory, this device always
/// the host, and every event delivered back to this device alone. Nothing can be joined, cached or targeted.
class LocalNetworkSystem final : public BaseNetworkSystem {
public:
    std::shared_ptr<IPlayer> LocalPlayer() const override;
    bool IsLocal() const override { return true; }
    bool IsConnected() const override { return isConnected; }

    Task<Result<>> ConnectAsync() override;
    Task<Result<>> DisconnectAsync() override;
    /// A developer's action: the connection is lost as if by accident.
    void DisconnectFakeError();
    Task<LobbyResult> CreateLobbyAsync(std::string code) override;
    Task<LobbyResult> JoinLobbyAsync(std::string code) override;
    Task<LobbyResult> RejoinLobbyAsync(std::string originalCode) override;
    Task<Result<>> LeaveLobbyAsync() override;
    void ClearCache() override {}
    void KickPlayer(const std::shared_ptr<IPlayer>& player) override;
    std::optional<EventSender> CurrentEventSender() const override;

    Ref<Region> GetRegion() const override;
    void SetRegion(Ref<Region> value) override { region = value; }
    void ResetRegion() override;

    /// In a simulated player's name, who then reads as its sender.
    Result<> SendAs(const std::string& sender, NetworkMessage message);
    std::size_t PendingEvents() const { return eventSystem->Pending(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    SubscriptionActionWrapperStorage& Subscriptions() override { return eventSystem->Registry(); }

private:
    Result<> SendMessage(NetworkMessage message, bool cached, const Targets& targets) override;
    std::shared_ptr<LocalLobby> Lobby() const;
    void OnPlayerLeft(std::shared_ptr<IPlayer> player);
    void RegisterWithPanel();

    bool isConnected = false;
    std::shared_ptr<Project::LocalPlayer> localPlayer;
    Subscription hostLeft;
    Ref<Region> region;
    std::shared_ptr<LocalNetworkEventSystem> eventSystem = std::make_shared<LocalNetworkEventSystem>();
};

}
