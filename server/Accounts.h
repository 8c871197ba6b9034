#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Server {

class Database;

/// Who is who. A profile's access token earns a short-lived signed token, which earns a session.
/// The user id is a keyed hash of the access token, so there is nothing to register and no secret to store.
/// All times are seconds since 1970.
class Accounts {
public:
    static constexpr std::int64_t CustomTokenLifetime = 5 * 60;
    static constexpr std::int64_t SessionLifetime = 7 * 24 * 60 * 60;

    struct Session {
        std::string userId;
        std::string token;
    };

    /// Makes the signing key at the first start, in the table `keys`, which holds the server's other keys too.
    explicit Accounts(Database& database);

    /// None for an access token too short to be a secret.
    std::optional<std::string> IssueCustomToken(std::string_view accessToken, std::int64_t now) const;
    /// None for a forged or expired token.
    std::optional<Session> SignIn(std::string_view customToken, std::int64_t now);
    /// The user of a live session.
    std::optional<std::string> FindUser(std::string_view sessionToken, std::int64_t now);

private:
    /// `purpose` keeps a digest made for one use from passing as another.
    std::string Digest(std::string_view purpose, std::string_view text) const;

    Database& database;
    std::array<unsigned char, 32> signingKey{};
};

}
