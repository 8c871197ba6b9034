#include "server/CloudApi.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Corvane::Server {

namespace {

using Json = nlohmann::json;

constexpr int MaxNesting = 32;
constexpr std::string_view NodePrefix = "/db/users/";

/// Ends a request with an error status.
struct Refusal {
    int status;
    const char* reason;
};

ApiResponse Answer(const Json& body, int status = 200) {
    return {status, body.dump()};
}

ApiResponse Answer(const Node& node, int status = 200) {
    return {status, R"({"revision":)" + std::to_string(node.revision) + R"(,"value":)" + node.json + "}"};
}

Json ParseBody(const ApiRequest& request) {
    const auto limitNesting = [](int depth, Json::parse_event_t, Json&) {
        if (depth > MaxNesting) throw Refusal{400, "The body is nested too deeply"};
        return true;
    };
    return Json::parse(request.body, limitNesting);
}

std::int64_t RevisionOf(const Json& body) {
    const Json& revision = body.at("revision");
    if (!revision.is_number_integer()) throw Refusal{400, "The revision is not a whole number"};
    return revision.get<std::int64_t>();
}

}

CloudApi::CloudApi(const ServerOptions& options)
    : options(options), database(options.dataFolder / "cloud.db"), accounts(database),
      nodes(database, options.maxWatchers), signInsPerAddress(options.signInsPerAddressPerMinute, 60),
      newNodesPerAddress(options.newNodesPerAddressPerHour, 60 * 60) {
    const auto [publicKey, secretKey] = RoomTickets::MakeKeys();
    database.Run("CREATE TABLE IF NOT EXISTS keys (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
    database.Run("INSERT OR IGNORE INTO keys VALUES ('roomTicketPublic', ?), ('roomTicketSecret', ?)",
                 {publicKey, secretKey});
    const auto read = [&](const char* name) {
        return std::get<std::string>(database.Run("SELECT value FROM keys WHERE name = ?", {name}).at(0).at(0));
    };
    ticketKey = RoomTickets::ParseKey<64>(read("roomTicketSecret"));
    // The room service checks tickets with the public half; it is no secret.
    std::ofstream(options.dataFolder / "RoomTicketKey.pub") << read("roomTicketPublic") << "\n";
}

ApiResponse CloudApi::Handle(const ApiRequest& request) {
    try {
        const std::string route = request.method + " " + request.path;
        if (route == "POST /functions/getCustomAuthToken") return GetCustomAuthToken(request);
        if (route == "POST /functions/getRoom") return GetRoom(request);
        if (route == "POST /functions/getRoomTicket") return GetRoomTicket(request);
        if (route == "POST /auth/signIn") return SignIn(request);
        if (route == "GET /config") return ReadRemoteConfig();
        if (request.path.starts_with(NodePrefix)) return AccessNode(request, request.path.substr(NodePrefix.size()));
        throw Refusal{404, "No such address"};
    } catch (const Refusal& refusal) {
        return Answer(Json{{"error", refusal.reason}}, refusal.status);
    } catch (const Json::exception&) {
        // The parser's own message quotes the body, which may hold a token.
        return Answer(Json{{"error", "The body is not the JSON this address expects"}}, 400);
    }
}

ApiResponse CloudApi::GetCustomAuthToken(const ApiRequest& request) {
    const auto accessToken = ParseBody(request).at("data").at("gamerAccessToken").get<std::string>();
    const auto token = accounts.IssueCustomToken(accessToken, Now());
    if (!token) throw Refusal{401, "The access token was refused"};
    return Answer(Json{{"result", *token}});
}

ApiResponse CloudApi::GetRoom(const ApiRequest& request) {
    // Codes are few: a stranger must not be able to drain them.
    const auto caller = accounts.FindUser(request.bearer, Now());
    if (!caller) throw Refusal{401, "Not signed in"};
    std::string code;
    switch (roomCodes.NextFor(*caller, request.address, Now(), code)) {
    case RoomCodes::Outcome::Issued: return Answer(Json{{"result", code}});
    case RoomCodes::Outcome::PlayerHasHadItsShare: throw Refusal{429, "Too many rooms asked for; wait a minute"};
    case RoomCodes::Outcome::AddressHasHadItsShare:
        throw Refusal{429, "Too many rooms asked for from this address; wait a minute"};
    case RoomCodes::Outcome::AllHeld: break;
    }
    throw Refusal{503, "Every room code is in use; try again later"};
}

ApiResponse CloudApi::SignIn(const ApiRequest& request) {
    if (!signInsPerAddress.Take(request.address, Now())) throw Refusal{429, "Too many sign-ins; wait a minute"};
    const auto session = accounts.SignIn(ParseBody(request).at("token").get<std::string>(), Now());
    if (!session) throw Refusal{401, "The sign-in token was refused"};
    return Answer(Json{{"userId", session->userId}, {"sessionToken", session->token}});
}

ApiResponse CloudApi::GetRoomTicket(const ApiRequest& request) {
    const auto caller = accounts.FindUser(request.bearer, Now());
    if (!caller) throw Refusal{401, "Not signed in"};
    return Answer(Json{{"result", RoomTickets::Issue(ticketKey, *caller, Now())}});
}

ApiResponse CloudApi::AccessNode(const ApiRequest& request, const std::string& userId) {
    const auto caller = accounts.FindUser(request.bearer, Now());
    if (!caller) throw Refusal{401, "Not signed in"};
    if (*caller != userId) throw Refusal{403, "That node belongs to another user"};

    if (request.method == "GET") return Answer(nodes.Read(userId));
    if (request.method == "PUT") {
        const Json body = ParseBody(request);
        const Node written{RevisionOf(body), body.at("value").dump()};
        if (written.json.size() > MaxNodeBytes) throw Refusal{413, "The node would be over its quota"};
        if (nodes.Read(userId).revision == 0 && !newNodesPerAddress.Take(request.address, Now()))
            throw Refusal{429, "Too many new users from this address; wait an hour"};
        if (!nodes.CompareAndSet(userId, written.revision, written.json)) return Answer(nodes.Read(userId), 409);
        return Answer(Node{written.revision + 1, written.json});
    }
    if (request.method == "DELETE") {
        nodes.Remove(userId);
        return Answer(nodes.Read(userId));
    }
    if (request.method == "POST") {
        const auto node = nodes.WaitForChange(userId, RevisionOf(ParseBody(request)), options.watchTimeout);
        if (!node) throw Refusal{503, "Too many clients are waiting"};
        return Answer(*node);
    }
    throw Refusal{405, "A node does not take that method"};
}

Json RemoteConfigDefaults() {
    return Json::parse(std::string(CloudApi::RemoteConfigDefaultsJson));
}

ApiResponse CloudApi::ReadRemoteConfig() const {
    // Read on every request, so that an edit needs no restart. Every key that the game reads is sent, with the game's
    // own default where the file says nothing of it.
    std::ifstream file(options.dataFolder / "RemoteConfig.json");
    const Json overrides = file ? Json::parse(file, nullptr, false) : Json::object();
    if (!overrides.is_object()) throw Refusal{500, "RemoteConfig.json is not a JSON object"};
    Json values = RemoteConfigDefaults();
    values.update(overrides);
    return Answer(values);
}

std::int64_t CloudApi::Now() const {
    return options.clock ? options.clock() : std::time(nullptr);
}

}
