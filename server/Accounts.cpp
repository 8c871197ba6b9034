/*
 * Turns a client's access token into a short-lived signed token, that one into a session, and a
 * session token back into a user id. The signed token is never stored: IssueCustomToken and SignIn
 * agree on it through the key that the constructor loads from the database, so servers on one
 * database accept each other's tokens. User ids and the stored digests of session tokens depend on
 * the same key, so replacing it would end every session and give everyone a new id.
 */
#include "server/Accounts.h"

#include "server/Database.h"

#include <sodium.h>
#include <span>
#include <stdexcept>

namespace Corvane::Server {

namespace {

constexpr std::size_t MinAccessTokenLength = 32;
constexpr std::size_t MaxAccessTokenLength = 1024;
constexpr std::size_t UserIdLength = 32;
// The clean-up in SignIn skips this many of the user's newest sessions: with 17 rows, OFFSET 16
// picks the oldest and it goes. With 16 or fewer nothing is picked, the comparison is with null,
// and only expired rows go.
constexpr std::int64_t MaxSessionsPerUser = 16;

std::string ToHex(std::span<const unsigned char> bytes) {
    // One more than the digits, for the zero that sodium_bin2hex writes at the end.
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    return hex;
}

std::string RandomSecret() {
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return ToHex(bytes);
}

bool EqualInConstantTime(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}

Accounts::Accounts(Database& database) : database(database) {
    if (sodium_init() < 0) throw std::runtime_error("No source of random numbers");
    // PostgreSQL numbers the sessions in a column named as SQLite names its own, so that both take one set of
    // statements.
    const bool shared = database.Type() == Database::Kind::PostgreSQL;
    const std::string numbered = shared ? ", rowid BIGINT GENERATED ALWAYS AS IDENTITY" : "";
    database.Define("CREATE TABLE IF NOT EXISTS keys (name TEXT PRIMARY KEY, value TEXT NOT NULL); "
                    R"(CREATE TABLE IF NOT EXISTS sessions (hash TEXT PRIMARY KEY, "user" TEXT NOT NULL, )"
                    "expiry BIGINT NOT NULL" +
                    numbered + "); " + R"(CREATE INDEX IF NOT EXISTS sessionsByUser ON sessions ("user"))");
    // Does nothing where a key is stored already, so the key in use is the one read back below.
    database.Run("INSERT INTO keys VALUES ('signing', $1) ON CONFLICT DO NOTHING", {RandomSecret()});

    const auto hex = std::get<std::string>(database.Run("SELECT value FROM keys WHERE name = 'signing'").at(0).at(0));
    std::size_t length = 0;
    sodium_hex2bin(signingKey.data(), signingKey.size(), hex.data(), hex.size(), nullptr, &length, nullptr);
    if (length != signingKey.size()) throw std::runtime_error("The signing key in the database is damaged");
}

std::optional<std::string> Accounts::IssueCustomToken(std::string_view accessToken, std::int64_t now) const {
    if (accessToken.size() < MinAccessTokenLength || accessToken.size() > MaxAccessTokenLength) return std::nullopt;
    const std::string claim =
        Digest("user", accessToken).substr(0, UserIdLength) + "." + std::to_string(now + CustomTokenLifetime);
    return claim + "." + Digest("custom", claim);
}

std::optional<Accounts::Session> Accounts::SignIn(std::string_view customToken, std::int64_t now) {
    // The claim has a dot of its own, between user id and expiry; the signature follows the last
    // one.
    const std::size_t lastDot = customToken.rfind('.');
    if (lastDot == std::string_view::npos) return std::nullopt;
    const std::string claim(customToken.substr(0, lastDot));
    if (!EqualInConstantTime(customToken.substr(lastDot + 1), Digest("custom", claim))) return std::nullopt;
    // Only after the signature has matched: the claim is then one that IssueCustomToken wrote,
    // with digits from index 33 on. Issued at 1000, it reads 1300 and fails from 1300 on.
    if (std::stoll(claim.substr(UserIdLength + 1)) <= now) return std::nullopt;

    Session session{claim.substr(0, UserIdLength), RandomSecret()};
    database.Run(R"(INSERT INTO sessions (hash, "user", expiry) VALUES ($1, $2, $3))",
                 {Digest("session", session.token), session.userId, now + SessionLifetime});
    // After the new one, so that sign-ins through two processes at once still leave no more than the limit.
    database.Run(R"(DELETE FROM sessions WHERE expiry <= $1 OR ("user" = $2 AND rowid <=
                    (SELECT rowid FROM sessions WHERE "user" = $2 ORDER BY rowid DESC LIMIT 1 OFFSET $3)))",
                 {now, session.userId, MaxSessionsPerUser});
    return session;
}

std::optional<std::string> Accounts::FindUser(std::string_view sessionToken, std::int64_t now) {
    const auto rows = database.Run(R"(SELECT "user" FROM sessions WHERE hash = $1 AND expiry > $2)",
                                   {Digest("session", sessionToken), now});
    if (rows.empty()) return std::nullopt;
    return std::get<std::string>(rows[0][0]);
}

std::string Accounts::Digest(std::string_view purpose, std::string_view text) const {
    const std::string message = std::string(purpose) + ":" + std::string(text);
    std::array<unsigned char, crypto_auth_BYTES> digest{};
    crypto_auth(digest.data(), reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                signingKey.data());
    return ToHex(digest);
}

}
