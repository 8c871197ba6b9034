/*
 * Runs the cloud server inside the test and speaks to it over real sockets. A Caller trades an
 * access token for a custom token and that for a session, then reads and writes its user's node by
 * revision. The fixtures give each test a folder of its own and a clock moved by hand, so that
 * expiries and limits need no waiting, and CloudStoreTest repeats its cases on SQLite and
 * PostgreSQL. Some cases go beneath HTTP and use RoomCodes and RoomProcesses on the store
 * directly. CloudProcess starts the server as a separate program, where a kill or a second process
 * matters.
 */
#include "server/CloudServer.h"

#include "engine/platform/Files.h"
#include "engine/platform/TemporaryFolder.h"
#include "server/Accounts.h"
#include "server/CloudApi.h"
#include "server/RoomCodes.h"
#include "server/RoomProcesses.h"
#include "tests/support/ScratchDatabase.h"

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace Corvane::Server {
namespace {

using Json = nlohmann::json;

// The same secret signs in as the same user each time, and another secret as someone else.
const std::string AnnsSecret(40, 'a');
const std::string BobsSecret(40, 'b');

struct Answer {
    int status = 0;
    Json body;
};

/// Speaks to the server the way a stranger would: plain HTTP.
struct Caller {
    Answer Send(const std::string& method, const std::string& path, const std::string& body = "") const {
        // The client is made anew for each request and Send changes no field, so several threads
        // may use one Caller at once, as the watchers do.
        httplib::Client client(address);
        if (!trustedCertificate.empty()) client.set_ca_cert_path(trustedCertificate);
        httplib::Request request;
        request.method = method;
        request.path = path;
        request.body = body;
        // A caller who has not signed in still sends the header, with nothing after "Bearer".
        request.headers = {{"Authorization", "Bearer " + session}, {"Content-Type", "application/json"}};
        const auto result = client.send(request);
        // Status 0 means that no HTTP answer came, as when the certificate is refused. A body that
        // is not JSON becomes a discarded value instead of an exception.
        return result ? Answer{result->status, Json::parse(result->body, nullptr, false)} : Answer{};
    }

    // The first of the two steps to a session. If the answer has no "result", `at` throws and the
    // test ends here.
    std::string CustomToken(const std::string& secret) const {
        const Json body{{"data", {{"gamerAccessToken", secret}}}};
        return Send("POST", "/functions/getCustomAuthToken", body.dump()).body.at("result");
    }

    // The second step. A refusal leaves the session and node of an earlier sign-in as they were.
    int SignIn(const std::string& customToken) {
        const Answer answer = Send("POST", "/auth/signIn", Json{{"token", customToken}}.dump());
        if (answer.status == 200) {
            session = answer.body.at("sessionToken");
            node = "/db/users/" + answer.body.at("userId").get<std::string>();
        }
        return answer.status;
    }

    // `revision` is the one the writer last saw, 0 for a node not yet written. An accepted write
    // raises it by one; a stale one gets 409.
    Answer Put(int revision, const Json& value) const {
        return Send("PUT", node, Json{{"revision", revision}, {"value", value}}.dump());
    }

    // The tests fill these by position, as in `Caller{address, session}`, so the first two must
    // keep their places.
    std::string address;
    std::string session{};
    std::string node{};
    std::string trustedCertificate{};
};

/// A bare connection from a loopback address of the test's choosing, as from one of an attacker's many machines.
struct RawConnection {
    RawConnection(int port, const std::string& from) : descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in source{.sin_family = AF_INET};
        inet_pton(AF_INET, from.c_str(), &source.sin_addr);
        sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
        // EXPECT and not ASSERT, which returns from the function and does not compile in a
        // constructor.
        EXPECT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&source), sizeof source), 0) << from;
        EXPECT_EQ(connect(descriptor, reinterpret_cast<sockaddr*>(&target), sizeof target), 0) << from;
    }
    // The object owns its descriptor, so it must not be copied; where many are needed they are
    // held by unique_ptr.
    ~RawConnection() { close(descriptor); }

    // Without MSG_NOSIGNAL, writing to a connection that the server has closed would end the test
    // process with SIGPIPE. The result is ignored, since the dripping thread goes on writing after
    // such a close.
    void Send(std::string_view text) const { send(descriptor, text.data(), text.size(), MSG_NOSIGNAL); }
    /// Whether the server ends the connection, saying nothing, within the time.
    bool EndedWithin(std::chrono::milliseconds time) const {
        pollfd watched{descriptor, POLLIN, 0};
        char byte = 0;
        // poll gives 1 on data and on a close alike, and recv tells them apart: 0 is an orderly
        // end, -1 a reset, and 1 means that the server said something, which counts as false. So
        // does running out of time.
        return poll(&watched, 1, static_cast<int>(time.count())) == 1 && recv(descriptor, &byte, 1, MSG_DONTWAIT) <= 0;
    }

    int descriptor;
};

Caller SignedIn(const std::string& address, const std::string& secret) {
    Caller caller{address};
    EXPECT_EQ(caller.SignIn(caller.CustomToken(secret)), 200);
    return caller;
}

