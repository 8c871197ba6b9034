#include "server/CloudServer.h"

#include "engine/platform/Files.h"
#include "engine/platform/TemporaryFolder.h"
#include "server/Accounts.h"
#include "server/CloudApi.h"
#include "server/RoomCodes.h"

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
#include <unistd.h>

namespace Corvane::Server {
namespace {

using Json = nlohmann::json;

const std::string AnnsSecret(40, 'a');
const std::string BobsSecret(40, 'b');

struct Answer {
    int status = 0;
    Json body;
};

/// Speaks to the server the way a stranger would: plain HTTP.
struct Caller {
    Answer Send(const std::string& method, const std::string& path, const std::string& body = "") const {
        httplib::Client client(address);
        if (!trustedCertificate.empty()) client.set_ca_cert_path(trustedCertificate);
        httplib::Request request;
        request.method = method;
        request.path = path;
        request.body = body;
        request.headers = {{"Authorization", "Bearer " + session}, {"Content-Type", "application/json"}};
        const auto result = client.send(request);
        return result ? Answer{result->status, Json::parse(result->body, nullptr, false)} : Answer{};
    }

    std::string CustomToken(const std::string& secret) const {
        const Json body{{"data", {{"gamerAccessToken", secret}}}};
        return Send("POST", "/functions/getCustomAuthToken", body.dump()).body.at("result");
    }

    int SignIn(const std::string& customToken) {
        const Answer answer = Send("POST", "/auth/signIn", Json{{"token", customToken}}.dump());
        if (answer.status == 200) {
            session = answer.body.at("sessionToken");
            node = "/db/users/" + answer.body.at("userId").get<std::string>();
        }
        return answer.status;
    }

    Answer Put(int revision, const Json& value) const {
        return Send("PUT", node, Json{{"revision", revision}, {"value", value}}.dump());
    }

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
        EXPECT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&source), sizeof source), 0) << from;
        EXPECT_EQ(connect(descriptor, reinterpret_cast<sockaddr*>(&target), sizeof target), 0) << from;
    }
    ~RawConnection() { close(descriptor); }

    void Send(std::string_view text) const { send(descriptor, text.data(), text.size(), MSG_NOSIGNAL); }
    /// Whether the server ends the connection, saying nothing, within the time.
    bool EndedWithin(std::chrono::milliseconds time) const {
        pollfd watched{descriptor, POLLIN, 0};
        char byte = 0;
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
    ServerOptions Options() {
        ServerOptions options;
        options.dataFolder = folder.Path();
        options.port = 0;
        options.maxWatchers = 1;
        options.clock = [this] { return now.load(); };
        return options;
    }

    Engine::TemporaryFolder folder;
    std::atomic<std::int64_t> now = 1'000'000;
};

TEST_F(CloudServerTest, RefusesForeignForgedAndExpiredTokens) {
    const CloudServer server(Options());
    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    Caller bob = SignedIn(server.Address(), BobsSecret);
    ASSERT_EQ(ann.Put(0, "cake").status, 200);

    for (const char* method : {"GET", "PUT", "POST", "DELETE"}) {
        const std::string body = method == std::string("GET") ? "" : R"({"revision":1,"value":0})";
        EXPECT_EQ(bob.Send(method, ann.node, body).status, 403) << method;
        EXPECT_EQ((Caller{server.Address(), std::string(64, '0')}.Send(method, ann.node, body).status), 401) << method;
    }
    EXPECT_EQ(ann.Send("GET", ann.node).body["value"], "cake");

    const std::string token = bob.CustomToken(BobsSecret);
    EXPECT_EQ(bob.SignIn(ann.node.substr(ann.node.size() - 32) + token.substr(32)), 401) << "another user's name";
    EXPECT_EQ(bob.SignIn(token.substr(0, 33) + "9" + token.substr(33)), 401) << "a later expiry";
    EXPECT_EQ(bob.SignIn(""), 401);
    now += Accounts::CustomTokenLifetime;
    EXPECT_EQ(bob.SignIn(token), 401);
    now += Accounts::SessionLifetime;
    EXPECT_EQ(ann.Send("GET", ann.node).status, 401);

    for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
        const std::string stored = Engine::ReadFile(file).value();
        EXPECT_EQ(stored.find(ann.session), std::string::npos) << file;
        EXPECT_EQ(stored.find(AnnsSecret), std::string::npos) << file;
    }
}

