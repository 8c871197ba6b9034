// Feeds arbitrary requests to the cloud's handling of them, signed in and not: `tests/fuzz/run [seconds]`. Every
// answer is JSON with a status of its own.

#include "server/CloudApi.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

using namespace Corvane::Server;

namespace {

void Require(bool condition) {
    // A trap ends the process, which the fuzzer records as a find, and unlike assert it does not
    // depend on NDEBUG.
    if (!condition) __builtin_trap();
}

// One server and one signed-in user, made by requests as a client would send them: a token for a
// secret, then a session for the token. The session gives the bearer and the path of the user's
// own node.
struct Cloud {
    Cloud() : api(Options()) {
        const std::string secret(40, 's');
        const auto token = api.Handle({"POST", "/functions/getCustomAuthToken", "",
                                       R"({"data":{"gamerAccessToken":")" + secret + R"("}})", "fuzz"});
        const auto signedIn =
            api.Handle({"POST", "/auth/signIn", "",
                        nlohmann::json{{"token", nlohmann::json::parse(token.json)["result"]}}.dump(), "fuzz"});
        const auto session = nlohmann::json::parse(signedIn.json);
        Require(signedIn.status == 200);
        bearer = session["sessionToken"];
        node = "/db/users/" + session["userId"].get<std::string>();
        // Options empties the folder before the api is built, so a key found here was written by
        // this api and not left by an earlier run.
        std::ifstream(Folder() / "RoomAnnounceKey") >> announceKey;
        Require(!announceKey.empty());
    }

    /// Memory, not a disk: every write is flushed.
    static std::filesystem::path Folder() { return "/dev/shm/cremio-cloud-fuzz-" + std::to_string(getpid()); }

    static ServerOptions Options() {
        ServerOptions options;
        options.dataFolder = Folder();
        std::filesystem::remove_all(options.dataFolder);
        options.maxWatchers = 0;
        options.watchTimeout = std::chrono::milliseconds(0);
        // The clock stands still, so what the api reads from it is the same for every input.
        options.clock = [] { return std::int64_t{1'000'000}; };
        return options;
    }

    CloudApi api;
    std::string bearer;
    std::string announceKey;
    std::string node;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept from input to input, so a find may need the inputs that ran before it.
    static Cloud cloud;
    static const bool removed = std::atexit([] { std::filesystem::remove_all(Cloud::Options().dataFolder); }) == 0;
    (void)removed;
    if (size < 2) return 0;
    static const char* const Methods[] = {"GET", "POST", "PUT", "DELETE"};
    static const char* const Paths[] = {"/functions/getCustomAuthToken",
                                        "/functions/getRoom",
                                        "/functions/getRoomTicket",
                                        "/functions/getRoomServer",
                                        "/rooms/announce",
                                        "/auth/signIn",
                                        "/config",
                                        "/db/users/"};
    // The first byte picks the method, the second both the path and the caller. A second byte of
    // 64, for example, leaves remainder 4, the announce route, and has the bit 0x40 set, so the
    // announce key goes with it.
    ApiRequest request;
    request.method = Methods[data[0] % 4];
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split = std::min(rest.find('\n'), rest.size());
    // The path is one of the routes, the caller's node, or what the input says.
    switch (data[1] % 10) {
    case 8: request.path = cloud.node; break;
    case 9: request.path = std::string(rest.substr(0, split)); break;
    default: request.path = Paths[data[1] % 10];
    }
    // Signed in, a room process, or nobody.
    request.bearer = data[1] & 0x80 ? cloud.bearer : data[1] & 0x40 ? cloud.announceKey : "";
    // The body is what follows the first newline. Without one it is the whole rest, which
    // remainder 9 then uses as the path too.
    request.body = std::string(rest.substr(split == rest.size() ? 0 : split + 1));
    request.address = "fuzz";
    const ApiResponse answer = cloud.api.Handle(request);
    Require(answer.status >= 200 && answer.status < 600);
    // An empty answer fails here as well, since it is no JSON value.
    Require(nlohmann::json::accept(answer.json));
    return 0;
}
