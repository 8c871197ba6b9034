#include "rooms/RoomServer.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <span>

using namespace Corvane::Rooms;

namespace {

constexpr const char* Usage = R"(Usage: cremio-rooms --ticket-key FILE [options]
  --ticket-key FILE   RoomTicketKey.pub from the cloud backend's data folder
  --host ADDRESS      what to listen on (default 127.0.0.1)
  --port NUMBER       0 takes any free port (default 8471)
  --certificate FILE  with --key, serve TLS (both in PEM form)
  --key FILE
)";

bool ParsePort(std::string_view text, int& port) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), port);
    return error == std::errc() && end == text.end() && port >= 0 && port <= 65535;
}

std::optional<RoomServerOptions> ParseOptions(std::span<char*> arguments) {
    if (arguments.size() % 2 != 0) return std::nullopt;
    RoomServerOptions options;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string_view name = arguments[i];
        const char* value = arguments[i + 1];
        if (name == "--ticket-key")
            options.ticketKey = value;
        else if (name == "--host")
            options.host = value;
        else if (name == "--certificate")
            options.certificate = value;
        else if (name == "--key")
            options.privateKey = value;
        else if (name != "--port" || !ParsePort(value, options.port))
            return std::nullopt;
    }
    if (options.ticketKey.empty() || options.certificate.empty() != options.privateKey.empty()) return std::nullopt;
    return options;
}

}

int main(int argumentCount, char** arguments) {
    const auto options = ParseOptions(std::span(arguments, argumentCount).subspan(1));
    if (!options) {
        std::fputs(Usage, stderr);
        return 2;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        const RoomServer server(*options);
        std::printf("Listening on %s\n", server.Address().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cremio-rooms: %s\n", error.what());
        return 1;
    }
    return 0;
}
