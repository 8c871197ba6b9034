#pragma once

#include "engine/platform/TemporaryFolder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Testing {

class ScratchDatabase;

/// The cloud backend in this process and `cremio-rooms` as a program of its own, both on loopback, as `./run server`
/// starts them. The cloud keeps its store in a database of its own on the PostgreSQL cluster that
/// CREMIO_TEST_DATABASE names, if it names one, and otherwise in its SQLite file.
class RoomServers {
public:
    /// Where they listen and how many there are: loopback in plain text unless told otherwise; TLS with both PEM
    /// files. With `fileLimit`, cremio-rooms may open that many files at most, as a system that allows few would have
    /// it. A region over several processes: the clouds after the first are `cremio-server`s of their own, which share
    /// the first one's store and so need PostgreSQL. Several room processes share the code letters out in order and
    /// announce themselves to the first cloud, which hears each before the constructor returns.
    struct Place {
        std::string host = "127.0.0.1";
        std::filesystem::path certificate, privateKey;
        int fileLimit = 0;
        int clouds = 1;
        int roomsProcesses = 1;
    };
    RoomServers() : RoomServers(Place{}) {}
    explicit RoomServers(const Place& place);
    ~RoomServers();
    int RoomsProcess(std::size_t index = 0) const { return rooms.at(index).process; }
    /// Ends a room process at once, as a crash or a machine that goes away would.
    void KillRoomsProcess(std::size_t index);

    std::string CloudAddress(std::size_t index = 0) const;
    std::size_t Clouds() const { return 1 + otherClouds.size(); }
    const std::string& RoomsAddress(std::size_t index = 0) const { return rooms.at(index).address; }
    std::size_t RoomsProcesses() const { return rooms.size(); }
    /// The first and last code letters of a room process, when it announces them.
    std::pair<char, char> LettersOf(std::size_t index) const;

    struct Player {
        std::string userId;
        std::string session;
    };
    /// Signs in the profile whose access token is `secret`, through the cloud of that index.
    Player SignIn(const std::string& secret, std::size_t cloud = 0) const;
    /// The status and body of the answer to a function of the cloud of that index, asked with the player's session
    /// and with `data` as its arguments.
    std::pair<int, std::string> Call(std::size_t cloud, const Player& player, const std::string& function,
                                     const std::map<std::string, std::string>& data) const;
    /// A fresh ticket for the room service.
    std::string TicketFor(const Player& player) const;
    std::string TicketFor(const std::string& secret) const { return TicketFor(SignIn(secret)); }

private:
    struct Cloud;
    /// A program of the servers that runs beside this one.
    struct Program {
        int process = 0;
        std::string address;
    };

    Engine::TemporaryFolder folder;
    std::unique_ptr<ScratchDatabase> database;
    std::unique_ptr<Cloud> cloud;
    std::vector<std::unique_ptr<Engine::TemporaryFolder>> otherFolders;
    std::vector<Program> otherClouds;
    std::vector<Program> rooms;

    static std::pair<char, char> LettersOf(std::size_t index, std::size_t processes);
};

}
