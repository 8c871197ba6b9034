#include "tests/support/RoomServers.h"

#include "server/CloudServer.h"

#include <csignal>
#include <cstdio>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvane::Testing {

namespace {

using Json = nlohmann::json;

Json Post(const std::string& address, const std::string& path, const Json& body, const std::string& session = "") {
    httplib::Client client(address);
    httplib::Headers headers;
    if (!session.empty()) headers.emplace("Authorization", "Bearer " + session);
    const auto result = client.Post(path, headers, body.dump(), "application/json");
    if (!result || result->status != 200) throw std::runtime_error("The cloud refused " + path);
    return Json::parse(result->body);
}

}

struct RoomServers::Cloud {
    explicit Cloud(Server::ServerOptions options) : server(std::move(options)) {}
    Server::CloudServer server;
};

RoomServers::RoomServers(int fileLimit) {
    Server::ServerOptions options;
    options.dataFolder = folder.Path();
    options.port = 0;
    // Every test player signs in from loopback, many more of them a minute than one household would.
    options.signInsPerAddressPerMinute = 1'000;
    cloud = std::make_unique<Cloud>(options);

    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cremio-rooms";
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("No pipe");
    roomsProcess = fork();
    if (roomsProcess == 0) {
        // Ends with whoever started it, even one that crashed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (fileLimit > 0) {
            const rlimit files{rlim_t(fileLimit), rlim_t(fileLimit)};
            setrlimit(RLIMIT_NOFILE, &files);
        }
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        const std::string key = (folder.Path() / "RoomTicketKey.pub").string();
        execl(program.c_str(), "cremio-rooms", "--port", "0", "--ticket-key", key.c_str(), nullptr);
        _exit(127);
    }
    close(output[1]);
    FILE* reader = fdopen(output[0], "r");
    char address[128] = {};
    const bool started = std::fscanf(reader, "Listening on %127s", address) == 1;
    std::fclose(reader);
    if (!started) throw std::runtime_error("cremio-rooms did not start");
    roomsAddress = address;
}

RoomServers::~RoomServers() {
    if (roomsProcess > 0) {
        kill(roomsProcess, SIGTERM);
        waitpid(roomsProcess, nullptr, 0);
    }
}

std::string RoomServers::CloudAddress() const {
    return cloud->server.Address();
}

RoomServers::Player RoomServers::SignIn(const std::string& secret) const {
    const Json token =
        Post(CloudAddress(), "/functions/getCustomAuthToken", {{"data", {{"gamerAccessToken", secret}}}});
    const Json session = Post(CloudAddress(), "/auth/signIn", {{"token", token.at("result")}});
    return {session.at("userId"), session.at("sessionToken")};
}

std::string RoomServers::TicketFor(const Player& player) const {
    return Post(CloudAddress(), "/functions/getRoomTicket", Json::object(), player.session).at("result");
}

}
