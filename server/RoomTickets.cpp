/*
 * Issues and checks tickets made of a user id, an expiry, a nonce and a signature, joined by dots.
 * `Issue` signs the first three with the secret key, and `Verify` needs just the public key to
 * check them and get the user id back. Keys are kept as hex: `MakeKeys` makes a pair, and
 * `ParseKey` and `ReadPublicKey` turn the text into bytes.
 */
#include "server/RoomTickets.h"

#include <charconv>
#include <fstream>
#include <sodium.h>
#include <stdexcept>

namespace Corvane::Server {

namespace {

// Signed with the claim but not sent in the ticket, so that a signature made with this key for
// another use doesn't pass as a ticket. Changing it voids the tickets already out.
constexpr std::string_view Purpose = "room-ticket:";
constexpr std::size_t MaxUserIdLength = 64;

std::string Hex(const unsigned char* bytes, std::size_t size) {
    // libsodium also writes a closing zero, hence the extra byte that is dropped again.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

std::string SignedText(std::string_view claim) {
    return std::string(Purpose) + std::string(claim);
}

}

template <std::size_t N> std::array<unsigned char, N> RoomTickets::ParseKey(std::string_view hex) {
    std::array<unsigned char, N> key{};
    std::size_t length = 0;
    if (hex.size() != N * 2 ||
        sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &length, nullptr) != 0 || length != N)
        throw std::runtime_error("A ticket key is damaged");
    return key;
}

// The template's body is in this source file, so another key size needs its own line here to link.
template std::array<unsigned char, 32> RoomTickets::ParseKey<32>(std::string_view);
template std::array<unsigned char, 64> RoomTickets::ParseKey<64>(std::string_view);

std::pair<std::string, std::string> RoomTickets::MakeKeys() {
    if (sodium_init() < 0) throw std::runtime_error("No source of random numbers");
    PublicKey publicKey{};
    SecretKey secretKey{};
    crypto_sign_keypair(publicKey.data(), secretKey.data());
    return {Hex(publicKey.data(), publicKey.size()), Hex(secretKey.data(), secretKey.size())};
}

std::string RoomTickets::Issue(const SecretKey& key, std::string_view userId, std::int64_t now) {
    // The signature alone would be the same for two tickets of one second, and a ticket opens one connection.
    std::array<unsigned char, NonceBytes> nonce{};
    randombytes_buf(nonce.data(), nonce.size());
    const std::string claim =
        std::string(userId) + "." + std::to_string(now + Lifetime) + "." + Hex(nonce.data(), nonce.size());
    const std::string text = SignedText(claim);
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         key.data());
    return claim + "." + Hex(signature.data(), signature.size());
}

std::optional<std::string> RoomTickets::Verify(const PublicKey& key, std::string_view ticket, std::int64_t now) {
    const std::size_t lastDot = ticket.rfind('.');
    if (lastDot == std::string_view::npos || ticket.size() - lastDot - 1 != crypto_sign_BYTES * 2) return std::nullopt;
    const std::string_view claim = ticket.substr(0, lastDot);
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    std::size_t length = 0;
    const std::string_view hex = ticket.substr(lastDot + 1);
    if (sodium_hex2bin(signature.data(), signature.size(), hex.data(), hex.size(), nullptr, &length, nullptr) != 0 ||
        length != signature.size())
        return std::nullopt;
    // The signature is checked before the claim is taken apart, so that what follows reads only
    // text signed with the key.
    const std::string text = SignedText(claim);
    if (crypto_sign_verify_detached(signature.data(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                    key.data()) != 0)
        return std::nullopt;

    const std::size_t nonceDot = claim.rfind('.');
    if (nonceDot == std::string_view::npos || claim.size() - nonceDot - 1 != NonceBytes * 2) return std::nullopt;
    // Fields are found from the right, so a user id may contain dots: "a.b.1700." and a nonce give
    // "a.b". If the claim's only dot is its first character, the position wraps round, the same
    // dot is found at 0 and the next line refuses it.
    const std::size_t dot = claim.rfind('.', nonceDot - 1);
    if (dot == std::string_view::npos || dot == 0 || dot > MaxUserIdLength) return std::nullopt;
    std::int64_t expiry = 0;
    const std::string_view digits = claim.substr(dot + 1, nonceDot - dot - 1);
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), expiry);
    // The digits must be used up, so "17x" is refused. A ticket with expiry 1700 passes at 1699
    // and no longer at 1700.
    if (error != std::errc() || end != digits.end() || expiry <= now) return std::nullopt;
    return std::string(claim.substr(0, dot));
}

RoomTickets::PublicKey RoomTickets::ReadPublicKey(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string hex;
    // Reads up to the first whitespace, so a newline after the key does no harm.
    if (!(in >> hex)) throw std::runtime_error("Cannot read the ticket key " + file.string());
    return ParseKey<32>(hex);
}

}
