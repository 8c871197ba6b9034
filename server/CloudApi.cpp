/*
 * Routes each request to a handler and turns the outcome into a status and JSON. Handlers refuse
 * by throwing a Refusal, which Handle catches along with JSON errors; other exceptions, such as a
 * failing database, pass on to its caller. Handlers for signed-in users first have accounts turn
 * the bearer into a user id and work with that id. One database, opened by the constructor, is
 * passed to the accounts, nodes, room codes and room processes, while the two allowances count in
 * this process's memory alone.
 */
#include "server/CloudApi.h"

#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sodium.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Corvane::Server {

namespace {

using Json = nlohmann::json;

constexpr int MaxNesting = 32;
constexpr std::string_view NodePrefix = "/db/users/";

/// Ends a request with an error status.
struct Refusal {
    int status;
    // Pointed at, not copied, so it must outlive the throw; the handlers pass string literals.
    const char* reason;
};

ApiResponse Answer(const Json& body, int status = 200) {
    return {status, body.dump()};
}

// The node's value is JSON text already and goes in unparsed: revision 3 with [1] gives
// {"revision":3,"value":[1]}. This relies on PUT storing only what a parsed value was dumped to.
ApiResponse Answer(const Node& node, int status = 200) {
    return {status, R"({"revision":)" + std::to_string(node.revision) + R"(,"value":)" + node.json + "}"};
}

Json ParseBody(const ApiRequest& request) {
    // The parser calls this as it goes, so a deep body is refused before the rest of it is read. A
    // number inside 32 arrays passes; inside 33 it is refused.
    const auto limitNesting = [](int depth, Json::parse_event_t, Json&) {
        if (depth > MaxNesting) throw Refusal{400, "The body is nested too deeply"};
        return true;
    };
    return Json::parse(request.body, limitNesting);
}

/// The text of `data.NAME` in a function's body, empty when there is none.
std::string ArgumentOf(const ApiRequest& request, const char* name) {
    // No body at all is allowed, but one that is there must parse, or Handle answers 400.
    if (request.body.empty()) return {};
    const Json body = ParseBody(request);
    if (!body.is_object() || !body.contains("data") || !body["data"].is_object()) return {};
    const Json& data = body["data"];
    if (!data.contains(name)) return {};
    if (!data[name].is_string()) throw Refusal{400, "An argument is not text"};
    return data[name].get<std::string>();
}

/// Replaces `file` with `text`, readable by its owner only.
void WritePrivateFile(const std::filesystem::path& file, const std::string& text) {
    // The mode given to open counts only when the file is created. The fchmod after it narrows a
    // file left from an earlier start, before the secret goes in.
    const int descriptor = ::open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), file.string());
    ::fchmod(descriptor, 0600);
    // A short write counts as a failure. It is noted first and thrown after the close, so that the
    // descriptor does not leak.
    const bool whole = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(descriptor);
    if (!whole) throw std::runtime_error(file.string() + ": not written");
}

std::string NewSecret() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    char hex[2 * sizeof bytes + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

// A missing revision throws a JSON exception, and 1.5 or "1" a Refusal; both end as status 400.
std::int64_t RevisionOf(const Json& body) {
    const Json& revision = body.at("revision");
    if (!revision.is_number_integer()) throw Refusal{400, "The revision is not a whole number"};
    return revision.get<std::int64_t>();
}

}

// Members are made in the order of their declaration: the database comes before the four that take
// it, and accounts creates the table `keys` that the body below writes to.
CloudApi::CloudApi(const ServerOptions& options)
    : options(options), database(Database::Open(options.database.empty() ? (options.dataFolder / "cloud.db").string()
                                                                         : options.database)),
      accounts(*database), nodes(*database, options.maxWatchers),
      roomCodes(*database, options.roomCodes ? options.roomCodes : RoomCodes::Count()), roomProcesses(*database),
      signInsPerAddress(options.signInsPerAddressPerMinute, 60),
      newNodesPerAddress(options.newNodesPerAddressPerHour, 60 * 60) {
    const auto [publicKey, secretKey] = RoomTickets::MakeKeys();
    // Two processes starting at once on a new database keep the same pair: the one stored first.
    database->Run("INSERT INTO keys VALUES ('roomTicketPublic', $1), ('roomTicketSecret', $2) ON CONFLICT DO NOTHING",
                  {publicKey, secretKey});
    const auto read = [&](const char* name) {
        return std::get<std::string>(database->Run("SELECT value FROM keys WHERE name = $1", {name}).at(0).at(0));
    };
    ticketKey = RoomTickets::ParseKey<64>(read("roomTicketSecret"));
    // The room service checks tickets with the public half; it is no secret.
    std::ofstream(options.dataFolder / "RoomTicketKey.pub") << read("roomTicketPublic") << "\n";
    // What the room service's processes show when they announce themselves is one.
    database->Run("INSERT INTO keys VALUES ('roomAnnounce', $1) ON CONFLICT DO NOTHING", {NewSecret()});
    announceKey = read("roomAnnounce");
    // The line end is not part of the key. Announce compares the length too, so whoever reads the
    // file must strip it.
    WritePrivateFile(options.dataFolder / "RoomAnnounceKey", announceKey + "\n");
}

