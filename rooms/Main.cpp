/*
 * Turns the command line into settings for a room server and for the announcer that may go with
 * it, and hands both to `Serve` to run. `main` drops the program's name and passes the rest to
 * `ParseOptions`, whose empty result stands for a command line that cannot be used.
 * `AnnouncedRoomServer` is the type that `Serve` is given: it starts the server first and adds the
 * announcer only when a cloud is named.
 */
#include "rooms/Announcer.h"
#include "rooms/RoomServer.h"
#include "server/RoomCodes.h"
#include "server/Serve.h"

#include <charconv>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

using namespace Corvane::Rooms;
using Corvane::Server::ParsePort;
using Corvane::Server::Serve;

namespace {

// The defaults named here are plain text, while `ParseOptions` leaves an option that is not given
// as its struct initialised it: a default changed in one place has to be changed in the other.
constexpr const char* Usage = R"(Usage: cremio-rooms --ticket-key FILE [options]
  --ticket-key FILE   RoomTicketKey.pub from the cloud backend's data folder
  --host ADDRESS      what to listen on (default 127.0.0.1)
  --port NUMBER       0 takes any free port (default 8471)
  --certificate FILE  with --key, serve TLS (both in PEM form)
  --key FILE
  --clients-per-address NUMBER   connections at once from one address (default 64)
  --rooms-per-address NUMBER     rooms that one address has made and that exist (default 32)
  --failed-joins NUMBER          joins that may fail at once for a user, an address and a connection, for a load test
  --announce URL        the cloud backend, to which this process says every few seconds where it is and which codes
                        it serves, so that new rooms come to it only while it is up, and the codes of its live rooms,
                        so that none is handed out again while its room lives
  --announce-key FILE   with --announce: RoomAnnounceKey from the cloud's data folder
  --announce-certificate FILE    a PEM file to trust for the cloud
  --letters FIRST-LAST  the first letters after the region's of the codes that it serves (default B-Z, all)
  --region TOKEN        the region whose rooms it serves (default every region)
  --public-address URL  where players reach it, if not where it listens, such as wss://rooms-2.example:8471
)";

/// The room service, and what announces it when the cloud is named.
struct Options {
    RoomServerOptions server;
    AnnounceOptions announce;
};

class AnnouncedRoomServer {
public:
    explicit AnnouncedRoomServer(const Options& options) : server(options.server) {
        // By now the server listens, so its address carries the port that the system chose when
        // `--port 0` was given.
        if (!options.announce.cloud.empty())
            announcer = std::make_unique<Announcer>(options.announce, server.Address(), server.Codes());
    }
    std::string Address() const { return server.Address(); }

private:
    // Declared before the announcer, so that it is built first and destroyed last: the codes
    // handed to the announcer belong to it.
    RoomServer server;
    std::unique_ptr<Announcer> announcer;
};

// Takes a range such as `C-F`, whose ends become `firstLetter` and `lastLetter`; `C-C` is a range
// of one. On failure `announce` is left as it was.
bool ParseLetters(std::string_view text, AnnounceOptions& announce) {
    using Corvane::Server::RoomCodes;
    if (text.size() != 3 || text[1] != '-') return false;
    const auto first = RoomCodes::Letters.find(text[0]), last = RoomCodes::Letters.find(text[2]);
    // The order is that of places in `RoomCodes::Letters`, so a range written backwards is
    // refused.
    if (first == std::string_view::npos || last == std::string_view::npos || first > last) return false;
    announce.firstLetter = text[0];
    announce.lastLetter = text[2];
    return true;
}

std::optional<Options> ParseOptions(std::span<char*> arguments) {
    // Options come in pairs of name and value, which is what lets the loop read `arguments[i + 1]`
    // unchecked. An option given twice keeps its last value.
    if (arguments.size() % 2 != 0) return std::nullopt;
    Options both;
    RoomServerOptions& options = both.server;
    AnnounceOptions& announce = both.announce;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string_view name = arguments[i];
        const char* value = arguments[i + 1];
        if (name == "--announce")
            announce.cloud = value;
        else if (name == "--announce-key")
            announce.key = value;
        else if (name == "--announce-certificate")
            announce.cloudCertificate = value;
        else if (name == "--region")
            announce.region = value;
        else if (name == "--public-address")
            announce.address = value;
        else if (name == "--letters") {
            if (!ParseLetters(value, announce)) return std::nullopt;
        } else if (name == "--ticket-key")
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
            // `from_chars` stops at the first character that is no digit, so `64x` parses as 64
            // and only the check of `end` refuses it. Numbers above zero alone get through, which
            // the casts to `std::size_t` below rely on.
            if (error != std::errc() || end != text.data() + text.size() || number <= 0) return std::nullopt;
            RoomLimits& limits = options.limits;
            if (name == "--clients-per-address") {
                limits.maxClientsPerAddress = std::size_t(number);
            } else if (name == "--rooms-per-address") {
                limits.maxRoomsPerAddress = std::size_t(number);
            } else {
                // One number sets all three limits, since whichever stayed low would still stop a
                // load test.
                limits.failedJoinBurst = limits.failedJoinBurstPerAddress = number;
                limits.maxFailedJoinsPerConnection = number;
            }
        } else if (name != "--port" || !ParsePort(value, options.port))
            return std::nullopt;
    }
    // A certificate and its key come together or not at all. The server turns to TLS on the
    // certificate alone, so a lone `--key` would otherwise leave it serving plain `ws`.
    if (options.ticketKey.empty() || options.certificate.empty() != options.privateKey.empty()) return std::nullopt;
    if (announce.cloud.empty() != announce.key.empty()) return std::nullopt;
    return both;
}

}

int main(int argumentCount, char** arguments) {
    return Serve<AnnouncedRoomServer>("cremio-rooms", Usage,
                                      ParseOptions(std::span(arguments, argumentCount).subspan(1)));
}
