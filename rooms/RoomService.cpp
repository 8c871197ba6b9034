/*
 * Keeps players' rooms: who sits in them, their properties, their master and the events replayed
 * to newcomers. A connection goes through Opened, then Received for its records, then Closed,
 * which is due after a refusal too, because only it undoes the counts. Received charges and
 * decodes a record and passes it to the Handle overload for its type; answers and broadcasts leave
 * through Deliver. Deliver only notes clients that are too slow, and FinishRefusals drops them
 * later. Timeouts take effect in Tick, so it has to be called regularly. Nothing here takes a
 * lock, so calls must not overlap.
 */
#include "rooms/RoomService.h"

#include <algorithm>

namespace Corvane::Rooms {

namespace {

constexpr std::uint8_t DefaultMaxPlayers = 6;
constexpr std::size_t MaxNameLength = 32;
constexpr std::size_t MaxRegionLength = 16;
/// One service serves every region here, so where nobody asks for one it makes no difference.
constexpr std::string_view DefaultRegion = "europe";

/// Upper case, or empty for a name that is not one.
std::string RoomName(std::string_view text) {
    if (text.empty() || text.size() > MaxNameLength) return {};
    std::string name;
    for (const char c : text) {
        // Leaves printable ASCII without the space. Bytes above 127 fail whether char is signed
        // (negative, so <= ' ') or unsigned (> '~').
        if (c <= ' ' || c > '~') return {};
        // Create and join both pass through here, so "ab-1" and "AB-1" name the same room.
        name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return name;
}

// Counts the bytes of keys and values only, not what the container adds. Limits and running totals
// use this same measure, so they can be compared and subtracted.
std::size_t SizeOf(const Properties& properties) {
    std::size_t size = 0;
    for (const auto& [key, value] : properties) size += key.size() + value.size();
    return size;
}

}

// A seat in a room. It outlives the connection: an inactive member keeps his actor number and
// still fills a place until he returns, or until Tick removes him.
struct RoomService::Member {
    std::int32_t actor = 0;
    // The key by which JoinRoom finds a returning player's seat.
    std::string userId;
    /// 0 while inactive.
    ClientId client = 0;
    // Set by Leave, and meaningful only while client is 0.
    Clock::time_point inactiveSince;
    /// The actors who asked for this player to be put out, while he is active.
    std::vector<std::int32_t> evictVotes;
};

struct RoomService::Room {
    // The key is the region, a slash and the upper-case name, so the same name can exist once in
    // each region.
    std::string key, name;
    /// Whom the room counts against while it exists.
    std::string creatorUser, creatorAddress;
    // Equals SizeOf(properties) and is included in the service's own propertyBytes; the two must
    // change together.
    std::size_t propertyBytes = 0;
    std::uint8_t maxPlayers = DefaultMaxPlayers;
    Properties properties;
    /// In the order of their actor numbers.
    std::vector<Member> members;
    // Only ever counts up, so a number is not given out twice in a room, and appending to members
    // keeps them sorted.
    std::int32_t nextActor = 1;
    // The actor number of an active member, or 0 while nobody is active.
    std::int32_t master = 0;
    // Replayed oldest first to whoever enters. cacheBytes is the sum of its payload sizes and is
    // part of the service's total as well.
    std::deque<EventRelayed> cache;
    std::size_t cacheBytes = 0;

