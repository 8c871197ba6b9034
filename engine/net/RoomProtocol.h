#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// What the room service and its clients say to each other, little-endian: a record is a tag byte and then its fields
/// in order; texts and byte strings carry a variable-length size first. A client sends one record per WebSocket binary
/// message. The service sends batches: each message holds one or more records, each preceded by its size, so that what
/// a turn of its loop has for one client leaves in one write.
namespace Corvane::Engine::Rooms {

/// The largest record that the service takes by default, a little more than a chunk of a game message.
constexpr std::size_t MaxRecordBytes = 40 * 1024;

/// Values are JSON texts; an empty value removes the key.
using Properties = std::map<std::string, std::string>;

/// Why a create or join was refused.
enum class RoomError : std::int32_t {
    None,
    NameTaken,
    NoSuchRoom,
    Full,
    IdAlreadyPresent,
    TimedOut,
    ServerClosed,
    /// A request that makes no sense now, such as a join while in a room.
    InvalidRequest,
    TooManyRooms,
    /// This player, or its address, has as many rooms as it may have.
    TooManyOwnRooms,
    /// Too many joins that found no room, from this player or its address: wait a little.
    TooManyAttempts,
};

/// Why a connection ended.
enum class CloseCause : std::int32_t {
    None,
    ClientAsked,
    ServerClosed,
    TimedOut,
    /// The address could not be reached or refused the connection.
    ConnectFailed,
    TicketRefused,
    FrameTooLarge,
    TooManyMessages,
    MalformedMessage,
    TooManyPending,
    CacheFull,
    ServerFull,
    /// Plain WebSocket to another machine, or an address that is not one.
    InsecureAddress,
    /// The room's master, or most of the others, put this player out for not keeping up.
    Evicted,
    /// This player, or its address, has as many connections as it may have.
    TooManyConnections,
    /// Too many joins that found no room on this connection.
    TooManyFailedJoins,
};

std::string_view NameOf(RoomError error);
std::string_view NameOf(CloseCause cause);

enum class CacheOption : std::uint8_t { None, Add, Remove };

struct PlayerInfo {
    std::int32_t actor = 0;
    std::string userId;
    /// Left for now, and may come back.
    bool inactive = false;
    auto Fields(auto& io) { return io(actor, userId, inactive); }
};

// From a client.

/// The first record: the ticket names the user.
struct Hello {
    std::string ticket;
    std::string region;
    auto Fields(auto& io) { return io(ticket, region); }
};
struct CreateRoom {
    std::string name;
    std::uint8_t maxPlayers = 0;
    Properties properties;
    auto Fields(auto& io) { return io(name, maxPlayers, properties); }
};
struct JoinRoom {
    std::string name;
    auto Fields(auto& io) { return io(name); }
};
struct LeaveRoom {
    /// Keeps the seat for a rejoin.
    bool inactive = false;
    auto Fields(auto& io) { return io(inactive); }
};
struct SetRoomProperties {
    Properties properties;
    auto Fields(auto& io) { return io(properties); }
};
struct SetMaster {
    std::int32_t actor = 0;
    auto Fields(auto& io) { return io(actor); }
};
/// Asks the service to put a player out of the room who holds the others up: at once when the master asks, else once
/// more than half of the room's other active players have asked. The player keeps his seat for a rejoin.
struct EvictPlayer {
    std::int32_t actor = 0;
    auto Fields(auto& io) { return io(actor); }
};
struct RaiseEvent {
    std::uint8_t code = 0;
    CacheOption cache = CacheOption::None;
    /// Empty for everyone in the room, the sender too.
    std::vector<std::int32_t> targets;
    std::string payload;
    auto Fields(auto& io) { return io(code, cache, targets, payload); }
};

// From the service.

struct Welcome {
    std::string userId;
    /// Where the client's rooms are: the region it asked for or, if none, one the service chose.
    std::string region;
    auto Fields(auto& io) { return io(userId, region); }
};
/// The room as it is when this client enters it: after a create, a join or a rejoin.
struct RoomEntered {
    bool created = false;
    std::string name;
    std::int32_t actor = 0;
    std::int32_t master = 0;
    Properties properties;
    std::vector<PlayerInfo> players;
    auto Fields(auto& io) { return io(created, name, actor, master, properties, players); }
};
struct RoomRefused {
    bool create = false;
    RoomError error = RoomError::None;
    std::string text;
    auto Fields(auto& io) { return io(create, error, text); }
};
struct RoomLeft {
    auto Fields(auto& io) { return io(); }
};
struct PlayerEntered {
    PlayerInfo player;
    auto Fields(auto& io) { return io(player); }
};
struct PlayerLeft {
    std::int32_t actor = 0;
    bool inactive = false;
    auto Fields(auto& io) { return io(actor, inactive); }
};
struct PropertiesChanged {
    Properties properties;
    auto Fields(auto& io) { return io(properties); }
};
struct MasterSwitched {
    std::int32_t actor = 0;
    auto Fields(auto& io) { return io(actor); }
};
/// An event as relayed, stamped by the service with who sent it.
struct EventRelayed {
    std::int32_t sender = 0;
    std::string senderUserId;
    bool senderWasMaster = false;
    std::uint8_t code = 0;
    std::string payload;
    auto Fields(auto& io) { return io(sender, senderUserId, senderWasMaster, code, payload); }
};
/// The service is about to close the connection.
struct Closing {
    CloseCause cause = CloseCause::None;
    std::string text;
    auto Fields(auto& io) { return io(cause, text); }
};

/// The tag of each record is its index here, so records are only ever added at the end.
using Message = std::variant<Hello, CreateRoom, JoinRoom, LeaveRoom, SetRoomProperties, SetMaster, RaiseEvent, Welcome,
                             RoomEntered, RoomRefused, RoomLeft, PlayerEntered, PlayerLeft, PropertiesChanged,
                             MasterSwitched, EventRelayed, Closing, EvictPlayer>;

struct ProtocolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Encode(const Message& message);
/// Throws a `ProtocolError` for anything but one whole record.
Message Decode(std::string_view bytes);

/// Adds one record to a batch.
void AppendToBatch(std::string& batch, std::string_view record);
/// Writes into `out`, in its storage, what `Encode(EventRelayed{...})` would return, without a copy of the payload in
/// between.
void EncodeRelayed(std::string& out, std::int32_t sender, std::string_view senderUserId, bool senderWasMaster,
                   std::uint8_t code, std::string_view payload);
/// The records of a batch, in order; throws a `ProtocolError` unless it is whole.
std::vector<std::string_view> SplitBatch(std::string_view batch);

}
