#pragma once

#include "server/Accounts.h"
#include "server/Allowance.h"
#include "server/CloudServer.h"
#include "server/Database.h"
#include "server/NodeStore.h"
#include "server/RoomCodes.h"
#include "server/RoomProcesses.h"
#include "server/RoomTickets.h"

#include <memory>
#include <string_view>

namespace Corvane::Server {

struct ApiRequest {
    std::string method;
    std::string path;
    /// The session token, if one was sent.
    std::string bearer;
    std::string body;
    /// Whom the limits per address count the request against.
    std::string address;
};

struct ApiResponse {
    int status = 200;
    std::string json;
};

/// What each request means, with no sockets in sight. Safe to call from any thread.
class CloudApi {
public:
    explicit CloudApi(const ServerOptions& options);

    /// What the remote configuration holds where "RemoteConfig.json" doesn't say: the game's defaults for every key.
    static constexpr std::string_view RemoteConfigDefaultsJson =
        R"({"enableSharingCakeResult": true, "forcedMinVersionAndroid": "0.0.0", "forcedMinVersionIOS": "0.0.0"})";

    /// An identity has one node, of at most this much JSON.
    static constexpr std::size_t MaxNodeBytes = 128 * 1024;

    ApiResponse Handle(const ApiRequest& request);
    /// Ends the requests that are waiting for a change.
    void Stop() { nodes.StopWatchers(); }

private:
    ApiResponse GetCustomAuthToken(const ApiRequest& request);
    ApiResponse GetRoom(const ApiRequest& request);
    ApiResponse GetRoomServer(const ApiRequest& request);
    ApiResponse Announce(const ApiRequest& request);
    ApiResponse SignIn(const ApiRequest& request);
    ApiResponse AccessNode(const ApiRequest& request, const std::string& userId);
    ApiResponse GetRoomTicket(const ApiRequest& request);
    ApiResponse ReadRemoteConfig() const;
    std::int64_t Now() const;

    ServerOptions options;
    std::unique_ptr<Database> database;
    Accounts accounts;
    NodeStore nodes;
    RoomCodes roomCodes;
    RoomProcesses roomProcesses;
    /// What a room process shows to announce itself.
    std::string announceKey;
    Allowance signInsPerAddress;
    Allowance newNodesPerAddress;
    RoomTickets::SecretKey ticketKey{};
};

}