struct CloudServerTest : testing::Test {
    // Virtual so that the store tests can add a database. Tests change the returned copy before
    // they make a server from it.
    virtual ServerOptions Options() {
        ServerOptions options;
        options.dataFolder = folder.Path();
        // The system picks a free port, which the tests then learn from the server.
        options.port = 0;
        // With a single place, a 503 tells a test that a watcher is waiting.
        options.maxWatchers = 1;
        // The clock reads the fixture's `now` through `this`, so a server must not outlive the
        // fixture; the tests keep theirs as locals.
        options.clock = [this] { return now.load(); };
        return options;
    }

    Engine::TemporaryFolder folder;
    // In seconds. Atomic because the server's threads may read it while the test moves it.
    std::atomic<std::int64_t> now = 1'000'000;
};

enum class Store { SQLite, PostgreSQL };

/// Where the store can be either: each case runs on both. PostgreSQL's need a cluster, which `.ci/run` gives them.
struct CloudStoreTest : CloudServerTest, testing::WithParamInterface<Store> {
    void SetUp() override {
        // `scratch` stays empty for SQLite and is set for PostgreSQL, and the other methods tell
        // the two apart by that. A skip here also keeps the test's body from running.
        if (GetParam() == Store::SQLite) return;
        const auto cluster = Testing::ScratchDatabase::Cluster();
        if (!cluster) GTEST_SKIP() << "No PostgreSQL cluster: tests/server/WithPostgreSQL.sh gives one";
        scratch.emplace(*cluster);
    }

    ServerOptions Options() override {
        ServerOptions options = CloudServerTest::Options();
        if (scratch) options.database = scratch->Address();
        return options;
    }

    std::unique_ptr<Database> OpenStore() {
        // Each call opens the store anew, so two calls in one test stand for two processes that
        // share it.
        return Database::Open(scratch ? scratch->Address() : (folder.Path() / "cloud.db").string());
    }

    /// Everything that the store holds, as text.
    std::string Stored() {
        std::string stored;
        if (!scratch) {
            // Every file in the folder is read, not just the database, so text that the store
            // keeps in a side file is found too.
            for (const auto& file : std::filesystem::directory_iterator(folder.Path()))
                stored += Engine::ReadFile(file).value();
            return stored;
        }
        const auto store = OpenStore();
        for (const auto& table :
             store->Run("SELECT table_name FROM information_schema.tables WHERE table_schema = 'public'")) {
            // A table's name cannot be bound as a parameter, so it is joined to the statement; it
            // comes from the database's own list.
            for (const auto& row : store->Run("SELECT * FROM " + std::get<std::string>(table[0]))) {
                for (const auto& value : row) {
                    // Only text is gathered, numbers are passed over. The line break keeps two
                    // neighbouring values from forming a match together.
                    if (const auto* text = std::get_if<std::string>(&value)) stored += *text + "\n";
                }
            }
        }
        return stored;
    }

    std::optional<Testing::ScratchDatabase> scratch;
};

INSTANTIATE_TEST_SUITE_P(Stores, CloudStoreTest, testing::Values(Store::SQLite, Store::PostgreSQL),
                         [](const auto& store) { return store.param == Store::SQLite ? "SQLite" : "PostgreSQL"; });

TEST_P(CloudStoreTest, RefusesForeignForgedAndExpiredTokens) {
    const CloudServer server(Options());
    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    Caller bob = SignedIn(server.Address(), BobsSecret);
    ASSERT_EQ(ann.Put(0, "cake").status, 200);

    // Bob has a session but not for this node, hence 403; a session that nobody holds gives 401.
    // The body is sound for a write at Ann's revision 1, so a refusal cannot be put down to it.
    for (const char* method : {"GET", "PUT", "POST", "DELETE"}) {
        const std::string body = method == std::string("GET") ? "" : R"({"revision":1,"value":0})";
        EXPECT_EQ(bob.Send(method, ann.node, body).status, 403) << method;
        EXPECT_EQ((Caller{server.Address(), std::string(64, '0')}.Send(method, ann.node, body).status), 401) << method;
    }
    EXPECT_EQ(ann.Send("GET", ann.node).body["value"], "cake");

    // A custom token starts with the user's 32 characters, and the expiry starts at position 33.
    // One forgery puts Ann's name in front of Bob's remainder, the other slips a 9 in before the
    // expiry's digits.
    const std::string token = bob.CustomToken(BobsSecret);
    EXPECT_EQ(bob.SignIn(ann.node.substr(ann.node.size() - 32) + token.substr(32)), 401) << "another user's name";
    EXPECT_EQ(bob.SignIn(token.substr(0, 33) + "9" + token.substr(33)), 401) << "a later expiry";
    EXPECT_EQ(bob.SignIn(""), 401);
    // Exactly at the end of its lifetime the token is already refused.
    now += Accounts::CustomTokenLifetime;
    EXPECT_EQ(bob.SignIn(token), 401);
    now += Accounts::SessionLifetime;
    EXPECT_EQ(ann.Send("GET", ann.node).status, 401);

    const std::string stored = Stored();
    EXPECT_NE(stored.find("cake"), std::string::npos) << "what is stored is read";
    // What lies in the store must not be enough to act as Ann, so neither her session nor her
    // access token may stand there as she sent it.
    EXPECT_EQ(stored.find(ann.session), std::string::npos);
    EXPECT_EQ(stored.find(AnnsSecret), std::string::npos);
}

