#pragma once

#include "engine/platform/TemporaryFolder.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Corvane::Testing {

/// The cloud backend in this process and `cremio-rooms` as a program of its own, both on loopback, as `./run server`
/// starts them.
class RoomServers {
public:
    /// Where they listen: loopback in plain text unless told otherwise; TLS with both PEM files. With `fileLimit`,
    /// cremio-rooms may open that many files at most, as a system that allows few would have it.
    struct Place {
        std::string host = "127.0.0.1";
        std::filesystem::path certificate, privateKey;
        int fileLimit = 0;
    };
    RoomServers() : RoomServers(Place{}) {}
    explicit RoomServers(const Place& place);
    ~RoomServers();
    int RoomsProcess() const { return roomsProcess; }

    std::string CloudAddress() const;
    const std::string& RoomsAddress() const { return roomsAddress; }

    struct Player {
        std::string userId;
        std::string session;
    };
    /// Signs in the profile whose access token is `secret`.
    Player SignIn(const std::string& secret) const;
    /// A fresh ticket for the room service.
    std::string TicketFor(const Player& player) const;
    std::string TicketFor(const std::string& secret) const { return TicketFor(SignIn(secret)); }

private:
    struct Cloud;

    Engine::TemporaryFolder folder;
    std::unique_ptr<Cloud> cloud;
    int roomsProcess = 0;
    std::string roomsAddress;
};

}
