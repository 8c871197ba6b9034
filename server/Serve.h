#pragma once

#include <charconv>
#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// What the programs of the servers share: their arguments and their life until a stop signal.
namespace Corvane::Server {

inline bool ParsePort(std::string_view text, int& port) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), port);
    return error == std::errc() && end == text.end() && port >= 0 && port <= 65535;
}

/// "scheme://host:port", with an IPv6 host in brackets.
inline std::string AddressOf(std::string_view scheme, const std::string& host, int port) {
    const bool isV6 = host.find(':') != std::string::npos;
    return std::string(scheme) + "://" + (isV6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

/// Starts `TServer` with the options, prints "Listening on" and its address, and serves until SIGINT or SIGTERM. 2 for
/// options that are none, with the usage; 1 when the server cannot start.
template <class TServer, class TOptions>
int Serve(const char* program, const char* usage, const std::optional<TOptions>& options) {
    if (!options) {
        std::fputs(usage, stderr);
        return 2;
    }
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that goes away mid-write must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const TServer server(*options);
        std::printf("Listening on %s\n", server.Address().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        return 1;
    }
    return 0;
}

}