TEST_F(CloudServerTest, AStaleWriteIsRefusedEvenAfterARemoval) {
    const CloudServer server(Options());
    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    const Json value{{"large", 9'007'199'254'740'993LL}};
    EXPECT_EQ(ann.Put(0, value).status, 200);
    const Answer conflict = ann.Put(0, "late");
    EXPECT_EQ(conflict.status, 409);
    EXPECT_EQ(conflict.body, (Json{{"revision", 1}, {"value", value}}));
    EXPECT_TRUE(ann.Send("DELETE", ann.node).body["value"].is_null());
    EXPECT_EQ(ann.Put(0, "late").status, 409);
}

TEST_F(CloudServerTest, BoundsBodiesNestingAndWatchers) {
    const CloudServer server(Options());
    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    EXPECT_EQ(ann.Put(0, std::string(300'000, 'x')).status, 413);
    EXPECT_EQ(ann.Send("PUT", ann.node,
                       R"({"revision":0,"value":)" + std::string(50'000, '[') + std::string(50'000, ']') + "}")
                  .status,
              400);
    EXPECT_EQ(ann.Send("PUT", ann.node, "{").status, 400);

    // There is room for one watcher: whichever comes second is turned away, and the other hears of the write.
    const auto watch = [&ann] {
        const int status = ann.Send("POST", ann.node, R"({"revision":0})").status;
        if (status == 503) ann.Put(0, "news");
        return status;
    };
    auto first = std::async(std::launch::async, watch);
    auto second = std::async(std::launch::async, watch);
    EXPECT_EQ((std::set{first.get(), second.get()}), (std::set{200, 503}));
}

TEST_F(CloudServerTest, GivesRoomCodesOnlyToPlayersAndAFewAMinute) {
    const CloudServer server(Options());
    EXPECT_EQ(Caller{server.Address()}.Send("POST", "/functions/getRoom", "{}").status, 401);
    EXPECT_EQ((Caller{server.Address(), std::string(64, '0')}.Send("POST", "/functions/getRoom", "{}").status), 401);

    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    const Caller bob = SignedIn(server.Address(), BobsSecret);
    now = 1'000'020;
    std::set<std::string> codes;
    for (int i = 0; i < RoomCodes::PerPlayerPerMinute; ++i) {
        const Answer answer = ann.Send("POST", "/functions/getRoom", "{}");
        ASSERT_EQ(answer.status, 200);
        codes.insert(answer.body["result"].get<std::string>());
    }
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
    options.headerDeadline = options.bodyDeadline = 1s;
    options.maxConnectionsPerAddress = 4;
    const CloudServer server(options);

    // Ten machines hold their share of connections, more than the server has threads: five say nothing, and five send
    // a byte every tenth of a second, of the headers or of a declared body.
    std::vector<std::unique_ptr<RawConnection>> idle, slow;
    for (int machine = 2; machine < 7; ++machine) {
        for (int i = 0; i < options.maxConnectionsPerAddress; ++i) {
            idle.push_back(std::make_unique<RawConnection>(server.Port(), "127.0.0." + std::to_string(machine)));
            slow.push_back(std::make_unique<RawConnection>(server.Port(), "127.0.1." + std::to_string(machine)));
            if (i % 2) slow.back()->Send("POST /functions/getRoom HTTP/1.1\r\nContent-Length: 1000\r\n\r\n");
        }
    }
    const std::jthread dripping([&](const std::stop_token& stop) {
        for (int tick = 0; !stop.stop_requested() && tick < 100; ++tick) {
            for (const auto& connection : slow) connection->Send("G");
            std::this_thread::sleep_for(100ms);
        }
    });

    EXPECT_TRUE(RawConnection(server.Port(), "127.0.0.2").EndedWithin(3s)) << "one more from a machine with its share";
    httplib::Client other(server.Address());
    other.set_connection_timeout(3s);
    other.set_read_timeout(3s);
    const auto answer = other.Get("/config");
    ASSERT_TRUE(answer) << "the others hold the server up";
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(idle.front()->EndedWithin(4s)) << "silent past its deadline";
    EXPECT_TRUE(slow[0]->EndedWithin(4s)) << "its headers too slow";
    EXPECT_TRUE(slow[1]->EndedWithin(4s)) << "its body too slow";
}

TEST_F(CloudServerTest, NewIdentitiesFromOneAddressShareItsLimits) {
    const CloudServer server(Options());
    // Each access token is a new identity, but all of them come from this machine.
    const auto secret = [](int i) { return std::string(40, 'c') + std::to_string(i); };
    std::vector<Caller> callers;
    for (int i = 0; i <= ServerOptions{}.signInsPerAddressPerMinute; ++i) {
        Caller caller{server.Address()};
        const int status = caller.SignIn(caller.CustomToken(secret(i)));
        if (status == 200) callers.push_back(caller);
        EXPECT_EQ(status, i < ServerOptions{}.signInsPerAddressPerMinute ? 200 : 429) << i;
    }
    int codes = 0;
    for (const Caller& caller : callers) {
        for (int i = 0; i < RoomCodes::PerPlayerPerMinute; ++i)
            codes += caller.Send("POST", "/functions/getRoom", "{}").status == 200;
    }
    EXPECT_EQ(codes, RoomCodes::PerAddressPerMinute);

    now += 60;
    Caller late{server.Address()};
    ASSERT_EQ(late.SignIn(late.CustomToken(secret(99))), 200) << "a minute on";
    callers.push_back(late);
    int written = 0;
    for (const Caller& caller : callers) written += caller.Put(0, "cake").status == 200;
    EXPECT_EQ(written, ServerOptions{}.newNodesPerAddressPerHour) << "the new nodes an hour from one address";
    EXPECT_EQ(callers.front().Put(1, "more cake").status, 200) << "a node that is there already";
    EXPECT_EQ(callers.front().Put(2, std::string(CloudApi::MaxNodeBytes, 'x')).status, 413) << "over its quota";
    EXPECT_EQ(callers.front().Send("GET", callers.front().node).body["value"], "more cake");
}

TEST(RoomCodes, NeverHandsOutACodeWhoseRoomMayStillBeAlive) {
    RoomCodes codes;
    constexpr std::int64_t Start = 1'000'000;
    std::set<std::string> issued;
    for (std::size_t i = 0; i < RoomCodes::Count(); ++i) issued.insert(codes.Next(Start + 1).value_or(""));
    EXPECT_EQ(issued.size(), RoomCodes::Count());
    EXPECT_FALSE(issued.contains(""));
    EXPECT_EQ(codes.Next(Start + 2), std::nullopt) << "every room may still be alive";

    // The room service says which rooms still live once their time is up: only the others come free.
    const std::set<std::string> live{"BBBB", "ZZZZ", "KXCD"};
    for (const std::string& code : live) codes.Hold(code, Start + 2 * RoomCodes::HoldSeconds);
    codes.Hold("BBB", Start + 2 * RoomCodes::HoldSeconds);
    std::set<std::string> again;
    for (std::size_t i = 0; i + live.size() < RoomCodes::Count(); ++i)
        again.insert(codes.Next(Start + 1 + RoomCodes::HoldSeconds).value_or(""));
    EXPECT_EQ(again.size() + live.size(), RoomCodes::Count());
    for (const std::string& code : live) EXPECT_FALSE(again.contains(code)) << code;
    EXPECT_EQ(codes.Next(Start + 1 + RoomCodes::HoldSeconds), std::nullopt);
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
    EXPECT_EQ(caller.Send("GET", "/config").status, 0) << "an unknown certificate";
    caller.trustedCertificate = options.certificate;
    EXPECT_EQ(caller.Send("GET", "/config").status, 200);
}

TEST_F(CloudServerTest, AnAcknowledgedWriteSurvivesAKill) {
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cremio-server";
    const std::string command =
        "echo $$; exec '" + program.string() + "' --port 0 --data '" + folder.Path().string() + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    int process = 0;
    char address[64] = {};
    ASSERT_EQ(std::fscanf(output.get(), "%d Listening on %63s", &process, address), 2);
    EXPECT_EQ(SignedIn(address, AnnsSecret).Put(0, "kept").status, 200);
    kill(process, SIGKILL);
    output.reset();

    const CloudServer server(Options());
    const Caller ann = SignedIn(server.Address(), AnnsSecret);
    EXPECT_EQ(ann.Send("GET", ann.node).body["value"], "kept");
}

}
}