    // The pointer goes into the members vector, so it is good only until a member is added or
    // erased.
    Member* Find(std::int32_t actor) {
        const auto found = std::ranges::find(members, actor, &Member::actor);
        return found == members.end() ? nullptr : &*found;
    }
    bool HasActive() const {
        return std::ranges::any_of(members, [](const Member& m) { return m.client != 0; });
    }
};

struct RoomService::Client {
    ClientId id = 0;
    // Empty until a Hello is accepted; Received tells by this which records are allowed.
    std::string userId;
    std::string address;
    int failedJoins = 0;
    std::string region;
    // Empty while in no room. Otherwise the room must exist, as the handlers look it up with at(),
    // which throws when it does not.
    std::string roomKey;
    std::int32_t actor = 0;
    Clock::time_point openedAt;
    // Records the client may still send at once; Spend refills it by the time passed since
    // refilledAt.
    double allowance = 0;
    Clock::time_point refilledAt;
    // Set once by Refuse. From then on the client's records are ignored and nothing more is
    // delivered to it, but it stays in the table until Closed.
    bool closing = false;
};

RoomService::RoomService(RoomLimits limits, TicketCheck checkTicket, RoomTransport& transport,
                         std::function<Clock::time_point()> clock)
    : limits(limits), checkTicket(std::move(checkTicket)), transport(transport), clock(std::move(clock)) {}

// Defined here, where Room is complete: destroying the map's unique_ptr<Room> needs the whole
// type.
RoomService::~RoomService() = default;

// Includes rooms whose members are all inactive.
std::size_t RoomService::RoomCount() const {
    return rooms.size();
}

// Includes clients that have not said hello and refused ones that are not yet closed.
std::size_t RoomService::ClientCount() const {
    return clients.size();
}

namespace {

/// What a remembered ticket is taken to hold, with the table's own share.
constexpr std::size_t TicketCost = 256;

// Drops an entry when it reaches 0, so the table does not grow with everyone who ever came. An
// empty key was never counted up, so it is passed over.
void CountDown(std::unordered_map<std::string, std::size_t>& counts, const std::string& key) {
    if (key.empty()) return;
    const auto found = counts.find(key);
    if (found != counts.end() && --found->second == 0) counts.erase(found);
}

// Looks up with find, as operator[] would add an entry for each key asked about.
std::size_t CountOf(const std::unordered_map<std::string, std::size_t>& counts, const std::string& key) {
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

}

// An estimate of what grows with use, compared with maxHeldBytes. Ten remembered tickets add 2560
// bytes. cacheBytes and propertyBytes are running totals, so each change to a room's cache or
// properties has to be carried over to them.
std::size_t RoomService::HeldBytes() const {
    return cacheBytes + propertyBytes + transport.TotalPendingBytes() + usedTickets.size() * TicketCost;
}

// Returns false when the client was refused. It is entered and counted before the limits are
// checked, because Refuse works on the table's entry. The id must not be 0, which marks an
// inactive member.
bool RoomService::Opened(ClientId id, std::string address) {
    const auto now = clock();
    Client& client = clients[id];
    client = Client{
        .id = id, .address = std::move(address), .openedAt = now, .allowance = limits.recordBurst, .refilledAt = now};
    // The count includes this connection, so with a limit of 4 the fifth is refused. A client
    // without an address is not counted.
    const std::size_t fromAddress = client.address.empty() ? 0 : ++clientsOfAddress[client.address];
    if (clients.size() > limits.maxClients || HeldBytes() >= limits.maxHeldBytes) {
        Refuse(id, CloseCause::ServerFull, "The server has as many players as it takes");
        return false;
    }
    if (fromAddress > limits.maxClientsPerAddress) {
        Refuse(id, CloseCause::TooManyConnections, "Too many connections from this address");
        return false;
    }
    return true;
}

void RoomService::Closed(ClientId id) {
    const auto found = clients.find(id);
    if (found == clients.end()) return;
    // The seat stays, inactive, for the player to come back to. After a refusal roomKey is already
    // empty, so he does not leave twice.
    if (!found->second.roomKey.empty()) Leave(found->second, true);
    CountDown(clientsOfAddress, found->second.address);
    CountDown(clientsOfUser, found->second.userId);
    clients.erase(found);
    // Leave told the others, which may have shown some of them to be too slow.
    FinishRefusals();
}

// Ends the connection with a reason, unlike RoomRefused, which leaves it open. A second call for
// the same client does nothing, so the first cause stands.
void RoomService::Refuse(ClientId id, CloseCause cause, std::string text) {
    const auto found = clients.find(id);
    if (found == clients.end() || found->second.closing) return;
    Client& client = found->second;
    client.closing = true;
    // Sent directly, since Deliver would drop it now that closing is set.
    transport.Send(id, Encode(Closing{cause, std::move(text)}));
    // The client is still used below, so the transport must not call Closed for it from within
    // Close.
    transport.Close(id);
    // The others see it go now, not when its socket is done.
    if (!client.roomKey.empty()) Leave(client, true);
}

// Each refusal makes a player leave, and that broadcast can add further slow clients, so this
// loops until the list is empty. It ends because a refused client is closing, and Deliver does not
// list those again.
void RoomService::FinishRefusals() {
    while (!slowClients.empty()) {
        const ClientId id = slowClients.back();
        slowClients.pop_back();
        Refuse(id, CloseCause::TooManyPending, "Too much is waiting to be sent to this client");
    }
}

// Takes records from an allowance that refills with time up to recordBurst. With a burst of 100,
// 50 a second and 20 left, half a second later there are 45. Returns false when too little was
// left, and the client is then already refused.
bool RoomService::Spend(Client& client, double records) {
    const auto now = clock();
    client.allowance =
        std::min(limits.recordBurst, client.allowance + std::chrono::duration<double>(now - client.refilledAt).count() *
                                                            limits.recordsPerSecond);
    client.refilledAt = now;
    if (client.allowance < records) {
        Refuse(client.id, CloseCause::TooManyMessages, "Too many records too fast");
        return false;
    }
    client.allowance -= records;
    return true;
}

// Draws on the same allowance as Received, for frames that the caller counts.
void RoomService::Charge(ClientId id, double frames) {
    const auto found = clients.find(id);
    if (found == clients.end() || found->second.closing || frames <= 0) return;
    Spend(found->second, frames);
    FinishRefusals();
}

void RoomService::Received(ClientId id, std::string_view record) {
    const auto found = clients.find(id);
    if (found == clients.end() || found->second.closing) return;
    Client& client = found->second;

    // Checked before decoding, so an oversized record costs no parsing.
    if (record.size() > limits.maxRecordBytes) return Refuse(id, CloseCause::FrameTooLarge, "A record is too large");
    if (!Spend(client, 1)) return FinishRefusals();

    Message message;
    try {
        message = Decode(record);
    } catch (const ProtocolError& error) {
        return Refuse(id, CloseCause::MalformedMessage, error.what());
    }
    // Refuses when exactly one of the two holds: another record before the hello, or a second
    // hello after it.
    if (client.userId.empty() != std::holds_alternative<Hello>(message))
        return Refuse(id, CloseCause::MalformedMessage, "Hello comes first, and once");
    // The visitor moves out the one type the message holds, and overload resolution picks its
    // handler.
    std::visit([&](auto&& request) { Handle(client, std::move(request)); }, std::move(message));
    FinishRefusals();
}

// Takes the message types without an overload of their own. For the others the plain overload
// matches equally well and is preferred to a template.
template <class T> void RoomService::Handle(Client& client, T&&) {
    Refuse(client.id, CloseCause::MalformedMessage, "That record is the service's to send");
}

// Setting userId near the end is what opens the other records to this client. A refusal for too
// many connections comes after the ticket was noted, so that ticket is spent all the same.
void RoomService::Handle(Client& client, Hello&& hello) {
    std::optional<std::string> userId = checkTicket(hello.ticket);
    if (!userId || userId->empty()) return Refuse(client.id, CloseCause::TicketRefused, "The ticket was refused");
    if (hello.region.size() > MaxRegionLength)
        return Refuse(client.id, CloseCause::MalformedMessage, "The region is too long");
    // A ticket that someone else saw, on the way or in a log, opens nothing more.
    if (!usedTickets.insert(hello.ticket).second)
        return Refuse(client.id, CloseCause::TicketRefused, "The ticket was used already");
    // Appended in the order of time, which lets Tick forget from the front.
    usedTicketOrder.emplace_back(clock(), std::move(hello.ticket));
    // This connection is not yet counted, hence >= where Opened has >.
    if (CountOf(clientsOfUser, *userId) >= limits.maxClientsPerUser)
        return Refuse(client.id, CloseCause::TooManyConnections, "Too many connections for this player");
    ++clientsOfUser[*userId];
    client.userId = std::move(*userId);
    client.region = hello.region.empty() ? std::string(DefaultRegion) : std::move(hello.region);
    SendTo(client.id, Welcome{client.userId, client.region});
}

// The checks come before any change, so a refused request leaves no trace in the counts. What is
// counted up here, EraseRoom counts down.
void RoomService::Handle(Client& client, CreateRoom&& request) {
    const std::string name = RoomName(request.name);
    const auto refuse = [&](RoomError error) {
        SendTo(client.id, RoomRefused{true, error, std::string(NameOf(error))});
    };
    if (!client.roomKey.empty() || name.empty() || SizeOf(request.properties) > limits.maxPropertyBytes)
        return refuse(RoomError::InvalidRequest);
    const std::string key = client.region + "/" + name;
    if (rooms.contains(key)) return refuse(RoomError::NameTaken);
    if (rooms.size() >= limits.maxRooms || HeldBytes() + SizeOf(request.properties) >= limits.maxHeldBytes)
        return refuse(RoomError::TooManyRooms);
    // The creator's count lasts as long as the room, even after he has left it.
    if (CountOf(roomsOfUser, client.userId) >= limits.maxRoomsPerUser ||
        (!client.address.empty() && CountOf(roomsOfAddress, client.address) >= limits.maxRoomsPerAddress))
        return refuse(RoomError::TooManyOwnRooms);

    auto room = std::make_unique<Room>();
    room->key = key;
    room->name = name;
    room->creatorUser = client.userId;
    room->creatorAddress = client.address;
    ++roomsOfUser[client.userId];
    if (!client.address.empty()) ++roomsOfAddress[client.address];
    // 0 asks for the default of 6; otherwise the limit caps it, so 20 with a limit of 8 gives 8.
    room->maxPlayers =
        request.maxPlayers == 0 ? DefaultMaxPlayers : std::min(request.maxPlayers, limits.maxPlayersPerRoom);
    // An empty value means no such property, as in SetRoomProperties, so it is dropped before the
    // size is taken.
    std::erase_if(request.properties, [](const auto& property) { return property.second.empty(); });
    room->properties = std::move(request.properties);
    room->propertyBytes = SizeOf(room->properties);
    propertyBytes += room->propertyBytes;
    Room& created = *rooms.emplace(key, std::move(room)).first->second;
    liveCodes.Opened(name);
    // The creator becomes actor 1 and, as master is still 0, Enter makes him master.
    Enter(client, created, created.members.emplace_back(Member{.actor = created.nextActor++}), true);
}

void RoomService::Handle(Client& client, JoinRoom&& request) {
    const std::string name = RoomName(request.name);
    const auto refuse = [&](RoomError error) {
        SendTo(client.id, RoomRefused{false, error, std::string(NameOf(error))});
    };
    if (!client.roomKey.empty() || name.empty()) return refuse(RoomError::InvalidRequest);
    // Whatever the code, so that a refusal for lack of tries says nothing of whether the room exists.
    if (!HasFailedJoinLeft(client)) return FailedJoin(client, RoomError::TooManyAttempts);
    const auto found = rooms.find(client.region + "/" + name);
    if (found == rooms.end()) {
        // Only a room that does not exist uses up a try; a full room or a seat already taken does
        // not.
        SpendFailedJoin(client);
        return FailedJoin(client, RoomError::NoSuchRoom);
    }
    Room& room = *found->second;

    // Looked for before the room's size is checked, so a returning player gets his old seat and
    // number back even in a full room.
    const auto seat = std::ranges::find(room.members, client.userId, &Member::userId);
    if (seat != room.members.end()) {
        // The identity is the ticket's, so only its owner can take back a seat.
        if (seat->client != 0) return refuse(RoomError::IdAlreadyPresent);
        return Enter(client, room, *seat, false);
    }
    // Inactive members count too: a room for 6 with 4 active and 2 inactive takes nobody new.
    if (room.members.size() >= room.maxPlayers) return refuse(RoomError::Full);
    Enter(client, room, room.members.emplace_back(Member{.actor = room.nextActor++}), false);
}

// A key seen for the first time starts with the full burst. With a burst of 10, 30 a minute and 4
// left, 4 seconds later there are 6. The reference is into the table, and holds until Tick erases
// the entry.
RoomService::Allowance& RoomService::Refill(std::unordered_map<std::string, Allowance>& table, const std::string& key,
                                            Clock::time_point now, double burst, double perMinute) {
    Allowance& allowance = table.try_emplace(key, Allowance{burst, now}).first->second;
    allowance.left =
        std::min(burst, allowance.left + std::chrono::duration<double>(now - allowance.at).count() * perMinute / 60);
    allowance.at = now;
    return allowance;
}

// The user and, if known, the address must each have a whole try left; 0.9 is not enough. Nothing
// is taken, but both entries are brought up to date.
bool RoomService::HasFailedJoinLeft(const Client& client) {
    const auto now = clock();
    if (Refill(failedJoinsOfUser, client.userId, now, limits.failedJoinBurst, limits.failedJoinsPerMinute).left < 1)
        return false;
    return client.address.empty() || Refill(failedJoinsOfAddress, client.address, now, limits.failedJoinBurstPerAddress,
                                            limits.failedJoinsPerMinutePerAddress)
                                             .left >= 1;
}

bool RoomService::SpendFailedJoin(const Client& client) {
    if (!HasFailedJoinLeft(client)) return false;
    // The check above has created the entries if they were missing, so at() finds them.
    failedJoinsOfUser.at(client.userId).left -= 1;
    if (!client.address.empty()) failedJoinsOfAddress.at(client.address).left -= 1;
    return true;
}

void RoomService::FailedJoin(Client& client, RoomError error) {
    SendTo(client.id, RoomRefused{false, error, std::string(NameOf(error))});
    // Counted over the whole connection: a join that succeeds does not reset it. Tries refused
    // with TooManyAttempts count as well.
    if (++client.failedJoins >= limits.maxFailedJoinsPerConnection)
        Refuse(client.id, CloseCause::TooManyFailedJoins, "Too many joins of rooms that are not there");
}

// Seats a client, whether he creates, joins or returns. The member must already be in
// room.members, because the list of players sent to him is made from it.
void RoomService::Enter(Client& client, Room& room, Member& member, bool created) {
    member.userId = client.userId;
    member.client = client.id;
    member.evictVotes.clear();
    client.roomKey = room.key;
    client.actor = member.actor;
    // Master is 0 only when nobody is active, so the first to come back takes over.
    const bool becomesMaster = room.master == 0;
    if (becomesMaster) room.master = member.actor;

    RoomEntered entered{created, room.name, member.actor, room.master, room.properties, {}};
    for (const Member& m : room.members) entered.players.push_back({m.actor, m.userId, m.client == 0});
    // The newcomer hears of the room first, and the cached events follow below, so he knows the
    // players before events name them. Sending cannot alter members here, since Deliver puts
    // refusals off.
    SendTo(client.id, std::move(entered));
    for (const Member& m : room.members) {
        if (m.client == 0 || m.client == client.id) continue;
        SendTo(m.client, PlayerEntered{{member.actor, member.userId, false}});
        if (becomesMaster) SendTo(m.client, MasterSwitched{member.actor});
    }
    for (const EventRelayed& event : room.cache) SendTo(client.id, event);
}

void RoomService::Handle(Client& client, LeaveRoom&& request) {
    if (client.roomKey.empty()) return;
    Leave(client, request.inactive);
    // Follows Leave, so the answer comes when the others have been told. A request from outside a
    // room gets no answer.
    SendTo(client.id, RoomLeft{});
}

// The client must be in a room. An inactive leave keeps the seat and starts its timeout; otherwise
// the seat is erased.
void RoomService::Leave(Client& client, bool inactive) {
    const std::string key = std::exchange(client.roomKey, {});
    const std::int32_t actor = std::exchange(client.actor, 0);
    Room& room = *rooms.at(key);
    if (inactive) {
        Member& member = *room.Find(actor);
        member.client = 0;
        member.inactiveSince = clock();
        member.evictVotes.clear();
    } else {
        std::erase_if(room.members, [&](const Member& m) { return m.actor == actor; });
    }
    // Comes after the seat was changed, so the one who left is no longer among those told.
    Broadcast(room, PlayerLeft{actor, inactive});
    if (room.master == actor) ChooseMaster(room);
    // Must stay last, as it may destroy the room.
    RemoveIfDeserted(key);
}

// Expects room.master to still hold the number of the one who left. With actors 1, 3 and 5 active,
// 5 follows 3, and after 5 it wraps round to 1. With nobody active, master becomes 0.
void RoomService::ChooseMaster(Room& room) {
    // The next active player after the one who left, in the order of actor numbers.
    const Member* next = nullptr;
    for (const Member& m : room.members) {
        if (m.client == 0) continue;
        if (m.actor > room.master) {
            next = &m;
            break;
        }
        // The lowest active number, kept for wrapping round when none is higher.
        if (!next) next = &m;
    }
    room.master = next ? next->actor : 0;
    if (next) Broadcast(room, MasterSwitched{room.master});
}

void RoomService::Handle(Client& client, SetRoomProperties&& request) {
    if (client.roomKey.empty()) return;
    Room& room = *rooms.at(client.roomKey);
    // Worked out on a copy, so that a refusal below leaves the room as it was.
    Properties merged = room.properties;
    for (const auto& [key, value] : request.properties) {
        if (value.empty())
            merged.erase(key);
        else
            merged[key] = value;
    }
    const std::size_t size = SizeOf(merged);
    if (size > limits.maxPropertyBytes)
        return Refuse(client.id, CloseCause::CacheFull, "The room's properties would be too large");
    // Only growth is held against the server's total, so properties can still be cut down when it
    // is full.
    if (size > room.propertyBytes && HeldBytes() + (size - room.propertyBytes) > limits.maxHeldBytes)
        return Refuse(client.id, CloseCause::CacheFull, "The server holds all it may");
    // Takes off the old size before adding the new: 500 in all, with this room going from 100 to
    // 130, gives 530.
    propertyBytes = propertyBytes - room.propertyBytes + size;
    room.propertyBytes = size;
    room.properties = std::move(merged);
    // Sends only what was asked for, with empty values standing for removals, and the sender gets
    // it too.
    Broadcast(room, PropertiesChanged{std::move(request.properties)});
}

void RoomService::Handle(Client& client, SetMaster&& request) {
    if (client.roomKey.empty()) return;
    Room& room = *rooms.at(client.roomKey);
    const Member* next = room.Find(request.actor);
    // Only the present master can hand over, and only to another active member; anything else is
    // ignored without an answer.
    if (room.master != client.actor || !next || next->client == 0 || next->actor == room.master) return;
    room.master = request.actor;
    Broadcast(room, MasterSwitched{room.master});
}

void RoomService::Handle(Client& client, RaiseEvent&& request) {
    if (client.roomKey.empty()) return;
    Room& room = *rooms.at(client.roomKey);
    if (request.cache == CacheOption::Remove) {
        // Only the master may forget what the room remembers.
        if (room.master != client.actor) return;
        // The predicate also does the accounting. That works because erase_if applies it exactly
        // once to each event. Code 0 matches every event.
        std::erase_if(room.cache, [&](const EventRelayed& event) {
            const bool matches = request.code == 0 || event.code == request.code;
            if (matches) {
                room.cacheBytes -= event.payload.size();
                cacheBytes -= event.payload.size();
            }
            return matches;
        });
        return;
    }

    // Stored with a cached event, so later players see whether the sender was master then, not
    // now.
    const bool senderIsMaster = room.master == client.actor;
    // Done before sending, so an event that cannot be cached reaches nobody. Targets limit only
    // who gets it now; a cached event goes to whoever enters later.
    if (request.cache == CacheOption::Add) {
        if (room.cache.size() >= limits.maxCachedEvents ||
            room.cacheBytes + request.payload.size() > limits.maxCacheBytes)
            return Refuse(client.id, CloseCause::CacheFull, "The room's event cache is full");
        if (HeldBytes() + request.payload.size() > limits.maxHeldBytes)
            return Refuse(client.id, CloseCause::CacheFull, "The server holds all it may");
        room.cache.push_back({client.actor, client.userId, senderIsMaster, request.code, request.payload});
        room.cacheBytes += request.payload.size();
        cacheBytes += request.payload.size();
    }
    // Encoded once for all of them, into storage that outlives the request.
    EncodeRelayed(relayed, client.actor, client.userId, senderIsMaster, request.code, request.payload);
    // No targets means all active members, the sender included.
    if (request.targets.empty()) {
        for (const Member& m : room.members) {
            if (m.client != 0) Deliver(m.client, relayed);
        }
        return;
    }
    // Sorting puts repeats side by side for unique, so an actor named twice gets the event once.
    std::ranges::sort(request.targets);
    const auto [end, last] = std::ranges::unique(request.targets);
    request.targets.erase(end, last);
    for (const std::int32_t actor : request.targets) {
        const Member* member = room.Find(actor);
        if (member && member->client != 0) Deliver(member->client, relayed);
    }
}

void RoomService::Handle(Client& client, EvictPlayer&& request) {
    if (client.roomKey.empty() || request.actor == client.actor) return;
    Room& room = *rooms.at(client.roomKey);
    Member* target = room.Find(request.actor);
    if (!target || target->client == 0) return;
    // A repeated request does not add a vote. The votes are cleared when the target leaves or
    // enters.
    if (std::ranges::find(target->evictVotes, client.actor) == target->evictVotes.end())
        target->evictVotes.push_back(client.actor);
    // Only the votes of those still here count, against all of them but the target.
    std::size_t others = 0, votes = 0;
    for (const Member& m : room.members) {
        if (m.client == 0 || m.actor == target->actor) continue;
        ++others;
        if (std::ranges::find(target->evictVotes, m.actor) != target->evictVotes.end()) ++votes;
    }
    // The master's word is enough; otherwise more than half is needed. Of 4 others, 2 votes fall
    // short (4 <= 4) and 3 suffice.
    if (room.master != client.actor && votes * 2 <= others) return;
    Refuse(target->client, CloseCause::Evicted, "Put out of the room for holding the others up");
}

// Encodes once for all. Walking members is possible because Deliver does not make anyone leave at
// once.
void RoomService::Broadcast(const Room& room, const Message& message) {
    const std::string record = Encode(message);
    for (const Member& m : room.members) {
        if (m.client != 0) Deliver(m.client, record);
    }
}

void RoomService::SendTo(ClientId client, const Message& message) {
    Deliver(client, Encode(message));
}

void RoomService::Deliver(ClientId id, std::string_view record) {
    const auto found = clients.find(id);
    if (found == clients.end() || found->second.closing) return;
    transport.Send(id, record);
    // Refused once the record in hand is dealt with, so that no room changes while it is being walked. Once the
    // process holds all it may, a client with a quarter of its own allowance waiting goes too.
    const std::size_t pending = transport.PendingBytes(id);
    // With a limit of 1000 bytes, 1001 waiting is always too much, while 300 is so only when the
    // whole process is over its limit.
    const bool tooSlow =
        pending > limits.maxPendingBytes || (pending > limits.maxPendingBytes / 4 && HeldBytes() > limits.maxHeldBytes);
    if (tooSlow && std::ranges::find(slowClients, id) == slowClients.end()) slowClients.push_back(id);
}

// Inactive members still hold a room; it goes only when no seat is left.
void RoomService::RemoveIfDeserted(const std::string& key) {
    const auto found = rooms.find(key);
    if (found != rooms.end() && found->second->members.empty()) EraseRoom(found);
}

// Room must have no members left, or a client's roomKey would point to nothing. The totals and
// counts are settled first, as the reference dies with the erase.
void RoomService::EraseRoom(std::unordered_map<std::string, std::unique_ptr<Room>>::iterator found) {
    const Room& room = *found->second;
    cacheBytes -= room.cacheBytes;
    propertyBytes -= room.propertyBytes;
    CountDown(roomsOfUser, room.creatorUser);
    CountDown(roomsOfAddress, room.creatorAddress);
    liveCodes.Closed(room.name);
    rooms.erase(found);
}

void RoomService::Tick() {
    const auto now = clock();
    std::vector<ClientId> silent;
    for (const auto& [id, client] : clients) {
        if (client.userId.empty() && now - client.openedAt > limits.helloTimeout) silent.push_back(id);
    }
    for (const ClientId id : silent) Refuse(id, CloseCause::TimedOut, "No hello in time");

    // Keys are gathered first, because erasing a room during the walk would invalidate its
    // iterator.
    std::vector<std::string> deserted;
    for (auto& [key, room] : rooms) {
        // Numbers are gathered first, because erasing moves the members being walked. These are
        // inactive and so never the master, and no new one has to be chosen.
        std::vector<std::int32_t> gone;
        for (const Member& m : room->members) {
            if (m.client == 0 && now - m.inactiveSince > limits.inactiveTimeout) gone.push_back(m.actor);
        }
        for (const std::int32_t actor : gone) {
            std::erase_if(room->members, [&](const Member& m) { return m.actor == actor; });
            Broadcast(*room, PlayerLeft{actor, false});
        }
        if (room->members.empty()) deserted.push_back(key);
    }
    for (const std::string& key : deserted) EraseRoom(rooms.find(key));

    // The oldest are in front, so this stops at the first one still remembered. A forgotten ticket
    // is no longer known as used, so ticketMemory has to outlast the time that checkTicket accepts
    // one.
    while (!usedTicketOrder.empty() && now - usedTicketOrder.front().first > limits.ticketMemory) {
        usedTickets.erase(usedTicketOrder.front().second);
        usedTicketOrder.pop_front();
    }
    // An allowance that has grown whole again is the same as none.
    const auto whole = [&](double burst, double perMinute) {
        // Copies what it needs, since burst and perMinute are gone once the outer lambda returns.
        return [=](const auto& entry) {
            return entry.second.left + std::chrono::duration<double>(now - entry.second.at).count() * perMinute / 60 >=
                   burst;
        };
    };
    std::erase_if(failedJoinsOfUser, whole(limits.failedJoinBurst, limits.failedJoinsPerMinute));
    std::erase_if(failedJoinsOfAddress, whole(limits.failedJoinBurstPerAddress, limits.failedJoinsPerMinutePerAddress));
    // The PlayerLeft broadcasts and refusals above may have listed slow clients.
    FinishRefusals();
}

}
