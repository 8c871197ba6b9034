// Sends arbitrary bytes to the cloud server over loopback, as one connection's request: `tests/fuzz/run [seconds]`.
// Whatever comes, the server answers in HTTP or says nothing, and ends the connection once the client has finished.

#include "server/CloudServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

using namespace Corvane::Server;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

std::filesystem::path Folder() {
    return "/dev/shm/cremio-http-fuzz-" + std::to_string(getpid());
}

CloudServer& Server() {
    static CloudServer server([] {
        std::filesystem::remove_all(Folder());
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        ServerOptions options;
        options.dataFolder = Folder();
        options.port = 0;
        options.maxWatchers = 1;
        options.watchTimeout = std::chrono::milliseconds(10);
        options.clock = [] { return std::int64_t{1'000'000}; };
        return options;
    }());
    return server;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int port = Server().Port();
    const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // From loopback addresses in turn, choosing the port as it connects: one address alone would run out of ports,
    // each held after its close for a while.
    static std::uint32_t next = 0;
    sockaddr_in source{.sin_family = AF_INET};
    source.sin_addr.s_addr = htonl(0x7F000001 + next++ % 60'000);
    const int late = 1;
    setsockopt(connection, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
    Require(bind(connection, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    // The fuzzer's own timer interrupts the calls below; an interrupted connect goes on by itself.
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Require(errno == EINTR);
        pollfd watched{connection, POLLOUT, 0};
        while (poll(&watched, 1, 3000) < 0) Require(errno == EINTR);
        int error = 0;
        socklen_t length = sizeof error;
        Require(getsockopt(connection, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0);
    }
    for (std::size_t sent = 0; sent < size;) {
        const ssize_t count = send(connection, data + sent, size - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        sent += static_cast<std::size_t>(count);
    }
    shutdown(connection, SHUT_WR);
    std::string answer;
    for (;;) {
        pollfd watched{connection, POLLIN, 0};
        const int ready = poll(&watched, 1, 3000);
        if (ready < 0 && errno == EINTR) continue;
        Require(ready == 1);
        char chunk[4096];
        const ssize_t count = recv(connection, chunk, sizeof chunk, 0);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        answer.append(chunk, static_cast<std::size_t>(count));
    }
    close(connection);
    Require(answer.empty() || answer.starts_with("HTTP/1.1 "));
    return 0;
}
