#pragma once

#include "engine/net/RoomProtocol.h"
#include "rooms/LiveCodes.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Corvane::Rooms {

using namespace Engine::Rooms;

/// What one client may ask of the service, so that none can exhaust it. A client that breaks a limit is disconnected
/// with the reason; the others in its room see it leave.
struct RoomLimits {
    /// Of one record. A chunk of a game message is 32,000 bytes and a little more.
    std::size_t maxRecordBytes = MaxRecordBytes;
    /// A client's allowance of records: it fills at this rate up to the burst.
    double recordsPerSecond = 60;
    double recordBurst = 240;
    /// What a room may hold in its event cache.
    std::size_t maxCacheBytes = 2 * 1024 * 1024;
    std::size_t maxCachedEvents = 4096;
    /// Of the room's properties together.
    std::size_t maxPropertyBytes = 16 * 1024;
    /// Bytes waiting to go out to one client: a client that reads too slowly is let go rather than buffered for.
    std::size_t maxPendingBytes = 4 * 1024 * 1024;
    std::size_t maxRooms = 20'000;
    std::size_t maxClients = 40'000;
    /// Connections open at once for one user, and from one address.
    std::size_t maxClientsPerUser = 4;
    std::size_t maxClientsPerAddress = 64;
    /// Rooms that one user, or one address, has made and that still exist.
    std::size_t maxRoomsPerUser = 4;
    std::size_t maxRoomsPerAddress = 32;
    /// Joins that find no room, for a user and for an address: a few at once, then this many a minute. Once they are
    /// spent, every join is refused until the allowance has grown again, so that a refusal tells nothing of a code.
    double failedJoinBurst = 5;
    double failedJoinsPerMinute = 5;
    /// An address may have several players behind it.
    double failedJoinBurstPerAddress = 20;
    double failedJoinsPerMinutePerAddress = 10;
    /// A connection whose joins fail this often is closed.
    int maxFailedJoinsPerConnection = 8;
    /// Everything the process holds for rooms and clients together: caches, room properties, what waits to be sent
    /// and the tickets it remembers.
    std::size_t maxHeldBytes = std::size_t(1) << 30;
    /// A ticket opens one connection: it is remembered this long, longer than it lives.
    std::chrono::milliseconds ticketMemory{10 * 60'000};
    std::uint8_t maxPlayersPerRoom = 16;
    /// Until the first record arrives.
    std::chrono::milliseconds helloTimeout{10'000};
    /// How long a player who dropped keeps the seat, and a room without anyone in it lives.
    std::chrono::milliseconds inactiveTimeout{60'000};
};

/// Where the service's records go: the transport.
class RoomTransport {
public:
    using ClientId = std::uint64_t;
    virtual ~RoomTransport() = default;
    virtual void Send(ClientId client, std::string_view record) = 0;
    /// After the last record that was sent to it.
    virtual void Close(ClientId client) = 0;
    virtual std::size_t PendingBytes(ClientId client) const = 0;
    /// For all clients together.
    virtual std::size_t TotalPendingBytes() const = 0;
};

/// The rooms, with no sockets in sight: it reads records and writes records. Rooms share nothing but the map that
/// finds them. One thread at a time.
class RoomService {
public:
    using ClientId = RoomTransport::ClientId;
    using Clock = std::chrono::steady_clock;
    /// The user of a ticket, or none for a forged or expired one.
    using TicketCheck = std::function<std::optional<std::string>(std::string_view ticket)>;

    RoomService(RoomLimits limits, TicketCheck checkTicket, RoomTransport& transport,
                std::function<Clock::time_point()> clock = Clock::now);
    ~RoomService();

    /// False when the server has all the clients it takes, or all it takes from that address; the transport then
    /// closes it. The address is the peer's, without its port; empty is counted against no address.
    bool Opened(ClientId client, std::string address = {});
    void Received(ClientId client, std::string_view record);
    /// Counts frames that carried no record (control frames, pieces of a record, bytes the transport could not place)
    /// against the client's allowance of records, as `Received` counts a record.
    void Charge(ClientId client, double frames);
    void Closed(ClientId client);
    /// Ends what has timed out. Call it a few times a second.
    void Tick();
    /// Tells a client why before it is closed.
    void Refuse(ClientId client, CloseCause cause, std::string text);

    std::size_t RoomCount() const;
    std::size_t ClientCount() const;
    /// What counts against `RoomLimits::maxHeldBytes`.
    std::size_t HeldBytes() const;
    /// The codes of the rooms that live, for another thread to read.
    LiveCodes& Codes() { return liveCodes; }

private:
    struct Member;
    struct Room;
    struct Client;

    void Handle(Client& client, Hello&& hello);
    void Handle(Client& client, CreateRoom&& request);
    void Handle(Client& client, JoinRoom&& request);
    void Handle(Client& client, LeaveRoom&& request);
    void Handle(Client& client, SetRoomProperties&& request);
    void Handle(Client& client, SetMaster&& request);
    void Handle(Client& client, RaiseEvent&& request);
    void Handle(Client& client, EvictPlayer&& request);
    template <class T> void Handle(Client& client, T&&);

    void Enter(Client& client, Room& room, Member& member, bool created);
    void Leave(Client& client, bool inactive);
    void ChooseMaster(Room& room);
    void Broadcast(const Room& room, const Message& message);
    void SendTo(ClientId client, const Message& message);
    void Deliver(ClientId client, std::string_view record);
    void FinishRefusals();
    void RemoveIfDeserted(const std::string& key);
    void EraseRoom(std::unordered_map<std::string, std::unique_ptr<Room>>::iterator room);
    bool Spend(Client& client, double records);
    /// Spends a failed join of the user's and the address's; false when either has none left.
    bool SpendFailedJoin(const Client& client);
    bool HasFailedJoinLeft(const Client& client);
    void FailedJoin(Client& client, RoomError error);

    struct Allowance {
        double left = 0;
        Clock::time_point at;
    };
    static Allowance& Refill(std::unordered_map<std::string, Allowance>& table, const std::string& key,
                             Clock::time_point now, double burst, double perMinute);

    RoomLimits limits;
    TicketCheck checkTicket;
    RoomTransport& transport;
    std::function<Clock::time_point()> clock;
    std::unordered_map<ClientId, Client> clients;
    /// By region and name.
    std::unordered_map<std::string, std::unique_ptr<Room>> rooms;
    /// Those with too much waiting for them.
    std::vector<ClientId> slowClients;
    /// The relayed event in hand, in storage that lasts.
    std::string relayed;
    /// Counts for the limits per user and per address.
    std::unordered_map<std::string, std::size_t> clientsOfUser, clientsOfAddress, roomsOfUser, roomsOfAddress;
    /// Failed joins that are left, by user and by address.
    std::unordered_map<std::string, Allowance> failedJoinsOfUser, failedJoinsOfAddress;
    /// Tickets that opened a connection, in the order they did.
    std::deque<std::pair<Clock::time_point, std::string>> usedTicketOrder;
    std::unordered_set<std::string> usedTickets;
    std::size_t cacheBytes = 0, propertyBytes = 0;
    LiveCodes liveCodes;
};

}
