#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Server {

/// Proof, for the room service, of who a signed-in player is. The cloud signs a ticket with its secret key; the room
/// service holds only the public key, so a room server that is taken over cannot make tickets. A ticket is the user,
/// its expiry and a random nonce, signed; the room service takes each for one connection only. Times are seconds
/// since 1970.
class RoomTickets {
public:
    /// A ticket is asked for just before it is used, and opens one connection.
    static constexpr std::int64_t Lifetime = 60;
    static constexpr std::size_t NonceBytes = 8;
    using PublicKey = std::array<unsigned char, 32>;
    using SecretKey = std::array<unsigned char, 64>;

    /// A new pair of keys, as hexadecimal text: the public key and the secret.
    static std::pair<std::string, std::string> MakeKeys();

    static std::string Issue(const SecretKey& key, std::string_view userId, std::int64_t now);
    /// The user of a ticket that the key's owner signed and that has not expired.
    static std::optional<std::string> Verify(const PublicKey& key, std::string_view ticket, std::int64_t now);

    /// Throws unless the text is a key of that size in hexadecimal.
    template <std::size_t N> static std::array<unsigned char, N> ParseKey(std::string_view hex);
    /// The public key that `cremio-server` writes into its data folder.
    static PublicKey ReadPublicKey(const std::filesystem::path& file);
};

}
