// A region over several room processes, each announcing its range of codes to the cloud: rooms go where the cloud
// says, and a process that dies takes only its own rooms with it.

#include "engine/net/RoomClient.h"
#include "engine/platform/TemporaryFolder.h"
#include "rooms/Announcer.h"
#include "rooms/RoomServer.h"
#include "server/CloudServer.h"
#include "server/RoomCodes.h"
#include "server/RoomProcesses.h"
#include "tests/support/RoomServers.h"
#include "tests/support/ScratchDatabase.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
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

/// The cloud and a room process that announces itself to it, both in this process, on one clock that the test sets.
struct RegionTestWithSetClocks : testing::Test {
    static constexpr std::int64_t Start = 1'000'000;

    RegionTestWithSetClocks() {
        options.dataFolder = folder.Path();
        options.port = 0;
        options.clock = [this] { return now.load(); };
        options.roomCodes = 1; // BBBB alone, so that the cloud hands it out whenever nobody holds it
        if (const auto cluster = Testing::ScratchDatabase::Cluster()) {
            database = std::make_unique<Testing::ScratchDatabase>(*cluster);
            options.database = database->Address();
        }
    }

    /// The status and body of the cloud's answer.
    std::pair<int, Json> Post(const std::string& path, const Json& body, const std::string& session = "") const {
        httplib::Client client(cloud->Address());
        httplib::Headers headers;
        if (!session.empty()) headers.emplace("Authorization", "Bearer " + session);
        const auto answer = client.Post(path, headers, body.dump(), "application/json");
        if (!answer) return {0, Json()};
        return {answer->status, Json::parse(answer->body, nullptr, false)};
    }

    void PumpUntil(const std::function<bool()>& condition) {
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            ASSERT_LT(Clock::now(), end) << "waited in vain";
            host.client.Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    bool Heard() const {
        const auto [status, body] =
            Post("/functions/getRoomServer", {{"data", {{"region", "eu"}, {"code", "BBBB"}}}}, session);
        return status == 200 && body["result"] == rooms->Address();
    }

    /// Sets both clocks, and waits until the room process has announced itself on the time it reads now: once heard
    /// after the change, and then once more, whose turn began after the first had been answered.
    void SetClocks(std::int64_t time) {
        for (const std::int64_t later : {time, time + Server::RoomProcesses::LatelySeconds + 1}) {
            now = later;
            PumpUntil([&] { return Heard(); });
        }
    }

    std::pair<int, Json> GetRoom() const { return Post("/functions/getRoom", {{"data", {{"region", "eu"}}}}, session); }

    std::atomic<std::int64_t> now = Start;
    Engine::TemporaryFolder folder;
    std::unique_ptr<Testing::ScratchDatabase> database;
    Server::ServerOptions options;
    std::unique_ptr<Server::CloudServer> cloud;
    std::unique_ptr<Corvane::Rooms::RoomServer> rooms;
    std::unique_ptr<Corvane::Rooms::Announcer> announcer;
    std::string session;
    Member host{std::string(40, 'h')};
};

TEST_F(RegionTestWithSetClocks, ARoomThatOutlivesItsCodesHoldKeepsItsCode) {
    cloud = std::make_unique<Server::CloudServer>(options);
    const auto clock = [this] { return now.load(); };
    rooms = std::make_unique<Corvane::Rooms::RoomServer>(
        Corvane::Rooms::RoomServerOptions{.port = 0, .ticketKey = folder.Path() / "RoomTicketKey.pub", .clock = clock});
    announcer = std::make_unique<Corvane::Rooms::Announcer>(
        Corvane::Rooms::AnnounceOptions{
            .cloud = cloud->Address(), .key = folder.Path() / "RoomAnnounceKey", .region = "eu", .clock = clock},
        rooms->Address(), rooms->Codes());
    const auto token =
        Post("/functions/getCustomAuthToken", {{"data", {{"gamerAccessToken", host.secret}}}}).second["result"];
    session = Post("/auth/signIn", {{"token", token}}).second["sessionToken"];
    SetClocks(Start);

    const auto [status, room] = GetRoom();
    ASSERT_EQ(status, 200) << room;
    ASSERT_EQ(room["result"], "BBBB");
    EXPECT_EQ(room["roomServer"], rooms->Address());
    host.client.SetFixedRegion("eu");
    ASSERT_TRUE(host.client.Connect(rooms->Address(), "",
                                    Post("/functions/getRoomTicket", Json::object(), session).second["result"]));
    PumpUntil([&] { return host.client.IsConnectedAndReady() || host.disconnected; });
    ASSERT_TRUE(host.client.CreateRoom("EBBBB", {}));
    PumpUntil([&] { return host.client.InRoom() || host.disconnected; });
    ASSERT_TRUE(host.client.InRoom());

    // Past the hold from the code's issue, and past twice that, with the process's word on the way as the clocks go
    // (by less than a hold at a time, as they would): the room lives on, and its code is nobody else's.
    constexpr std::int64_t Hold = Server::RoomCodes::HoldSeconds;
    for (const std::int64_t time : {Start + Hold / 2, Start + Hold + 60, Start + 3 * Hold / 2, Start + 2 * Hold + 60}) {
        SetClocks(time);
        const auto [refused, answer] = GetRoom();
        EXPECT_EQ(refused, 503) << answer << " at " << time;
        EXPECT_EQ(answer.value("error", ""), "Every room code is in use; try again later");
    }

    // Once the room has gone, the code comes free when the last word of it has run out.
    ASSERT_TRUE(host.client.LeaveRoom(false));
    PumpUntil([&] { return !host.client.InRoom(); });
    SetClocks(now + Hold + 1);
    const auto [issued, again] = GetRoom();
    EXPECT_EQ(issued, 200) << again;
    EXPECT_EQ(again["result"], "BBBB");
}

}
}
