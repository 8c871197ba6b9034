/*
 * Runs the servers for a test: one cloud inside this process, further clouds and the room services
 * as child programs. The constructor starts the first cloud, then the other clouds, then the room
 * processes, because later ones are given the database, key paths or address of earlier ones.
 * Children report their address through their standard output, and tests then reach them by index.
 * The destructor stops the children before the members they depend on, such as the database and
 * the folders, are destroyed.
 */
#include "tests/support/RoomServers.h"

#include "server/CloudServer.h"
#include "server/RoomCodes.h"
#include "tests/support/ScratchDatabase.h"

#include <csignal>
#include <cstdio>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Corvane::Testing {

namespace {

using Json = nlohmann::json;

// Throws unless the answer is a 200, so callers can read the JSON straight away. Without a session
// no Authorization header is sent, as when signing in.
Json Post(const std::string& address, const std::string& path, const Json& body, const std::string& session = "") {
    httplib::Client client(address);
    httplib::Headers headers;
    if (!session.empty()) headers.emplace("Authorization", "Bearer " + session);
    const auto result = client.Post(path, headers, body.dump(), "application/json");
    if (!result || result->status != 200)
        throw std::runtime_error("The cloud refused " + path + (result ? ": " + result->body : std::string()));
    return Json::parse(result->body);
}

}

// Defined here so that the header needs no server code; the destructor of RoomServers must
// therefore stay in a file where this type is complete.
struct RoomServers::Cloud {
    explicit Cloud(Server::ServerOptions options) : server(std::move(options)) {}
    Server::CloudServer server;
};

namespace {

/// Starts one of the servers' programs beside this one with `arguments`, and reads where it listens.
std::pair<int, std::string> StartProgram(const char* name, std::vector<std::string> arguments, int fileLimit) {
    // Found through the running executable, so the working directory doesn't matter.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
    // The argument list is built before the fork, because allocating in the child of a process
    // with several threads can deadlock. The pointers refer into `arguments`, and execv needs the
    // null at the end.
    std::vector<char*> words{const_cast<char*>(name)};
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("No pipe");
    const int process = fork();
    if (process == 0) {
        // Ends with whoever started it, even one that crashed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Set after the fork, so the limit binds the child and not the test itself.
        if (fileLimit > 0) {
            const rlimit files{rlim_t(fileLimit), rlim_t(fileLimit)};
            setrlimit(RLIMIT_NOFILE, &files);
        }
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        execv(program.c_str(), words.data());
        // Reached only if execv failed. Unlike exit, _exit runs none of the exit handlers copied
        // from the parent and flushes none of its buffers.
        _exit(127);
    }
    // With this end left open in the parent, the read below would never see the end of the output
    // if the child died before printing its address.
    close(output[1]);
    FILE* reader = fdopen(output[0], "r");
    char address[128] = {};
    // Blocks until the child prints its address or its output ends; 127 characters leave room for
    // the terminating null.
    const bool started = std::fscanf(reader, "Listening on %127s", address) == 1;
    std::fclose(reader);
    if (!started) throw std::runtime_error(std::string(name) + " did not start");
    return {process, address};
}

}

