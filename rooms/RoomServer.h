#pragma once

#include "rooms/RoomService.h"

#include <filesystem>
#include <memory>

namespace Corvane::Rooms {

struct RoomServerOptions {
    std::string host = "127.0.0.1";
    /// 0 takes any free port.
    int port = 8471;
    /// PEM files; with them the server speaks TLS only.
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
    /// The public key that the cloud backend signs tickets for, as it writes it into its data folder.
    std::filesystem::path ticketKey;
    RoomLimits limits;
    /// While the loop spends at least this share of its time on its turns, what the clients are sent within this long
    /// of the last writes waits for the window's end and goes with the next, so that each write, and the segment that
    /// carries it, holds several records; below it, each turn's output is written at its end. Off by default: on a
    /// quiet machine the wait cost more latency than the fuller writes saved.
    double gatherSeconds = 0;
    double gatherFromBusyShare = 0.5;
    /// Seconds since 1970, for the tickets' expiry; the system's clock when empty.
    std::function<std::int64_t()> clock;
};

/// `cremio-rooms`: the room service over WebSocket, on one thread of its own from construction to destruction.
class RoomServer {
public:
    /// Throws when the key, the certificate or the port cannot be had.
    explicit RoomServer(RoomServerOptions options);
    ~RoomServer();

    int Port() const;
    /// Such as "ws://127.0.0.1:8471".
    std::string Address() const;
    /// The codes of its live rooms, from any thread.
    LiveCodes& Codes();

private:
    struct Implementation;
    std::unique_ptr<Implementation> implementation;
};

}
