#pragma once

#include "engine/platform/TemporaryFolder.h"

#include <memory>
#include <string>

namespace Corvane::Testing {

/// The cloud backend in this process and `cremio-rooms` as a program of its own, both on loopback, as `./run server`
/// starts them.
class RoomServers {
public:
    /// With `fileLimit`, cremio-rooms may open that many files at most, as a system that allows few would have it.
    explicit RoomServers(int fileLimit = 0);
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
