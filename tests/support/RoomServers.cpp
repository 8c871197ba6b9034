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
#include <vector>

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

RoomServers::RoomServers(const Place& place) {
    Server::ServerOptions options;
    options.dataFolder = folder.Path();
    options.port = 0;
    options.host = place.host;
    options.certificate = place.certificate;
    options.privateKey = place.privateKey;
    // Every test player connects and signs in from this machine, many more of them at once and a minute than one
    // household would.
    options.maxConnectionsPerAddress = 1'000;
    options.signInsPerAddressPerMinute = 1'000;
    cloud = std::make_unique<Cloud>(options);

    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cremio-rooms";
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("No pipe");
    roomsProcess = fork();
    if (roomsProcess == 0) {
        // Ends with whoever started it, even one that crashed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (place.fileLimit > 0) {
            const rlimit files{rlim_t(place.fileLimit), rlim_t(place.fileLimit)};
            setrlimit(RLIMIT_NOFILE, &files);
        }
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        const std::string key = (folder.Path() / "RoomTicketKey.pub").string();
        std::vector<std::string> words{"cremio-rooms", "--port", "0", "--ticket-key", key, "--host", place.host};
        // Every player of a test is on this machine: each a client, and perhaps a host, from the one address.
        words.insert(words.end(), {"--clients-per-address", "1000", "--rooms-per-address", "1000"});
        if (!place.certificate.empty())
            words.insert(words.end(),
                         {"--certificate", place.certificate.string(), "--key", place.privateKey.string()});
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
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
