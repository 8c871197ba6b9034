#include "server/CloudServer.h"

#include "engine/platform/Files.h"
#include "engine/platform/TemporaryFolder.h"
#include "server/Accounts.h"
#include "server/RoomCodes.h"

#include <atomic>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <set>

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