RoomServers::RoomServers(const Place& place) {
    Server::ServerOptions options;
    options.dataFolder = folder.Path();
    // Port 0 lets the system pick a free one, so the real address must be asked for afterwards.
    options.port = 0;
    options.host = place.host;
    options.certificate = place.certificate;
    options.privateKey = place.privateKey;
    if (const auto cluster = ScratchDatabase::Cluster()) {
        database = std::make_unique<ScratchDatabase>(*cluster);
        options.database = database->Address();
    }
    // Checked before the loop below, which dereferences `database` for each further cloud.
    if (place.clouds > 1 && !database)
        throw std::runtime_error("Several clouds share a PostgreSQL store: CREMIO_TEST_DATABASE names none");
    // Every test player connects and signs in from this machine, many more of them at once and a minute than one
    // household would.
    options.maxConnectionsPerAddress = 1'000;
    options.signInsPerAddressPerMinute = 1'000;
    cloud = std::make_unique<Cloud>(options);
    const auto tls = [&](std::vector<std::string>& arguments) {
        if (place.certificate.empty()) return;
        arguments.insert(arguments.end(),
                         {"--certificate", place.certificate.string(), "--key", place.privateKey.string()});
    };
    for (int i = 1; i < place.clouds; ++i) {
        // Kept in a member because the program uses the folder until the destructor has stopped
        // it.
        const auto& data = *otherFolders.emplace_back(std::make_unique<Engine::TemporaryFolder>());
        std::vector<std::string> arguments{
            "--port", "0", "--host", place.host, "--data", data.Path().string(), "--database", database->Address()};
        tls(arguments);
        const auto [process, address] = StartProgram("cremio-server", arguments, 0);
        otherClouds.push_back({process, address});
    }

    // Lies in the data folder of the first cloud, which was constructed above.
    const std::string key = (folder.Path() / "RoomTicketKey.pub").string();
    for (int i = 0; i < place.roomsProcesses; ++i) {
        // Every player of a test is on this machine: each a client, and perhaps a host, from the one address.
        std::vector<std::string> arguments{"--port",
                                           "0",
                                           "--ticket-key",
                                           key,
                                           "--host",
                                           place.host,
                                           "--clients-per-address",
                                           "1000",
                                           "--rooms-per-address",
                                           "1000"};
        tls(arguments);
        // A single room process has no range to announce, and the constructor returns without
        // waiting for it.
        if (place.roomsProcesses > 1) {
            const auto [first, last] = LettersOf(std::size_t(i), std::size_t(place.roomsProcesses));
            arguments.insert(arguments.end(), {"--announce", CloudAddress(), "--announce-key",
                                               (folder.Path() / "RoomAnnounceKey").string(), "--letters",
                                               std::string{first, '-', last}});
        }
        const auto [process, address] = StartProgram("cremio-rooms", arguments, place.fileLimit);
        rooms.push_back({process, address});
    }
    if (place.roomsProcesses <= 1) return;

    // Each has been heard once the cloud sends a code of its range to it.
    const Player watcher = SignIn(std::string(40, 'w'));
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        // Repeating the first letter of a range gives a code that belongs to that process.
        const std::string code(Server::RoomCodes::CodeLength, LettersOf(i).first);
        for (int tries = 0;; ++tries) {
            httplib::Client client(CloudAddress());
            const auto answer =
                client.Post("/functions/getRoomServer", {{"Authorization", "Bearer " + watcher.session}},
                            Json{{"data", {{"code", code}}}}.dump(), "application/json");
            if (answer && answer->status == 200 && Json::parse(answer->body).at("result") == rooms[i].address) break;
            // After 200 pauses of 50 ms, about 10 seconds for each process.
            if (tries == 200) throw std::runtime_error("A room process was never heard from");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

RoomServers::~RoomServers() {
    for (const auto* programs : {&rooms, &otherClouds}) {
        for (const Program& program : *programs) {
            // A killed process has the id 0, and kill with 0 would signal this program's whole
            // process group.
            if (program.process <= 0) continue;
            kill(program.process, SIGTERM);
            // Waits for the exit, so no zombie remains and the process no longer uses its folder
            // or database.
            waitpid(program.process, nullptr, 0);
        }
    }
}

// Returns once the process is gone. Its entry stays with the id 0, so the other indexes and the
// letter ranges don't shift, and a second call does nothing.
void RoomServers::KillRoomsProcess(std::size_t index) {
    Program& program = rooms.at(index);
    if (program.process <= 0) return;
    kill(program.process, SIGKILL);
    waitpid(program.process, nullptr, 0);
    program.process = 0;
}

std::pair<char, char> RoomServers::LettersOf(std::size_t index) const {
    return LettersOf(index, rooms.size());
}

// Splits the letters into adjoining ranges without gaps. With 24 letters and 5 processes, index 0
// gets positions 0 to 3 and index 1 gets 4 to 8. There must be at least as many letters as
// processes, or a range would be empty.
std::pair<char, char> RoomServers::LettersOf(std::size_t index, std::size_t processes) {
    const std::size_t first = index * Server::RoomCodes::Letters.size() / processes;
    const std::size_t last = (index + 1) * Server::RoomCodes::Letters.size() / processes - 1;
    return {Server::RoomCodes::Letters[first], Server::RoomCodes::Letters[last]};
}

// Index 0 is the cloud in this process, so index 1 is the first entry of otherClouds.
std::string RoomServers::CloudAddress(std::size_t index) const {
    return index == 0 ? cloud->server.Address() : otherClouds.at(index - 1).address;
}

// Trades the secret for a token, then the token for a session. Functions wrap arguments in "data"
// and answers in "result"; the sign-in route uses neither.
RoomServers::Player RoomServers::SignIn(const std::string& secret, std::size_t cloud) const {
    const Json token =
        Post(CloudAddress(cloud), "/functions/getCustomAuthToken", {{"data", {{"gamerAccessToken", secret}}}});
    const Json session = Post(CloudAddress(cloud), "/auth/signIn", {{"token", token.at("result")}});
    return {session.at("userId"), session.at("sessionToken")};
}

// Doesn't throw on a refusal, unlike Post, so tests can check for one. Status 0 means that no HTTP
// answer came, and the text is then the connection error.
std::pair<int, std::string> RoomServers::Call(std::size_t cloud, const Player& player, const std::string& function,
                                              const std::map<std::string, std::string>& data) const {
    httplib::Client client(CloudAddress(cloud));
    const auto answer = client.Post("/functions/" + function, {{"Authorization", "Bearer " + player.session}},
                                    Json{{"data", data}}.dump(), "application/json");
    if (!answer) return {0, httplib::to_string(answer.error())};
    return {answer->status, answer->body};
}

std::string RoomServers::TicketFor(const Player& player) const {
    // An explicit object is sent because a default Json would be written as null.
    return Post(CloudAddress(), "/functions/getRoomTicket", Json::object(), player.session).at("result");
}

}
