#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Server {

/// Proof, for the room service, of who a signed-in player is. The cloud signs a ticket with its secret key; the room
/// service holds only the public key, so a room server that is taken over cannot make tickets. Times are seconds
/// since 1970.
class RoomTickets {
public:
    static constexpr std::int64_t Lifetime = 5 * 60;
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
