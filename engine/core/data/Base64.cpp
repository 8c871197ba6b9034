/*
 * Both directions push bits through a small accumulator: encoding takes in 8 and gives out 6 at a
 * time, decoding the reverse. DigitValues is the inverse of Alphabet, with -1 for characters that
 * are no digit.
 */
#include "engine/core/data/Base64.h"

#include <array>

namespace Corvane::Engine {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr auto DigitValues = [] {
    std::array<int, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 64; ++digit) values[static_cast<unsigned char>(Alphabet[digit])] = digit;
    return values;
}();

}

std::string ToBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const std::uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        // Used bits are not cleared: the mask cuts them off here, and later shifts push them out
        // at the top.
        for (bitCount += 8; bitCount >= 6; bitCount -= 6) text += Alphabet[bits >> (bitCount - 6) & 63];
    }
    // The left-over bits are filled up with zeros on the right. A lone byte 0xFF gives 63 and then
    // 48, so "/w==".
    if (bitCount > 0) text += Alphabet[bits << (6 - bitCount) & 63];
    while (text.size() % 4 != 0) text += '=';
    return text;
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t padding = 0;
    for (const char character : text) {
        if (character == ' ' || character == '\t' || character == '\r' || character == '\n') continue;
        if (character == '=') {
            ++padding;
            continue;
        }
        // A plain char may be negative, so the cast is what keeps the index in 0..255.
        const int digit = DigitValues[static_cast<unsigned char>(character)];
        // A digit after "=" is refused, so padding can stand only at the end.
        if (digit < 0 || padding > 0) return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    // Each "=" accounts for two left-over bits.
    if (padding > 2 || padding * 2 != static_cast<std::size_t>(bitCount)) return std::nullopt;
    return bytes;
}

}
