#pragma once

#include "engine/core/Signal.h"
#include "services/cloud/Http.h"

#include <map>
#include <optional>
#include <utility>

namespace Corvane::Services {

enum class DependencyStatus { Available, UnavailableInvalidAddress };

std::string_view NameOf(DependencyStatus status);

/// The client of cremio-server: its functions and its sign-in. Every task ends on the main thread, and fails rather
/// than outlast the time-out of the desktop settings.
class CloudClient : public Object {
public:
    static CloudClient& Instance();

    /// Looks only at the settings, so it succeeds offline and without a server.
    Task<DependencyStatus> CheckDependencies();
    bool HasServer() const;

    /// Calls a server function and gives the text it returns.
    Task<std::string> CallFunction(std::string name, std::map<std::string, std::string> arguments = {});

    /// Four letters for a new room in the region of `regionToken`. What the cloud says of the room service's process
    /// that serves it is kept for `FindRoomServer`.
    Task<std::string> GetRoomCode(std::string regionToken);
    /// The room service's process that serves the room of `code` (the four letters after the region's) in the region,
    /// or one that is up there for an empty code; empty when the cloud names none that the game may speak to, or
    /// cannot be asked. Never fails.
    Task<std::string> FindRoomServer(std::string regionToken, std::string code);

    /// Gives the user id, which is the same for a profile on every device.
    Task<std::string> SignInWithCustomToken(std::string token);
    void SignOut();
    /// Empty while nobody is signed in.
    const std::string& CurrentUserId() const { return userId; }
    /// The current user has changed, or the server no longer accepts the session.
    Signal<> authStateChanged;

    /// For the database and the remote configuration. Faults unless the status is 200 or 409.
    Task<HttpResponse> Send(std::string method, std::string path, std::string body = {}, bool isLongPoll = false);
    /// A request timed out a moment ago, so whatever can do without the server should not wait for it as well.
    bool IsUnresponsive() const;

private:
    std::string userId;
    std::string sessionToken;
    std::optional<float> lastTimeoutTime;
    /// By region and code, as the cloud's answers named them.
    std::map<std::pair<std::string, std::string>, std::string> roomServers;
};

}
