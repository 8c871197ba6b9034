#include "server/CloudServer.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

using namespace Corvane::Server;

namespace {

constexpr const char* Usage = R"(Usage: cremio-server [options]
  --data FOLDER       the database and RemoteConfig.json (default $XDG_DATA_HOME/cremio-server)
  --host ADDRESS      what to listen on (default 127.0.0.1)
  --port NUMBER       0 takes any free port (default 8470)
  --certificate FILE  with --key, serve TLS (both in PEM form)
  --key FILE
)";

std::filesystem::path DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome) return std::filesystem::path(dataHome) / "cremio-server";
    return std::filesystem::path(home ? home : ".") / ".local/share/cremio-server";
}

bool ParsePort(std::string_view text, int& port) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), port);
    return error == std::errc() && end == text.end() && port >= 0 && port <= 65535;
}

std::optional<ServerOptions> ParseOptions(std::span<char*> arguments) {
    if (arguments.size() % 2 != 0) return std::nullopt;
    ServerOptions options;
    options.dataFolder = DefaultDataFolder();
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string_view name = arguments[i];
        const char* value = arguments[i + 1];
        if (name == "--data")
            options.dataFolder = value;
        else if (name == "--host")
            options.host = value;
        else if (name == "--certificate")
            options.certificate = value;
        else if (name == "--key")
            options.privateKey = value;
        else if (name != "--port" || !ParsePort(value, options.port))
            return std::nullopt;
    }
    if (options.certificate.empty() != options.privateKey.empty()) return std::nullopt;
    return options;
}

}

int main(int argumentCount, char** arguments) {
    const auto options = ParseOptions(std::span(arguments, argumentCount).subspan(1));
    if (!options) {
        std::fputs(Usage, stderr);
        return 2;
    }

    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        const CloudServer server(*options);
        std::printf("Listening on %s\n", server.Address().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cremio-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
