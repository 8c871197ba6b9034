/*
 * Parse drops the dashes and reads two hex digits a byte, and ToString puts the dashes back into
 * what ToHex writes. The bytes stay in the order of the text, so comparing them sorts as the texts
 * would.
 */
#include "engine/core/data/Guid.h"

#include <charconv>
#include <fmt/format.h>
#include <random>

namespace Corvane::Engine {

namespace {

/// Where the dashes sit among the 32 digits.
constexpr std::array<std::size_t, 4> DashPositions{8, 12, 16, 20};

}

Guid Guid::New() {
    std::random_device source;
    Guid guid;
    for (std::uint8_t& byte : guid.bytes) byte = static_cast<std::uint8_t>(source());
    // The marks of a random UUID.
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    std::string digits(text);
    if (digits.size() == 36) {
        for (const std::size_t position : DashPositions) {
            // The dashes before this one are already erased, so the second, at 13 in the text, is
            // found at 12.
            if (digits[position] != '-') return std::nullopt;
            digits.erase(position, 1);
        }
    }
    if (digits.size() != 32) return std::nullopt;

    Guid guid;
    for (std::size_t i = 0; i < guid.bytes.size(); ++i) {
        const char* pair = digits.data() + 2 * i;
        // Parsing stops at the first character that is no hex digit, so "4g" leaves the pointer
        // short of the end.
        if (std::from_chars(pair, pair + 2, guid.bytes[i], 16).ptr != pair + 2) return std::nullopt;
    }
    return guid;
}

std::string Guid::ToString() const {
    std::string text = ToHex();
    // Going from the back, a dash does not shift the places still to be filled.
    for (auto position = DashPositions.rbegin(); position != DashPositions.rend(); ++position)
        text.insert(*position, "-");
    return text;
}

std::string Guid::ToHex() const {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

}