ApiResponse CloudApi::Handle(const ApiRequest& request) {
    try {
        const std::string route = request.method + " " + request.path;
        if (route == "POST /functions/getCustomAuthToken") return GetCustomAuthToken(request);
        if (route == "POST /functions/getRoom") return GetRoom(request);
        if (route == "POST /functions/getRoomTicket") return GetRoomTicket(request);
        if (route == "POST /functions/getRoomServer") return GetRoomServer(request);
        if (route == "POST /rooms/announce") return Announce(request);
        if (route == "POST /auth/signIn") return SignIn(request);
        if (route == "GET /config") return ReadRemoteConfig();
        // What follows the prefix is taken whole as the user id, slashes included; AccessNode
        // compares it with the caller's own.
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
    // A missing field or one of another type throws a JSON exception and gives 400; 401 is left
    // for a token that accounts turns down.
    const auto accessToken = ParseBody(request).at("data").at("gamerAccessToken").get<std::string>();
    const auto token = accounts.IssueCustomToken(accessToken, Now());
    if (!token) throw Refusal{401, "The access token was refused"};
    return Answer(Json{{"result", *token}});
}

ApiResponse CloudApi::GetRoom(const ApiRequest& request) {
    // Codes are few: a stranger must not be able to drain them.
    const auto caller = accounts.FindUser(request.bearer, Now());
    if (!caller) throw Refusal{401, "Not signed in"};
    // Only codes that a process which is up serves, when the region's processes announce themselves.
    const std::string region = ArgumentOf(request, "region");
    const auto serving = roomProcesses.ServingNow(region, Now());
    // Starts from no letters and adds those of each process that is up. All letters are used only
    // when none is up, and they get as far as NextFor only in a region where none ever was: the
    // check below ends the other case with 503.
    RoomCodes::LetterSet letters = serving.empty() ? RoomCodes::AllLetters : 0;
    for (const auto& process : serving) letters |= process.Letters();
    if (serving.empty() && roomProcesses.AnyEverServed(region))
        throw Refusal{503, "No room service is up in that region; try again later"};
    std::string code;
    switch (roomCodes.NextFor(*caller, request.address, Now(), code, letters)) {
    case RoomCodes::Outcome::Issued: {
        Json answer{{"result", code}};
        // Without an owner among the serving processes, the answer has the code and no
        // "roomServer".
        if (const auto owner = RoomProcesses::OwnerOf(serving, code)) answer["roomServer"] = owner->address;
        return Answer(answer);
    }
    case RoomCodes::Outcome::PlayerHasHadItsShare: throw Refusal{429, "Too many rooms asked for; wait a minute"};
    case RoomCodes::Outcome::AddressHasHadItsShare:
        throw Refusal{429, "Too many rooms asked for from this address; wait a minute"};
    case RoomCodes::Outcome::AllHeld: break;
    }
    throw Refusal{503, "Every room code is in use; try again later"};
}

ApiResponse CloudApi::GetRoomServer(const ApiRequest& request) {
    if (!accounts.FindUser(request.bearer, Now())) throw Refusal{401, "Not signed in"};
    const std::string code = ArgumentOf(request, "code");
    const auto serving = roomProcesses.ServingNow(ArgumentOf(request, "region"), Now());
    // No code means that any process will do, so one is picked at random. The bound is exclusive:
    // with 3 processes the index is 0 to 2. An empty list must not get here, hence the second
    // condition.
    if (code.empty() && !serving.empty())
        return Answer(
            Json{{"result", serving[randombytes_uniform(static_cast<std::uint32_t>(serving.size()))].address}});
    if (const auto owner = RoomProcesses::OwnerOf(serving, code)) return Answer(Json{{"result", owner->address}});
    throw Refusal{404, "No room service that is up holds that code"};
}

ApiResponse CloudApi::Announce(const ApiRequest& request) {
    // The lengths are compared first, since sodium_memcmp reads the same number of bytes from both
    // sides.
    if (request.bearer.size() != announceKey.size() ||
        sodium_memcmp(request.bearer.data(), announceKey.data(), announceKey.size()) != 0)
        throw Refusal{401, "Not a room service of this cloud"};
    const Json body = ParseBody(request);
    const auto letter = [&](const char* name) {
        const auto text = body.at(name).get<std::string>();
        if (text.size() != 1) throw Refusal{400, "A letter is one character"};
        return text[0];
    };
    // The region may be left out and is then empty, but the address and both letters must be
    // there. The time is taken once, so that the hold on the codes counts from the same moment as
    // the announcement.
    const RoomProcesses::Announcement announcement{body.at("address").get<std::string>(),
                                                   body.value("region", std::string()), letter("firstLetter"),
                                                   letter("lastLetter"), Now()};
    if (!announcement.IsValid()) throw Refusal{400, "Not an address, a region and a range of code letters"};
    // The codes of its live rooms: only its own, and a few at a time.
    const Json& listed = body.contains("codes") ? body.at("codes") : Json::array();
    if (!listed.is_array() || listed.size() > RoomProcesses::MaxCodesPerAnnouncement)
        throw Refusal{400, "The codes are not a list, or too long a one"};
    std::vector<std::string> codes;
    // All codes are checked before any is held, so one wrong code refuses the announcement and
    // leaves nothing changed.
    for (const Json& code : listed) {
        if (!code.is_string() || !announcement.Owns(code.get_ref<const std::string&>()))
            throw Refusal{400, "A code that is not of the process's range"};
        codes.push_back(code.get<std::string>());
    }
    // Held before the process counts as heard, so that whoever sees it up sees its rooms' codes held.
    roomCodes.Hold(codes, announcement.heard + RoomCodes::HoldSeconds, announcement.heard);
    roomProcesses.Announce(announcement);
    return Answer(Json::object());
}

ApiResponse CloudApi::SignIn(const ApiRequest& request) {
    // Taken before the body is parsed, so that malformed and refused attempts count as well.
    if (!signInsPerAddress.Take(request.address, Now())) throw Refusal{429, "Too many sign-ins; wait a minute"};
    const auto session = accounts.SignIn(ParseBody(request).at("token").get<std::string>(), Now());
    if (!session) throw Refusal{401, "The sign-in token was refused"};
    return Answer(Json{{"userId", session->userId}, {"sessionToken", session->token}});
}

ApiResponse CloudApi::GetRoomTicket(const ApiRequest& request) {
    const auto caller = accounts.FindUser(request.bearer, Now());
    if (!caller) throw Refusal{401, "Not signed in"};
    // The ticket is issued for the user whom the session names; nothing in the body is read.
    return Answer(Json{{"result", RoomTickets::Issue(ticketKey, *caller, Now())}});
}

ApiResponse CloudApi::AccessNode(const ApiRequest& request, const std::string& userId) {
    const auto caller = accounts.FindUser(request.bearer, Now());
    if (!caller) throw Refusal{401, "Not signed in"};
    if (*caller != userId) throw Refusal{403, "That node belongs to another user"};

    if (request.method == "GET") return Answer(nodes.Read(userId));
    if (request.method == "PUT") {
        const Json body = ParseBody(request);
        // The revision is the one the writer last saw. Of two clients that both saw 4, the first
        // to write gets 5 back; the second gets 409 with the node as it now is, and can merge and
        // try again.
        const Node written{RevisionOf(body), body.at("value").dump()};
        if (written.json.size() > MaxNodeBytes) throw Refusal{413, "The node would be over its quota"};
        // Revision 0 stands for a node not yet written. The test comes first, so that writes to
        // existing nodes take nothing from the address's allowance. A first write takes one even
        // if the set below then fails.
        if (nodes.Read(userId).revision == 0 && !newNodesPerAddress.Take(request.address, Now()))
            throw Refusal{429, "Too many new users from this address; wait an hour"};
        if (!nodes.CompareAndSet(userId, written.revision, written.json)) return Answer(nodes.Read(userId), 409);
        return Answer(Node{written.revision + 1, written.json});
    }
    if (request.method == "DELETE") {
        nodes.Remove(userId);
        // Read back after the removal, so that the client learns the revision to name in its next
        // write.
        return Answer(nodes.Read(userId));
    }
    if (request.method == "POST") {
        // Holds the calling thread while it waits, so the caller needs threads to spare for
        // watchers.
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
    // A missing file means no overrides. A broken one does not throw here but gives a discarded
    // value, which is not an object, and so ends in 500 and not in the defaults.
    const Json overrides = file ? Json::parse(file, nullptr, false) : Json::object();
    if (!overrides.is_object()) throw Refusal{500, "RemoteConfig.json is not a JSON object"};
    Json values = RemoteConfigDefaults();
    // Replaces key by key at the top level: a file with only "forcedMinVersionIOS" leaves the
    // other two defaults as they are. Keys unknown to the defaults are sent too.
    values.update(overrides);
    return Answer(values);
}

// Whole seconds, as the allowances' windows of 60 and 3600 and the tokens' lifetimes expect.
std::int64_t CloudApi::Now() const {
    return options.clock ? options.clock() : std::time(nullptr);
}

}
