#include "rooms/RoomServer.h"
#include "server/Serve.h"

#include <charconv>
#include <optional>
#include <span>

using namespace Corvane::Rooms;
using Corvane::Server::ParsePort;
using Corvane::Server::Serve;

namespace {

constexpr const char* Usage = R"(Usage: cremio-rooms --ticket-key FILE [options]
  --ticket-key FILE   RoomTicketKey.pub from the cloud backend's data folder
  --host ADDRESS      what to listen on (default 127.0.0.1)
  --port NUMBER       0 takes any free port (default 8471)
  --certificate FILE  with --key, serve TLS (both in PEM form)
  --key FILE
  --clients-per-address NUMBER   connections at once from one address (default 64)
  --rooms-per-address NUMBER     rooms that one address has made and that exist (default 32)
  --failed-joins NUMBER          joins that may fail at once for a user, an address and a connection, for a load test
)";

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
        else if (name == "--clients-per-address" || name == "--rooms-per-address" || name == "--failed-joins") {
            int number = 0;
            const std::string_view text = value;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (error != std::errc() || end != text.data() + text.size() || number <= 0) return std::nullopt;
            RoomLimits& limits = options.limits;
            if (name == "--clients-per-address") {
                limits.maxClientsPerAddress = std::size_t(number);
            } else if (name == "--rooms-per-address") {
                limits.maxRoomsPerAddress = std::size_t(number);
            } else {
                limits.failedJoinBurst = limits.failedJoinBurstPerAddress = number;
                limits.maxFailedJoinsPerConnection = number;
            }
        } else if (name != "--port" || !ParsePort(value, options.port))
            return std::nullopt;
    }
    if (options.ticketKey.empty() || options.certificate.empty() != options.privateKey.empty()) return std::nullopt;
    return options;
}

}

int main(int argumentCount, char** arguments) {
    return Serve<RoomServer>("cremio-rooms", Usage, ParseOptions(std::span(arguments, argumentCount).subspan(1)));
}
