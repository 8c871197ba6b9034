/*
 * Sends the game's requests to the configured server and holds the session they run under.
 * Function calls, sign-in and the database and configuration clients all go through Send, which
 * checks the address and reachability, adds the session token and turns refusals into CloudError.
 * SignInWithCustomToken fills the user and token that later requests carry; SignOut, or a 401 for
 * the current token, clears them, and authStateChanged tells listeners. Room server addresses
 * noted by GetRoomCode let FindRoomServer answer without another request.
 */
#include "services/cloud/CloudClient.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "services/cloud/private/Json.h"

#include <regex>

namespace Corvane::Services {
namespace {

/// Longer than the server holds a request that waits for a change.
constexpr float LongPollTimeout = 30;
constexpr float UnresponsiveSeconds = 5;

/// The profile's secret travels in the first request, so only this machine may be spoken to without TLS.
bool IsServerAddress(const std::string& text) {
    std::smatch parts;
    // The length is tested first because some std::regex implementations recurse for each
    // character, and a long text could exhaust the stack.
    if (text.size() >= 300 ||
        !std::regex_match(text, parts, std::regex(R"((https?)://([\w.-]+|\[[\d:]+\])(:\d{1,5})?/?)")))
        return false;
    // Group 2 keeps the brackets of an IPv6 host, so the loopback address is compared as "[::1]"
    // and not "::1".
    const std::string host = parts[2];
    return parts[1] == "https" || host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

/// The ticket for a room service travels in the first message, so the same holds for its address.
bool IsRoomServerAddress(const std::string& text) {
    std::smatch parts;
    if (text.size() >= 300 ||
        !std::regex_match(text, parts, std::regex(R"((wss?)://([\w.-]+|\[[\d:]+\])(:\d{1,5})?/?)")))
        return false;
    const std::string host = parts[2];
    return parts[1] == "wss" || host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

std::string ReasonOf(const HttpResponse& response) {
    // Parsing without exceptions gives a discarded value for a body that is not JSON. Its
    // contains() is false, as it is for an array, so the fallback text is used and the HTTP status
    // still gets reported.
    const Json body = Json::parse(response.body, nullptr, false);
    return body.contains("error") && body["error"].is_string() ? body["error"].get<std::string>() : "no reason given";
}

}

std::string_view NameOf(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "UnavailableInvalidAddress";
}

CloudClient& CloudClient::Instance() {
    return Singleton<CloudClient>();
}

Task<DependencyStatus> CloudClient::CheckDependencies() {
    const bool isUsable = !HasServer() || IsServerAddress(DesktopSettings::Current().server);
    co_return isUsable ? DependencyStatus::Available : DependencyStatus::UnavailableInvalidAddress;
}

bool CloudClient::HasServer() const {
    return !DesktopSettings::Current().server.empty();
}

Task<std::string> CloudClient::CallFunction(std::string name, std::map<std::string, std::string> arguments) {
    const HttpResponse response = co_await Send("POST", "/functions/" + name, Json{{"data", arguments}}.dump());
    co_return ParseObject(response.body).at("result").get<std::string>();
}

Task<std::string> CloudClient::GetRoomCode(std::string regionToken) {
    const Json data{{"data", {{"region", regionToken}}}};
    const HttpResponse response = co_await Send("POST", "/functions/getRoom", data.dump());
    const Json answer = ParseObject(response.body);
    const auto code = answer.at("result").get<std::string>();
    if (answer.contains("roomServer") && answer["roomServer"].is_string()) {
        const auto address = answer["roomServer"].get<std::string>();
        // An address that fails the check is dropped without failing the call: the code is still
        // good, and FindRoomServer will ask the cloud for it.
        if (IsRoomServerAddress(address)) roomServers[{regionToken, code}] = address;
    }
    co_return code;
}

Task<std::string> CloudClient::FindRoomServer(std::string regionToken, std::string code) {
    // A noted address answers even when nobody is signed in, since no request is needed.
    if (const auto noted = roomServers.find({regionToken, code}); noted != roomServers.end()) co_return noted->second;
    if (!HasServer() || CurrentUserId().empty()) co_return std::string();
    std::string address;
    try {
        // CallFunction can fail with a CloudError or, when "result" is missing or no string, with
        // an exception of the JSON library. Catching std::exception covers both.
        address = co_await CallFunction("getRoomServer", {{"region", regionToken}, {"code", code}});
    } catch (const std::exception&) {
        // None is up that serves it, as far as the cloud knows, or the cloud is out of reach: the settings answer.
        co_return std::string();
    }
    co_return IsRoomServerAddress(address) ? address : std::string();
}

Task<std::string> CloudClient::SignInWithCustomToken(std::string token) {
    const HttpResponse response = co_await Send("POST", "/auth/signIn", Json{{"token", token}}.dump());
    const Json session = ParseObject(response.body);
    const auto signedInUser = session.at("userId").get<std::string>();
    // Both fields are read before userId changes, so an incomplete answer leaves the old session
    // as it was. The token is in place before the signal, so its listeners can send requests at
    // once.
    sessionToken = session.at("sessionToken").get<std::string>();
    if (std::exchange(userId, signedInUser) != signedInUser) authStateChanged();
    co_return signedInUser;
}

void CloudClient::SignOut() {
    sessionToken.clear();
    // Signing out twice signals once, because the second exchange finds the id already empty.
    if (!std::exchange(userId, {}).empty()) authStateChanged();
}

Task<HttpResponse> CloudClient::Send(std::string method, std::string path, std::string body, bool isLongPoll) {
    const DesktopSettings& settings = DesktopSettings::Current();
    if (!IsServerAddress(settings.server)) throw CloudError("No server is configured");
    if (!Platform::IsInternetReachable()) throw CloudError("The internet is not reachable");

    // IsServerAddress allows a trailing slash, but a request wants only scheme, host and port, so
    // it is cut here. The request keeps its own copy of the token, which the 401 check below
    // relies on.
    const HttpRequest request{.server = settings.server.substr(0, settings.server.find_last_not_of('/') + 1),
                              .certificate = settings.serverCertificate,
                              .method = method,
                              .path = path,
                              .body = std::move(body),
                              .bearerToken = sessionToken,
                              .timeout = isLongPoll ? LongPollTimeout : settings.serverTimeout,
                              .isLongPoll = isLongPoll};
    HttpResponse response;
    try {
        response = co_await SendHttpRequest(request);
    } catch (const TimeoutError&) {
        // Only time-outs are noted. A refused connection fails quickly and does not make
        // IsUnresponsive true.
        lastTimeoutTime = Time::UnscaledNow();
        throw;
    }
    // 409 is an answer and no error: a transaction reads the current node from it and tries again.
    if (response.status == 200 || response.status == 409) co_return response;
    // A late 401 for an earlier session must not end one that began while the request was under
    // way, so the tokens are compared.
    if (response.status == 401 && request.bearerToken == sessionToken) SignOut();
    throw CloudError("The server answered {}: {}", response.status, ReasonOf(response));
}

bool CloudClient::IsUnresponsive() const {
    // After a time-out at second 100 this holds until just before 105. It is false if no request
    // has timed out yet.
    return lastTimeoutTime && Time::UnscaledNow() < *lastTimeoutTime + UnresponsiveSeconds;
}

}
