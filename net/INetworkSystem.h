#pragma once

#include "engine/core/tasks/Task.h"
#include "net/ILobby.h"

namespace Corvane::Project {

class Region;

/// Why the connection ended, when this player asked for that.
struct UserInitiatedDisconnectReason : ResultError {
    UserInitiatedDisconnectReason() : ResultError("User Initiated") {}
};

/// Why the connection ended: a member of the room told this player to leave.
struct KickedReason : ResultError {
    KickedReason() : ResultError("Player kicked") {}
};

/// A multiplayer state was entered with no connection or no room.
struct AlreadyDisconnectedError : ResultError {
    AlreadyDisconnectedError() : ResultError("Already disconnected from room/network when entering state") {}
};

/// A connect, or the host's admission of a joining player, took longer than its limit: the message says which wait.
struct TimeoutError : ResultError {
    explicit TimeoutError(std::string what) : ResultError(std::move(what)) {}
};

/// Who sent the message being handled, as the room service vouches for it.
struct EventSender {
    std::string guid;
    bool wasHost = false;
};

/// The game's only door to multiplayer: `Svc::NetworkSystem()`. Connect first, then create or join a room.
/// Subscriptions outlive rooms and connections.
class INetworkSystem : public IEventChannel {
public:
    using LobbyResult = Result<std::shared_ptr<ILobby>>;

    /// Null outside a room.
    virtual std::shared_ptr<ILobby> CurrentLobby() const = 0;
    virtual std::shared_ptr<IPlayer> LocalPlayer() const = 0;
    /// It only simulates other players.
    virtual bool IsLocal() const = 0;
    virtual bool IsConnected() const = 0;

    virtual Task<Result<>> ConnectAsync() = 0;
    virtual Task<Result<>> DisconnectAsync() = 0;
    virtual Task<LobbyResult> CreateLobbyAsync(std::string code) = 0;
    virtual Task<LobbyResult> JoinLobbyAsync(std::string code) = 0;
    virtual Task<LobbyResult> RejoinLobbyAsync(std::string originalCode) = 0;
    virtual Task<Result<>> LeaveLobbyAsync() = 0;
    /// Forgets the room's cached events.
    virtual void ClearCache() = 0;
    /// Forgets every player's values that this device holds, its own too; for after a room is left for good.
    virtual void ClearPlayerProperties() {}
    virtual void KickPlayer(const std::shared_ptr<IPlayer>& player) = 0;
    /// Only while a received message is handled, which the table of game messages has admitted from this sender.
    /// Believe this, never a player named inside the message.
    virtual std::optional<EventSender> CurrentEventSender() const { return std::nullopt; }

    /// May be empty. A change takes effect at the next connect.
    virtual Ref<Region> GetRegion() const = 0;
    virtual void SetRegion(Ref<Region> region) = 0;
    virtual void ResetRegion() = 0;

    SafeEvent<std::shared_ptr<IPlayer>> LocalPlayerUpdated;
    /// Also with null, after a leave.
    SafeEvent<std::shared_ptr<ILobby>> CurrentLobbyChanged;
    /// Not for a room that this player created.
    SafeEvent<std::shared_ptr<ILobby>> LobbyJoined;
    /// With the first error's message.
    SafeEvent<const std::string&> CreateLobbyFailed, JoinLobbyFailed;
    /// The room was lost other than by a clean leave.
    SafeEvent<> LeftLobby;
    /// The room service says this player has left its room; the lobby is still current.
    SafeEvent<> RoomLeft;
    SafeEvent<> Connected;
    SafeEvent<const ResultError&> Disconnected;
};

/// False, too, before there is a network system.
bool IsNetworkConnected();

}
