// A region over several room processes, each announcing its range of codes to the cloud: rooms go where the cloud
// says, and a process that dies takes only its own rooms with it.

#include "engine/net/RoomClient.h"
#include "server/RoomCodes.h"
#include "tests/support/RoomServers.h"
#include "tests/support/ScratchDatabase.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

namespace Corvane::Engine {
namespace {

using Json = nlohmann::json;
using Testing::RoomServers;
using Clock = std::chrono::steady_clock;

struct Member : RoomClient::Listener {
    explicit Member(std::string secret) : secret(std::move(secret)) { client.AddListener(this); }
    void OnDisconnected(Rooms::CloseCause, const std::string&) override { disconnected = true; }
    void OnEvent(const RoomClient::Event& event) override { heard.push_back(event.payload); }

    std::string secret;
    RoomServers::Player account;
    std::size_t cloud = 0;
    RoomClient client;
    bool disconnected = false;
    std::vector<std::string> heard;
};

struct RegionTest : testing::Test {
    // Two clouds behind one address where the store can be shared, else one.
    RoomServers servers{{.clouds = Testing::ScratchDatabase::Cluster() ? 2 : 1, .roomsProcesses = 3}};
    std::vector<std::unique_ptr<Member>> members;

    Member& Add(char letter) {
        Member& member = *members.emplace_back(std::make_unique<Member>(std::string(40, letter)));
        member.cloud = (members.size() - 1) % servers.Clouds();
        member.account = servers.SignIn(member.secret, member.cloud);
        return member;
    }

    /// The cloud's answer to a function of a member, or its status when it refused.
    Json Call(const Member& member, const std::string& function, const std::map<std::string, std::string>& data) {
        const auto [status, body] = servers.Call(member.cloud, member.account, function, data);
        return status == 200 ? Json::parse(body) : Json(status);
    }

    void PumpUntil(const std::function<bool()>& condition) {
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            ASSERT_LT(Clock::now(), end) << "waited in vain";
            for (auto& member : members) member->client.Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Connects to the process that the cloud names for the code, and makes or joins its room.
    void Enter(Member& member, const std::string& code, bool create) {
        const Json server = Call(member, "getRoomServer", {{"region", "eu"}, {"code", code}});
        ASSERT_TRUE(server.is_object()) << server;
        member.client.SetFixedRegion("eu");
        ASSERT_TRUE(member.client.Connect(server["result"], "", servers.TicketFor(member.account)));
        PumpUntil([&] { return member.client.IsConnectedAndReady() || member.disconnected; });
        ASSERT_TRUE(create ? member.client.CreateRoom("E" + code, {}) : member.client.JoinRoom("E" + code));
        PumpUntil([&] { return member.client.InRoom() || member.disconnected; });
        ASSERT_TRUE(member.client.InRoom());
    }
};

TEST_F(RegionTest, AKilledProcessTakesOnlyItsRoomsAndSoonGetsNoNewOnes) {
    // A room on each process, its host and guest through different clouds where there are two.
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < servers.RoomsProcesses(); ++i) {
        const std::string code(Server::RoomCodes::CodeLength, servers.LettersOf(i).first);
        codes.push_back(code);
        Member& host = Add(char('a' + 2 * i));
        Member& guest = Add(char('b' + 2 * i));
        Enter(host, code, true);
        Enter(guest, code, false);
        const Json named = Call(guest, "getRoomServer", {{"region", "eu"}, {"code", code}});
        EXPECT_EQ(named["result"], servers.RoomsAddress(i)) << code;
    }

    // Codes handed out now come from every process, and name the process of their range.
    const Member& asker = *members[0];
    for (int i = 0; i < 6; ++i) {
        const Json room = Call(*members[std::size_t(i % 2)], "getRoom", {{"region", "eu"}});
        ASSERT_TRUE(room.is_object()) << room;
        const std::string code = room["result"];
        EXPECT_EQ(room["roomServer"], Call(asker, "getRoomServer", {{"region", "eu"}, {"code", code}})["result"]);
    }

    // The second process dies mid-lobby. Its players are cut off; the other rooms carry on.
    const auto killed = Clock::now();
    servers.KillRoomsProcess(1);
    PumpUntil([&] { return members[2]->disconnected && members[3]->disconnected; });
    for (std::size_t host : {0, 4}) {
        ASSERT_TRUE(members[host]->client.RaiseEvent(1, "still baking"));
        PumpUntil([&] {
            return std::ranges::count(members[host + 1]->heard, "still baking") == 1 && !members[host]->disconnected;
        });
    }

    // Within ten seconds the cloud stops sending anybody to it, and hands out none of its codes.
    for (;;) {
        const Json server = Call(asker, "getRoomServer", {{"region", "eu"}, {"code", codes[1]}});
        if (server == 404) break;
        ASSERT_EQ(server["result"], servers.RoomsAddress(1));
        ASSERT_LT(Clock::now() - killed, std::chrono::seconds(10)) << "still named after ten seconds";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const auto [first, last] = servers.LettersOf(1);
    const std::string_view letters = Server::RoomCodes::Letters;
    for (std::size_t i = 0; i < 12; ++i) {
        const Json room = Call(*members[1 + i % 5], "getRoom", {{"region", "eu"}});
        ASSERT_TRUE(room.is_object()) << room;
        const auto place = letters.find(room["result"].get<std::string>()[0]);
        EXPECT_TRUE(place < letters.find(first) || place > letters.find(last)) << room;
        EXPECT_TRUE(room["roomServer"] == servers.RoomsAddress(0) || room["roomServer"] == servers.RoomsAddress(2))
            << room;
    }
    EXPECT_EQ(Call(asker, "getRoomServer", {{"region", "eu"}, {"code", codes[2]}})["result"], servers.RoomsAddress(2));
}

}
}
