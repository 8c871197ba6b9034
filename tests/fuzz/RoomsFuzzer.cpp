// Plays arbitrary sequences of clients' records, comings, goings and passing time against the room service:
// `tests/fuzz/run [seconds]`. Every record that it sends must read back, and it must keep to its limits.

#include "engine/core/Log.h"
#include "rooms/RoomService.h"

#include <set>

using namespace Corvane::Rooms;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

/// Takes what the input has left, a byte at a time; zeros once it has run out.
struct Input {
    std::uint8_t Byte() { return size > 0 ? (--size, *data++) : 0; }
    std::string Text(std::size_t most) {
        const std::size_t length = std::min<std::size_t>(Byte() % (most + 1), size);
        std::string text(reinterpret_cast<const char*>(data), length);
        data += length;
        size -= length;
        return text;
    }
    /// Most often one of a few, so that clients meet in the same rooms.
    std::string Name() { return Byte() & 0x80 ? Text(8) : std::string(1, static_cast<char>('A' + Byte() % 3)); }
    Properties SomeProperties() {
        Properties properties;
        for (int count = Byte() % 4; count > 0; --count) properties[Name()] = Byte() & 1 ? "" : Text(200);
        return properties;
    }
    const std::uint8_t* data;
    std::size_t size;
};

struct Transport final : RoomTransport {
    void Send(ClientId client, std::string_view record) override {
        Require(!closed.contains(client));
        Decode(record);
        pending[client] += record.size();
    }
    void Close(ClientId client) override { closed.insert(client); }
    std::size_t PendingBytes(ClientId client) const override {
        const auto found = pending.find(client);
        return found == pending.end() ? 0 : found->second;
    }
    std::size_t TotalPendingBytes() const override {
        std::size_t total = 0;
        for (const auto& [client, bytes] : pending) total += bytes;
        return total;
    }
    std::set<ClientId> closed;
    std::unordered_map<ClientId, std::size_t> pending;
};

Message ClientRecord(Input& input) {
    switch (input.Byte() % 8) {
    case 0: return CreateRoom{input.Name(), input.Byte(), input.SomeProperties()};
    case 1: return JoinRoom{input.Name()};
    case 2: return LeaveRoom{(input.Byte() & 1) != 0};
    case 3: return SetRoomProperties{input.SomeProperties()};
    case 4: return SetMaster{input.Byte() % 6};
    case 5: return EvictPlayer{input.Byte() % 6};
    case 6: {
        RaiseEvent event{input.Byte(), static_cast<CacheOption>(input.Byte() % 4), {}, {}};
        for (int count = input.Byte() % 3; count > 0; --count) event.targets.push_back(input.Byte() % 6);
        event.payload = input.Text(255);
        if (input.Byte() & 1) event.payload.resize(event.payload.size() * 64, 'x');
        return event;
    }
    default: return Hello{"user-" + std::to_string(input.Byte() % 5), input.Byte() & 1 ? "europe" : input.Text(4)};
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Corvane::Engine::LogListener quiet([](Corvane::Engine::LogLevel, std::string_view) {},
                                                    Corvane::Engine::LogListener::Console::Silence);
    RoomLimits limits;
    limits.maxRooms = 3;
    limits.maxClients = 5;
    limits.maxCacheBytes = 4096;
    limits.maxCachedEvents = 8;
    limits.maxPropertyBytes = 512;
    limits.maxPendingBytes = 64 * 1024;
    limits.recordBurst = 40;
    Transport transport;
    auto now = RoomService::Clock::time_point{};
    const auto checkTicket = [](std::string_view ticket) -> std::optional<std::string> {
        if (!ticket.starts_with("user-")) return std::nullopt;
        return std::string(ticket.substr(5));
    };
    RoomService service(limits, checkTicket, transport, [&now] { return now; });

    Input input{data, size};
    std::set<RoomService::ClientId> open;
    while (input.size > 0) {
        const std::uint8_t operation = input.Byte();
        // The transport numbers its clients from 1.
        const RoomService::ClientId client = (operation >> 5) + 1;
        switch (operation % 8) {
        case 0:
            // One that the service turns away is open until the transport has closed it, as any other.
            if (!open.contains(client) && !transport.closed.contains(client)) {
                open.insert(client);
                service.Opened(client);
            }
            break;
        case 1:
            if (open.erase(client)) service.Closed(client);
            break;
        case 2:
            now += std::chrono::milliseconds(input.Byte() * 500);
            service.Tick();
            break;
        case 3: {
            // Bytes of its own, which need not be a record at all.
            if (open.contains(client)) service.Received(client, input.Text(255));
            break;
        }
        default:
            if (open.contains(client)) service.Received(client, Encode(ClientRecord(input)));
        }
        // What the service closed, the transport reports closed.
        for (const RoomService::ClientId gone : transport.closed) {
            if (open.erase(gone)) service.Closed(gone);
        }
        Require(service.RoomCount() <= limits.maxRooms && service.ClientCount() <= limits.maxClients);
    }
    for (const RoomService::ClientId client : open) service.Closed(client);
    Require(service.ClientCount() == 0);
    return 0;
}