TEST_P(CloudStoreTest, AStaleWriteIsRefusedEvenAfterARemoval) {
    const CloudServer server(Options());
    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    // This is 2^53 + 1, the first whole number that a double cannot hold. Had the value passed
    // through one on its way, it would come back ending in 992.
    const Json value{{"large", 9'007'199'254'740'993LL}};
    EXPECT_EQ(ann.Put(0, value).status, 200);
    const Answer conflict = ann.Put(0, "late");
    EXPECT_EQ(conflict.status, 409);
    // The refusal carries the current revision and value, so the writer can merge without reading
    // again.
    EXPECT_EQ(conflict.body, (Json{{"revision", 1}, {"value", value}}));
    // A removal must not start the revisions over: if it did, the late write at 0 would be
    // accepted and bring the node back.
    EXPECT_TRUE(ann.Send("DELETE", ann.node).body["value"].is_null());
    EXPECT_EQ(ann.Put(0, "late").status, 409);
}

TEST_P(CloudStoreTest, BoundsBodiesNestingAndWatchers) {
    const CloudServer server(Options());
    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    EXPECT_EQ(ann.Put(0, std::string(300'000, 'x')).status, 413);
    // These 100,000 brackets are far fewer bytes than the body refused above, so it is the depth
    // that earns the 400. Reading them by plain recursion could use up the stack.
    EXPECT_EQ(ann.Send("PUT", ann.node,
                       R"({"revision":0,"value":)" + std::string(50'000, '[') + std::string(50'000, ']') + "}")
                  .status,
              400);
    EXPECT_EQ(ann.Send("PUT", ann.node, "{").status, 400);

    // There is room for one watcher: whichever comes second is turned away, and the other hears of the write.
    const auto watch = [&ann] {
        // The writes above were all refused, so the node is still at revision 0 and a watcher who
        // knows 0 has to wait. The one turned away does the writing, so it does not matter which
        // thread comes first.
        const int status = ann.Send("POST", ann.node, R"({"revision":0})").status;
        if (status == 503) ann.Put(0, "news");
        return status;
    };
    auto first = std::async(std::launch::async, watch);
    auto second = std::async(std::launch::async, watch);
    EXPECT_EQ((std::set{first.get(), second.get()}), (std::set{200, 503}));
}

TEST_P(CloudStoreTest, GivesRoomCodesOnlyToPlayersAndAFewAMinute) {
    const CloudServer server(Options());
    EXPECT_EQ(Caller{server.Address()}.Send("POST", "/functions/getRoom", "{}").status, 401);
    EXPECT_EQ((Caller{server.Address(), std::string(64, '0')}.Send("POST", "/functions/getRoom", "{}").status), 401);

    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    const Caller bob = SignedIn(server.Address(), BobsSecret);
    // A whole number of minutes, 16,667 * 60, so the requests share one minute however it is
    // counted. 1'000'080 further down is the start of the next.
    now = 1'000'020;
    std::set<std::string> codes;
    for (int i = 0; i < RoomCodes::PerPlayerPerMinute; ++i) {
        const Answer answer = ann.Send("POST", "/functions/getRoom", "{}");
        ASSERT_EQ(answer.status, 200);
        codes.insert(answer.body["result"].get<std::string>());
    }
    // The set drops duplicates, so its size shows that no code came twice.
    EXPECT_EQ(codes.size(), size_t(RoomCodes::PerPlayerPerMinute));
    EXPECT_EQ(std::ranges::count_if(codes, [](const std::string& code) { return code.size() == 4; }), codes.size());
    EXPECT_EQ(ann.Send("POST", "/functions/getRoom", "{}").status, 429);
    EXPECT_EQ(bob.Send("POST", "/functions/getRoom", "{}").status, 200) << "each player has a share of their own";
    now = 1'000'080;
    EXPECT_EQ(ann.Send("POST", "/functions/getRoom", "{}").status, 200);
}

TEST_F(CloudServerTest, SlowAndIdleClientsHoldNothingThatOthersNeed) {
    using namespace std::chrono_literals;
    ServerOptions options = Options();
    // Short, so that the waits at the end of the test outlast both deadlines.
    options.headerDeadline = options.bodyDeadline = 1s;
    options.maxConnectionsPerAddress = 4;
    const CloudServer server(options);

    // Ten machines hold their share of connections, more than the server has threads: five say nothing, and five send
    // a byte every tenth of a second, of the headers or of a declared body.
    std::vector<std::unique_ptr<RawConnection>> idle, slow;
    // Five addresses for each kind, with four connections each, make 20 idle and 20 slow. Of the
    // slow ones, those with an odd `i` send complete headers first and drip into the body; the
    // even ones never finish a request line. Hence slow[0] and slow[1] below.
    for (int machine = 2; machine < 7; ++machine) {
        for (int i = 0; i < options.maxConnectionsPerAddress; ++i) {
            idle.push_back(std::make_unique<RawConnection>(server.Port(), "127.0.0." + std::to_string(machine)));
            slow.push_back(std::make_unique<RawConnection>(server.Port(), "127.0.1." + std::to_string(machine)));
            if (i % 2) slow.back()->Send("POST /functions/getRoom HTTP/1.1\r\nContent-Length: 1000\r\n\r\n");
        }
    }
    // At most 100 ticks, about ten seconds. Declared after `slow`, the thread is stopped and
    // joined before the connections it writes to are closed.
    const std::jthread dripping([&](const std::stop_token& stop) {
        for (int tick = 0; !stop.stop_requested() && tick < 100; ++tick) {
            for (const auto& connection : slow) connection->Send("G");
            std::this_thread::sleep_for(100ms);
        }
    });

    // One more from a machine that has its share is closed unheard, though it asks in full for what others get.
    const RawConnection extra(server.Port(), "127.0.0.2");
    extra.Send("GET /config HTTP/1.1\r\nHost: cloud\r\n\r\n");
    EXPECT_TRUE(extra.EndedWithin(3s)) << "one more from a machine with its share";
    httplib::Client other(server.Address());
    other.set_connection_timeout(3s);
    other.set_read_timeout(3s);
    const auto answer = other.Get("/config");
    ASSERT_TRUE(answer) << "the others hold the server up";
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(idle.front()->EndedWithin(4s)) << "silent past its deadline";
    // The bytes keep coming all this while, so a deadline that began again with each of them would
    // not run out.
    EXPECT_TRUE(slow[0]->EndedWithin(4s)) << "its headers too slow";
    EXPECT_TRUE(slow[1]->EndedWithin(4s)) << "its body too slow";
}

TEST_P(CloudStoreTest, NewIdentitiesFromOneAddressShareItsLimits) {
    const CloudServer server(Options());
    // Each access token is a new identity, but all of them come from this machine.
    const auto secret = [](int i) { return std::string(40, 'c') + std::to_string(i); };
    std::vector<Caller> callers;
    // One round more than the limit, and that last one must get 429. The defaults can be read from
    // a fresh ServerOptions because Options leaves these limits alone.
    for (int i = 0; i <= ServerOptions{}.signInsPerAddressPerMinute; ++i) {
        Caller caller{server.Address()};
        const int status = caller.SignIn(caller.CustomToken(secret(i)));
        if (status == 200) callers.push_back(caller);
        EXPECT_EQ(status, i < ServerOptions{}.signInsPerAddressPerMinute ? 200 : 429) << i;
    }
    int codes = 0;
    // Every caller asks for a full share of their own, and the sum must stop at the address's
    // limit. This shows something only while the shares together come to more than that limit.
    for (const Caller& caller : callers) {
        for (int i = 0; i < RoomCodes::PerPlayerPerMinute; ++i)
            codes += caller.Send("POST", "/functions/getRoom", "{}").status == 200;
    }
    EXPECT_EQ(codes, RoomCodes::PerAddressPerMinute);

    // A minute renews the sign-ins but not the hourly count of new nodes. The late caller adds one
    // more first write to those that compete for it.
    now += 60;
    Caller late{server.Address()};
    ASSERT_EQ(late.SignIn(late.CustomToken(secret(99))), 200) << "a minute on";
    callers.push_back(late);
    int written = 0;
    for (const Caller& caller : callers) written += caller.Put(0, "cake").status == 200;
    EXPECT_EQ(written, ServerOptions{}.newNodesPerAddressPerHour) << "the new nodes an hour from one address";
    EXPECT_EQ(callers.front().Put(1, "more cake").status, 200) << "a node that is there already";
    // As JSON the string has two quotes besides its MaxNodeBytes characters, which takes it just
    // over.
    EXPECT_EQ(callers.front().Put(2, std::string(CloudApi::MaxNodeBytes, 'x')).status, 413) << "over its quota";
    // The refused write has left the value before it in place.
    EXPECT_EQ(callers.front().Send("GET", callers.front().node).body["value"], "more cake");
}

TEST_P(CloudStoreTest, NeverHandsOutACodeWhoseRoomMayStillBeAlive) {
    // A few hundred codes stand for all of them, so that every one can be drawn and the table fills.
    constexpr std::size_t Codes = 400;
    const auto store = OpenStore();
    RoomCodes codes(*store, Codes);
    constexpr std::int64_t Start = 1'000'000;
    std::set<std::string> issued;
    // A refusal becomes an empty string, which the check for "" below would catch.
    for (std::size_t i = 0; i < Codes; ++i) issued.insert(codes.Next(Start + 1).value_or(""));
    EXPECT_EQ(issued.size(), Codes);
    EXPECT_FALSE(issued.contains(""));
    // This second RoomCodes has handed out nothing itself, so it can know of the codes only from
    // the store. The temporary store lives until the statement ends.
    EXPECT_EQ(RoomCodes(*OpenStore(), Codes).Next(Start + 2), std::nullopt)
        << "every room may still be alive, as another process that shares the store knows too";

    // The room service says which rooms still live once their time is up: only the others come free.
    const std::set<std::string> live{"BBBB", "KBBB", "ZXBB"};
    for (const std::string& code : live) ASSERT_TRUE(issued.contains(code)) << code;
    // "BBB" is too short and "AAAA" uses a letter that codes do not have. Hold must pass over both
    // and still hold the others.
    const std::vector<std::string> said{"BBBB", "BBB", "KBBB", "ZXBB", "AAAA"};
    codes.Hold(said, Start + 2 * RoomCodes::HoldSeconds, Start + 2);
    codes.Hold(said, Start + RoomCodes::HoldSeconds / 2, Start + 3); // a hold is never shortened
    std::set<std::string> again;
    // The codes issued at Start + 1 come free at this moment, except for the three held longer:
    // 400 - 3 = 397 draws must succeed, and the next one must not.
    for (std::size_t i = 0; i + live.size() < Codes; ++i)
        again.insert(codes.Next(Start + 1 + RoomCodes::HoldSeconds).value_or(""));
    EXPECT_EQ(again.size() + live.size(), Codes);
    for (const std::string& code : live) EXPECT_FALSE(again.contains(code)) << code;
    EXPECT_EQ(codes.Next(Start + 1 + RoomCodes::HoldSeconds), std::nullopt);
}

TEST_P(CloudStoreTest, AUserKeepsOnlyTheNewestSessions) {
    const CloudServer server(Options());
    constexpr int Sessions = 16;
    std::vector<Caller> signIns;
    // Seventeen sign-ins, one more than a user may keep. The clock stands still meanwhile, so the
    // time alone cannot tell the oldest, and the limit on sign-ins a minute must leave room for
    // them all.
    for (int i = 0; i <= Sessions; ++i) signIns.push_back(SignedIn(server.Address(), AnnsSecret));
    EXPECT_EQ(signIns[0].Send("GET", signIns[0].node).status, 401) << "the oldest went";
    for (int i = 1; i <= Sessions; ++i) EXPECT_EQ(signIns[i].Send("GET", signIns[i].node).status, 200) << i;
}

TEST_P(CloudStoreTest, KeepsWhatEachRoomProcessLastSaid) {
    const auto store = OpenStore();
    RoomProcesses processes(*store);
    const RoomProcesses::Announcement first{"wss://rooms-1:8471", "europe", 'B', 'K', 100};
    const RoomProcesses::Announcement second{"wss://rooms-2:8471", "europe", 'L', 'Z', 104};
    processes.Announce(first);
    processes.Announce(second);
    // The address identifies a process: the same one again replaces its region, letters and time
    // instead of adding an entry.
    processes.Announce({first.address, "asia", 'B', 'D', 106});
    // Read through a store opened anew, so the answer comes from what was saved. The lists are
    // compared in order.
    EXPECT_EQ(RoomProcesses(*OpenStore()).HeardSince(100),
              (std::vector<RoomProcesses::Announcement>{{first.address, "asia", 'B', 'D', 106}, second}));
    // The second was last heard at 104, so asking from 105 leaves it out.
    EXPECT_EQ(processes.HeardSince(105),
              (std::vector<RoomProcesses::Announcement>{{first.address, "asia", 'B', 'D', 106}}));
}

TEST_P(CloudStoreTest, HandsOutOnlyTheCodesOfRoomProcessesHeardFromLately) {
    const CloudServer server(Options());
    // The file is there once the server has been made, so it must be read after that.
    const std::string key = Engine::ReadFile(folder.Path() / "RoomAnnounceKey").value();
    EXPECT_EQ(std::filesystem::status(folder.Path() / "RoomAnnounceKey").permissions() &
                  std::filesystem::perms::others_read,
              std::filesystem::perms::none);
    // The key goes where a player's session would. It ends at the line break; without one, substr
    // takes the whole text.
    const Caller service{server.Address(), key.substr(0, key.find('\n'))};
    const auto announce = [&](const Caller& from, const std::string& address, const char* first, const char* last) {
        const Json body{{"address", address}, {"region", "europe"}, {"firstLetter", first}, {"lastLetter", last}};
        return from.Send("POST", "/rooms/announce", body.dump()).status;
    };
    const std::string low = "ws://10.0.0.1:8471", high = "ws://10.0.0.2:8471";
    const auto getRoom = [&](const Caller& player, const std::string& region) {
        return player.Send("POST", "/functions/getRoom", Json{{"data", {{"region", region}}}}.dump());
    };
    const auto serverOf = [&](const Caller& player, const std::string& code) {
        const Answer answer = player.Send("POST", "/functions/getRoomServer",
                                          Json{{"data", {{"region", "europe"}, {"code", code}}}}.dump());
        return answer.status == 200 ? answer.body["result"].get<std::string>() : std::to_string(answer.status);
    };
    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    const Caller bob = SignedIn(server.Address(), BobsSecret);

    // Before any process has announced itself, the region's one room service is the players' to find.
    EXPECT_EQ(serverOf(ann, "BBBB"), "404");
    EXPECT_FALSE(getRoom(ann, "europe").body.contains("roomServer"));

    // Only with the key, and only a sound range and address.
    EXPECT_EQ(announce(Caller{server.Address(), std::string(64, '0')}, low, "B", "K"), 401);
    // A player's session is no substitute for the key.
    EXPECT_EQ(announce(ann, low, "B", "K"), 401);
    for (const auto& [address, first, last] : std::vector<std::tuple<std::string, const char*, const char*>>{
             {low, "K", "B"}, {low, "A", "K"}, {low, "BC", "K"}, {"http://10.0.0.1", "B", "K"}, {"ws://a b", "B", "K"}})
        EXPECT_EQ(announce(service, address, first, last), 400) << address << first << last;
    // The two ranges cover the code letters between them, so each code has exactly one server.
    ASSERT_EQ(announce(service, low, "B", "K"), 200);
    ASSERT_EQ(announce(service, high, "L", "Z"), 200);

    const std::string lowLetters = "BCDFGHJK";
    std::set<std::string> servers;
    for (int i = 0; i < 8; ++i) {
        const Answer answer = getRoom(ann, "europe");
        ASSERT_EQ(answer.status, 200);
        const std::string code = answer.body["result"];
        // The first letter alone decides the server, whether for the player who is given the code
        // or for one who joins with it.
        const std::string expected = lowLetters.find(code[0]) != std::string::npos ? low : high;
        EXPECT_EQ(answer.body["roomServer"], expected) << code;
        EXPECT_EQ(serverOf(bob, code), expected) << "a joiner finds it too";
        servers.insert(expected);
    }
    EXPECT_EQ(serverOf(bob, "AAAA"), "404");
    EXPECT_EQ(serverOf(Caller{server.Address()}, "BBBB"), "401");
    EXPECT_FALSE(getRoom(ann, "asia").body.contains("roomServer")) << "a region of its own";

    // The second goes quiet: within a few seconds its codes are no longer handed out, and nobody is sent to it.
    now += RoomProcesses::LatelySeconds / 2;
    ASSERT_EQ(announce(service, low, "B", "K"), 200);
    now += RoomProcesses::LatelySeconds / 2 + 1;
    EXPECT_EQ(serverOf(bob, "ZBBB"), "404");
    EXPECT_EQ(serverOf(bob, "BZZZ"), low);
    for (int i = 0; i < 8; ++i) {
        const Answer answer = getRoom(bob, "europe");
        ASSERT_EQ(answer.status, 200);
        // Codes are now drawn from the first's letters alone, though the second's are still free:
        // nobody could be sent to their rooms.
        EXPECT_NE(lowLetters.find(answer.body["result"].get<std::string>()[0]), std::string::npos) << answer.body;
        EXPECT_EQ(answer.body["roomServer"], low);
    }
    // Then the first: the region has no room service up.
    now += RoomProcesses::LatelySeconds + 1;
    // A region whose processes have all gone quiet gives an error and not a code that nothing
    // serves.
    EXPECT_EQ(getRoom(ann, "europe").status, 503);
    ASSERT_EQ(announce(service, high, "L", "Z"), 200);
    EXPECT_EQ(getRoom(bob, "europe").body["roomServer"], high) << "one that comes back is heard at once";
}

TEST_P(CloudStoreTest, HoldsTheCodesThatARoomProcessSaysLiveOnlyInItsOwnRange) {
    // The value that `now` begins with, so the first codes are issued at Start.
    constexpr std::int64_t Start = 1'000'000;
    ServerOptions options = Options();
    options.roomCodes = 2; // BBBB and CBBB
    const CloudServer server(options);
    const std::string key = Engine::ReadFile(folder.Path() / "RoomAnnounceKey").value();
    const Caller service{server.Address(), key.substr(0, key.find('\n'))};
    // Takes any JSON, so that lists of the wrong shape can be sent as well.
    const auto announce = [&](const Json& codes) {
        const Json body{{"address", "ws://10.0.0.1:8471"},
                        {"region", "europe"},
                        {"firstLetter", "B"},
                        {"lastLetter", "C"},
                        {"codes", codes}};
        return service.Send("POST", "/rooms/announce", body.dump()).status;
    };
    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    const auto getRoom = [&] {
        const Answer answer = ann.Send("POST", "/functions/getRoom", Json{{"data", {{"region", "europe"}}}}.dump());
        return answer.status == 200 ? answer.body["result"].get<std::string>() : std::to_string(answer.status);
    };

    ASSERT_EQ(announce(Json::array()), 200);
    // Both codes go out at Start, and the next request finds none, though the process is up.
    EXPECT_EQ((std::set<std::string>{getRoom(), getRoom()}), (std::set<std::string>{"BBBB", "CBBB"}));
    EXPECT_EQ(getRoom(), "503");
    // Only codes of its own letters, and a bounded list of them: anything else is refused whole.
    for (const Json& codes :
         {Json::array({"DBBB"}), Json::array({"BBBB", "BBB"}), Json::array({"bbbb"}), Json::array({5}), Json("BBBB"),
          Json(std::vector<std::string>(RoomProcesses::MaxCodesPerAnnouncement + 1, "BBBB"))})
        EXPECT_EQ(announce(codes), 400) << codes;

    // BBBB's room outlives the hold from the code's issue; CBBB's had gone, and its process's late word that it lives
    // holds nothing, since a room of a code that nobody holds may be named by anyone.
    now = Start + RoomCodes::HoldSeconds - 60;
    // A minute before the hold from its issue ends, BBBB is named again, in the longest list
    // allowed. Repeating a code within a list is accepted.
    ASSERT_EQ(announce(std::vector<std::string>(RoomProcesses::MaxCodesPerAnnouncement, "BBBB")), 200);
    // One second past the hold from the issue, so CBBB is free, and naming it now must not take it
    // back.
    now = Start + RoomCodes::HoldSeconds + 1;
    ASSERT_EQ(announce(Json::array({"CBBB"})), 200);
    EXPECT_EQ(getRoom(), "CBBB");
    EXPECT_EQ(getRoom(), "503") << "the live room keeps its code";

    // Once the process has not said so for a while, the room is taken to be gone.
    now = Start + 2 * RoomCodes::HoldSeconds - 60;
    // BBBB was last named one HoldSeconds ago, so its hold is over, while CBBB, issued again at
    // Start + HoldSeconds + 1, is still held. The empty list keeps the process among those heard
    // from lately.
    ASSERT_EQ(announce(Json::array()), 200);
    EXPECT_EQ(getRoom(), "BBBB");
}

TEST_P(CloudStoreTest, CodesOfSomeFirstLettersRunOutOnTheirOwn) {
    constexpr std::size_t Codes = 400;
    const auto store = OpenStore();
    RoomCodes codes(*store, Codes);
    // Bit i stands for the letter at place i, so 0b101 takes the first and third, and 0b10 below
    // takes C alone.
    const RoomCodes::LetterSet letters = 0b101; // B and D
    std::set<std::string> issued;
    // The codes are spread evenly over the first letters, so each letter has Codes /
    // Letters.size() of them, and two letters twice that.
    for (std::size_t i = 0; i < Codes / RoomCodes::Letters.size() * 2; ++i)
        issued.insert(codes.Next(1'000, letters).value_or(""));
    EXPECT_EQ(issued.size(), Codes / RoomCodes::Letters.size() * 2);
    for (const std::string& code : issued) EXPECT_TRUE(code[0] == 'B' || code[0] == 'D') << code;
    EXPECT_EQ(codes.Next(1'000, letters), std::nullopt);
    EXPECT_NE(codes.Next(1'000, 0b10), std::nullopt) << "C's are all free";
}

TEST_F(CloudServerTest, OnAnIPv6AddressItsOwnAddressReachesIt) {
    ServerOptions options = Options();
    options.host = "::1";
    const CloudServer server(options);
    // An IPv6 address needs brackets in a URL, or its colons would run into the port's.
    EXPECT_EQ(server.Address(), "http://[::1]:" + std::to_string(server.Port()));
    SignedIn(server.Address(), AnnsSecret);
}

TEST_F(CloudServerTest, SpeaksTlsWhenGivenACertificate) {
    ServerOptions options = Options();
    options.certificate = folder.Path() / "certificate.pem";
    options.privateKey = folder.Path() / "key.pem";
    const std::string command =
        "openssl req -x509 -newkey ed25519 -nodes -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        options.privateKey.string() + "' -out '" + options.certificate.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const CloudServer server(options);
    Caller caller{server.Address()};
    // The handshake fails, so no HTTP answer comes and Send gives 0. Trusting that same file below
    // is all that changes.
    EXPECT_EQ(caller.Send("GET", "/config").status, 0) << "an unknown certificate";
    caller.trustedCertificate = options.certificate;
    EXPECT_EQ(caller.Send("GET", "/config").status, 200);
}

/// `cremio-server` as a process of its own, on the test's data folder and store.
struct CloudProcess {
    explicit CloudProcess(const std::filesystem::path& folder, const std::string& database) {
        // Looked for beside the test's own executable, so the working directory does not matter.
        const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cremio-server";
        // The shell prints its process number and then becomes the server through exec, which
        // keeps that number. Without exec, a kill would hit the shell and leave the server
        // running.
        const std::string command = "echo $$; exec '" + program.string() + "' --port 0 --data '" + folder.string() +
                                    "'" + (database.empty() ? "" : " --database '" + database + "'");
        output.reset(popen(command.c_str(), "r"));
        char listening[64] = {};
        // Waits until the server has printed its address or ended its output; in the second case
        // `address` stays empty, which the tests check. 63 characters and the closing zero fill
        // the buffer.
        if (std::fscanf(output.get(), "%d Listening on %63s", &process, listening) == 2) address = listening;
    }
    ~CloudProcess() { Kill(); }

    void Kill() {
        // The kill must come first, since resetting `output` calls pclose, which waits for the
        // process to end. SIGKILL gives the server no chance to write out what it still holds.
        if (process > 0) kill(process, SIGKILL);
        // With this at 0 and `output` empty, a second call does nothing, so the destructor may
        // follow an explicit Kill.
        process = 0;
        output.reset();
    }

    std::unique_ptr<FILE, int (*)(FILE*)> output{nullptr, pclose};
    int process = 0;
    std::string address;
};

TEST_P(CloudStoreTest, AnAcknowledgedWriteSurvivesAKill) {
    CloudProcess killed(folder.Path(), scratch ? scratch->Address() : "");
    ASSERT_FALSE(killed.address.empty());
    // The 200 is the promise under test: the kill follows at once, and the write must be in the
    // store by then.
    EXPECT_EQ(SignedIn(killed.address, AnnsSecret).Put(0, "kept").status, 200);
    killed.Kill();

    const CloudServer server(Options());
    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    EXPECT_EQ(ann.Send("GET", ann.node).body["value"], "kept");
}

/// Several processes on one PostgreSQL database, as behind one address.
using SharedStoreTest = CloudStoreTest;
// The alias gives these cases a suite name of their own, run on PostgreSQL alone, so `scratch` is
// set in each of them.
INSTANTIATE_TEST_SUITE_P(Stores, SharedStoreTest, testing::Values(Store::PostgreSQL),
                         [](const auto&) { return "PostgreSQL"; });

TEST_P(SharedStoreTest, TwoProcessesServeOneUserAsOne) {
    using namespace std::chrono_literals;
    // One process of its own, and one in this test whose single watcher shows when it waits.
    Engine::TemporaryFolder otherFolder;
    // A data folder of its own leaves the database as the one thing that the two servers share.
    CloudProcess first(otherFolder.Path(), scratch->Address());
    ASSERT_FALSE(first.address.empty());
    ServerOptions options = Options();
    // The other process cannot see the test's `now`, and on different clocks the two would
    // disagree about which sessions have expired.
    options.clock = nullptr;
    options.watchTimeout = 60s;
    const CloudServer second(options);

    const Caller ann = SignedIn(first.address, AnnsSecret);
    // The session and node stay the same; only the server asked is another.
    Caller annAtSecond = ann;
    annAtSecond.address = second.Address();
    EXPECT_EQ(annAtSecond.Send("GET", ann.node).status, 200) << "a session from one is good at the other";
    // The two fallbacks differ, so two files that cannot be read do not pass for equal keys.
    EXPECT_EQ(Engine::ReadFile(otherFolder.Path() / "RoomTicketKey.pub").value_or("one"),
              Engine::ReadFile(folder.Path() / "RoomTicketKey.pub").value_or("other"))
        << "both sign the room tickets with one key";

    // A watcher at the second hears of a write through the first long before its own time is up.
    auto watched = std::async(std::launch::async, [&] {
        httplib::Client client(second.Address());
        // Shorter than the server's 60 seconds of watching: if no word of the write arrives, the
        // client gives up first and the check fails, instead of passing on an answer that only the
        // timeout brought.
        client.set_read_timeout(20s);
        const auto answer = client.Post(ann.node, {{"Authorization", "Bearer " + ann.session}}, R"({"revision":0})",
                                        "application/json");
        return answer ? Json::parse(answer->body, nullptr, false) : Json();
    });
    // Once the one watcher's place is taken, it has read the node and waits; an asker turned away says so.
    while (annAtSecond.Send("POST", ann.node, R"({"revision":-1})").status != 503) std::this_thread::sleep_for(10ms);
    // The asker above gives revision -1, which the node is already past, so it gets an answer at
    // once when the place is free and does not wait in it.
    ASSERT_EQ(ann.Put(0, "cake").status, 200);
    EXPECT_EQ(watched.get(), (Json{{"revision", 1}, {"value", "cake"}}));

    // Two players' devices add to one node at once, each through its own process, and neither addition is lost.
    constexpr int Additions = 25;
    const auto add = [](const Caller& caller, const std::string& who) {
        for (int i = 0; i < Additions; ++i) {
            for (;;) {
                const Answer read = caller.Send("GET", caller.node);
                // The first addition finds the string "cake" and not a list, so it starts from an
                // empty one.
                Json value = read.body["value"].is_array() ? read.body["value"] : Json::array();
                value.push_back(who + std::to_string(i));
                const int status = caller.Put(read.body["revision"].get<int>(), value).status;
                // 409 means that the other device wrote between this read and this write, so the
                // round starts again from a fresh read. Any other refusal ends the work as a
                // failure.
                if (status == 200) break;
                if (status != 409) return false;
            }
        }
        return true;
    };
    auto throughFirst = std::async(std::launch::async, add, ann, "first");
    auto throughSecond = std::async(std::launch::async, add, annAtSecond, "second");
    EXPECT_TRUE(throughFirst.get());
    EXPECT_TRUE(throughSecond.get());
    const Answer both = ann.Send("GET", ann.node);
    // "cake" made revision 1 and each accepted addition raised it by one: 1 + 2 * 25 = 51. Refused
    // attempts leave no trace in it.
    EXPECT_EQ(both.body["revision"], 1 + 2 * Additions);
    std::set<std::string> added;
    for (const Json& item : both.body["value"]) added.insert(item.get<std::string>());
    // The items are all different, so a lost addition would leave the set smaller than 50.
    EXPECT_EQ(added.size(), std::size_t(2 * Additions));
}

}
}
